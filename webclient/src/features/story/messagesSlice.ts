// The story: plain lines and story-card messages, oldest first, at most 500 entries.
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';
import { isKillLine } from '../cards/fightLines';

export const ADD_MESSAGE = 'ADD_MESSAGE';
export const CLEAR_MESSAGES = 'CLEAR_MESSAGES';
export const UPDATE_STORY_CARD = 'UPDATE_STORY_CARD';
export const TAKE_BACK_KILL_LINES = 'TAKE_BACK_KILL_LINES';

/** The most entries the story keeps; the oldest go first. */
export const storyLimit = 500;

/** A story-card message begins with this marker, then the card's JSON text. */
export const cardMarker = '\u0001CARD';

/** The beginning that every message of card `id` has: its key in the story list. */
export const cardMessageKey = (id: number): string => `${cardMarker}{"id":${id},`;

export type StoryMessages = readonly string[];

export const addMessage = plainAction(ADD_MESSAGE, (message: string) => ({ message }));
export const clearMessages = plainAction(CLEAR_MESSAGES);
export const updateStoryCard = plainAction(UPDATE_STORY_CARD, (id: number, message: string) => ({ id, message }));
export const takeBackKillLinesAction = plainAction(TAKE_BACK_KILL_LINES);

const messagesCreators = [addMessage, clearMessages, updateStoryCard, takeBackKillLinesAction] as const;
export type MessagesAction = ActionsOf<typeof messagesCreators>;
const messagesActions = sliceActions(...messagesCreators);

const blankOrKillLine = (entry: string): boolean => entry.trim() === '' || isKillLine(entry);

/**
 * The story without its trailing kill lines: the run of entries at the end that are blank or
 * tell of the kill is dropped when it holds at least one non-blank entry; otherwise the story
 * stays as it was (the same list).
 */
export function takeBackKillLines(list: StoryMessages): StoryMessages {
  let start = list.length;
  let told = false;
  while (start > 0 && blankOrKillLine(list[start - 1] as string)) {
    start -= 1;
    if ((list[start] as string).trim() !== '') told = true;
  }
  return told ? list.slice(0, start) : list;
}

export function messagesReducer(state: StoryMessages = [], action: ClientAction): StoryMessages {
  const a = messagesActions(action);
  switch (a?.type) {
    case ADD_MESSAGE: {
      const kept = state.length >= storyLimit ? state.slice(state.length - (storyLimit - 1)) : state.slice();
      kept.push(a.message);
      return kept;
    }
    case CLEAR_MESSAGES:
      return [];
    case UPDATE_STORY_CARD: {
      const key = cardMessageKey(a.id);
      const index = state.findIndex((entry) => entry.startsWith(key));
      if (index < 0) return state; // the card has left the story
      const next = state.slice();
      next[index] = a.message;
      return next;
    }
    case TAKE_BACK_KILL_LINES:
      return takeBackKillLines(state);
    default:
      return state;
  }
}
