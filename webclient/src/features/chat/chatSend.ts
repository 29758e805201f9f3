// Everything the player says or asks through chat goes out here: the text loses any NUL and is
// cut to the chat packet's byte limit before the connection frames it; a few commands open
// local dialogs instead of being sent.
import { gameConnection } from '../../link/gameConnection';
import { clientStore } from '../../store/clientStore';
import type { StoreDispatch } from '../../store/storeAction';
import { openDeeds } from '../deeds/deedsSlice';
import { openRavens } from '../ravens/ravensSlice';
import { chatPacketText } from './chatText';
import { reactionCommand } from './reactions';

/** How long after the input a local shortcut opens its dialog. */
export const shortcutDelayMs = 150;

export interface ChatSenderDeps {
  /** The connection's chat writer. */
  sendChat(text: string): void;
  readonly dispatch: StoreDispatch;
  setTimer(callback: () => void, ms: number): unknown;
}

export interface ChatSender {
  /** Sends a chat line or command as the chat packet may carry it. */
  sendChatText(text: string): void;
  /** The player's typed input: sent, or a local shortcut. */
  submitChatInput(text: string): void;
  sendReaction(key: string, code: string): void;
}

export function createChatSender(deps: ChatSenderDeps): ChatSender {
  const later = (open: () => void): void => {
    deps.setTimer(open, shortcutDelayMs);
  };
  const sender: ChatSender = {
    sendChatText(text) {
      deps.sendChat(chatPacketText(text));
    },
    submitChatInput(text) {
      const line = chatPacketText(text.replace(/\0/g, '').trim());
      if (line === '') return;
      switch (line.toLowerCase()) {
        case '/deeds':
          later(() => deps.dispatch(openDeeds()));
          return;
        case '/ravens':
          later(() => deps.dispatch(openRavens()));
          return;
        case '/raven':
          // A blank recipient opens the ravens dialog on an empty new raven.
          later(() => deps.dispatch(openRavens(' ')));
          return;
        default:
          deps.sendChat(line);
      }
    },
    sendReaction(key, code) {
      sender.sendChatText(reactionCommand(key, code));
    },
  };
  return sender;
}

let pageSender: ChatSender | null = null;

function page(): ChatSender {
  pageSender ??= createChatSender({
    sendChat: (text) => gameConnection.sendChat(text),
    dispatch: (action) => clientStore().dispatch(action),
    setTimer: (callback, ms) => window.setTimeout(callback, ms),
  });
  return pageSender;
}

export const sendChatText = (text: string): void => page().sendChatText(text);
export const submitChatInput = (text: string): void => page().submitChatInput(text);
export const sendReaction = (key: string, code: string): void => page().sendReaction(key, code);
