// Chat messages, whether the character may chat, reactions and unread mentions.
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';
import { parseChatLine, type ChatLineFields } from './parseChatLine';

export const ADD_CHAT_MESSAGE = 'ADD_CHAT_MESSAGE';
export const ACTIVATE_CHAT = 'ACTIVATE_CHAT';
export const DEACTIVATE_CHAT = 'DEACTIVATE_CHAT';
export const CLEAR_CHAT = 'CLEAR_CHAT';
export const ADD_REACTION = 'ADD_REACTION';
export const MENTIONED = 'MENTIONED';
export const MENTIONS_SEEN = 'MENTIONS_SEEN';

/** The most chat messages kept. */
export const chatLimit = 1000;
/** The most reaction keys kept; the keys that arrived first go first. */
export const reactionKeyLimit = 300;
/**
 * The most codes one message keeps: the six that are shown, and room for a few that a newer
 * realm may add. Codes beyond it are not stored.
 */
export const reactionCodeLimit = 16;
/**
 * The most names one code of one message keeps: more players than are in a realm at once.
 * Names beyond it are not stored, so the chip's count stops there.
 */
export const reactionNameLimit = 200;

export interface ChatMessage extends ChatLineFields {
  /** From one counter for the life of the page: clearing the chat does not reset it. */
  readonly id: number;
  /** The local date and time of receipt, in the browser's locale format. */
  readonly timestamp: string;
}

/**
 * Reaction key to reaction code to the names that reacted, in the order reported. Maps,
 * because the keys and codes come from the server and the oldest key must be found: a Map
 * keeps insertion order for every key, where an object would put digit-only keys first.
 */
export type Reactions = ReadonlyMap<string, ReadonlyMap<string, readonly string[]>>;

export interface ChatState {
  readonly messages: readonly ChatMessage[];
  /** The id of the last message stored, cleared or not. */
  readonly lastId: number;
  readonly active: boolean;
  readonly reactions: Reactions;
  readonly mentionsUnread: number;
}

export const addChatMessage = plainAction(ADD_CHAT_MESSAGE, (message: string) => ({ message }));
export const activateChat = plainAction(ACTIVATE_CHAT);
export const deactivateChat = plainAction(DEACTIVATE_CHAT);
export const clearChat = plainAction(CLEAR_CHAT);
export const addReaction = plainAction(ADD_REACTION, (key: string, code: string, name: string) => ({ key, code, name }));
export const mentioned = plainAction(MENTIONED, (from: string) => ({ from }));
export const mentionsSeen = plainAction(MENTIONS_SEEN);

const chatCreators = [addChatMessage, activateChat, deactivateChat, clearChat, addReaction, mentioned, mentionsSeen] as const;
export type ChatAction = ActionsOf<typeof chatCreators>;
const chatActions = sliceActions(...chatCreators);

const noReactions: Reactions = new Map();

export const initialChatState: ChatState = {
  messages: [],
  lastId: 0,
  active: false,
  reactions: noReactions,
  mentionsUnread: 0,
};

let localeTime: Intl.DateTimeFormat | undefined;

/** The time as `Date.prototype.toLocaleString` writes it, with one formatter for every message. */
function receiptTime(): string {
  localeTime ??= new Intl.DateTimeFormat(undefined, {
    year: 'numeric',
    month: 'numeric',
    day: 'numeric',
    hour: 'numeric',
    minute: 'numeric',
    second: 'numeric',
  });
  return localeTime.format(Date.now());
}

function withReaction(reactions: Reactions, key: string, code: string, name: string): Reactions {
  const codes = reactions.get(key);
  const names = codes?.get(code);
  const full = names === undefined ? (codes?.size ?? 0) >= reactionCodeLimit : names.length >= reactionNameLimit;
  if (full || names?.includes(name)) return reactions;
  const nextCodes = new Map(codes ?? []).set(code, [...(names ?? []), name]);
  const next = new Map(reactions).set(key, nextCodes);
  for (const oldest of next.keys()) {
    if (next.size <= reactionKeyLimit) break;
    next.delete(oldest);
  }
  return next;
}

export function chatReducer(state: ChatState = initialChatState, action: ClientAction): ChatState {
  const a = chatActions(action);
  switch (a?.type) {
    case ADD_CHAT_MESSAGE: {
      const id = state.lastId + 1;
      const message: ChatMessage = { id, timestamp: receiptTime(), ...parseChatLine(a.message) };
      const kept = state.messages.length >= chatLimit ? state.messages.slice(state.messages.length - (chatLimit - 1)) : state.messages.slice();
      kept.push(message);
      return { ...state, messages: kept, lastId: id };
    }
    case ACTIVATE_CHAT:
      return state.active ? state : { ...state, active: true };
    case DEACTIVATE_CHAT:
      return state.active ? { ...state, active: false } : state;
    case CLEAR_CHAT:
      return { ...state, messages: [], reactions: noReactions };
    case ADD_REACTION: {
      const reactions = withReaction(state.reactions, a.key, a.code, a.name);
      return reactions === state.reactions ? state : { ...state, reactions };
    }
    case MENTIONED:
      return { ...state, mentionsUnread: state.mentionsUnread + 1 };
    case MENTIONS_SEEN:
      return state.mentionsUnread === 0 ? state : { ...state, mentionsUnread: 0 };
    default:
      return state;
  }
}
