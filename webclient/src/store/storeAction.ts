// Every action that some slice of the client store handles.
import type { AnswerAction } from '../features/answers/buttonsSlice';
import type { StoryCardAction } from '../features/cards/storyCardSlice';
import type { CharacterAction } from '../features/character/characterSlice';
import type { ChatAction } from '../features/chat/chatSlice';
import type { RealmClockAction } from '../features/clock/realmClockSlice';
import type { RealmGoalAction } from '../features/clock/realmGoalSlice';
import type { DeedsAction } from '../features/deeds/deedsSlice';
import type { dialogActions } from '../features/dialogs/dialogSlice';
import type { SignpostsAction } from '../features/maps/signpostsSlice';
import type { PlayersAction } from '../features/players/playersSlice';
import type { RavensAction } from '../features/ravens/ravensSlice';
import type { MessagesAction } from '../features/story/messagesSlice';
import type { SeasonAction } from '../features/weather/seasonSlice';
import type { updateSettings } from '../session/settingsSlice';

type DialogAction = ReturnType<(typeof dialogActions)[keyof typeof dialogActions]>;

export type StoreAction =
  | AnswerAction
  | ChatAction
  | MessagesAction
  | CharacterAction
  | PlayersAction
  | ReturnType<typeof updateSettings>
  | RealmClockAction
  | RealmGoalAction
  | SeasonAction
  | RavensAction
  | SignpostsAction
  | DeedsAction
  | StoryCardAction
  | DialogAction;

/** Dispatches one of the store's actions. */
export type StoreDispatch = (action: StoreAction) => unknown;
