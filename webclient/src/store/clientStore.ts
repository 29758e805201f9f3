// The client store: one state tree of slices, changed only by actions. Each slice
// lives with its feature; this file only combines them.
import { configureStore } from '@reduxjs/toolkit';
import { buttonsReducer } from '../features/answers/buttonsSlice';
import { compassReducer } from '../features/answers/compassSlice';
import { storyCardReducer } from '../features/cards/storyCardSlice';
import { chatReducer } from '../features/chat/chatSlice';
import { realmClockReducer } from '../features/clock/realmClockSlice';
import { realmGoalReducer } from '../features/clock/realmGoalSlice';
import { characterReducer } from '../features/character/characterSlice';
import { deedsReducer } from '../features/deeds/deedsSlice';
import { dialogSlice } from '../features/dialogs/dialogSlice';
import { signpostsReducer } from '../features/maps/signpostsSlice';
import { playersReducer } from '../features/players/playersSlice';
import { ravensReducer } from '../features/ravens/ravensSlice';
import { messagesReducer } from '../features/story/messagesSlice';
import { seasonReducer } from '../features/weather/seasonSlice';
import { initialSettings, type Settings } from '../session/settings';
import { createSettingsReducer } from '../session/settingsSlice';
import { notifyInBatches, type NotifyBatch } from './frameUpdates';

/** The slice reducers, in the store's order, over the settings the store starts with. */
export function clientReducers(settings: Settings) {
  return {
    buttons: buttonsReducer,
    chat: chatReducer,
    messages: messagesReducer,
    character: characterReducer,
    players: playersReducer,
    compass: compassReducer,
    settings: createSettingsReducer(settings),
    realmClock: realmClockReducer,
    realmGoal: realmGoalReducer,
    season: seasonReducer,
    ravens: ravensReducer,
    signposts: signpostsReducer,
    deeds: deedsReducer,
    storyCard: storyCardReducer,
    dialog: dialogSlice.reducer,
  };
}

type ClientReducers = ReturnType<typeof clientReducers>;

export type ClientState = { readonly [S in keyof ClientReducers]: ReturnType<ClientReducers[S]> };

/**
 * A new client store with the toolkit's standard set-up, optionally starting from a state.
 * The stored settings are read once, here, unless the state gives the settings.
 */
export function createClientStore(preloadedState?: Partial<ClientState>) {
  const store = configureStore({
    reducer: clientReducers(preloadedState?.settings ?? initialSettings()),
    ...(preloadedState ? { preloadedState } : {}),
    middleware: (getDefault) =>
      getDefault({
        // Reactions are kept in Maps, whose order decides which keys go first.
        serializableCheck: { ignoredPaths: ['chat.reactions'] },
      }),
    // A chunk of the game stream is told to the store's listeners once (`notifyBatch`).
    enhancers: (defaults) => [...defaults, notifyInBatches],
  });
  // The toolkit's types do not carry an enhancer's additions.
  return store as typeof store & NotifyBatch;
}

export type ClientStore = ReturnType<typeof createClientStore>;
export type ClientDispatch = ClientStore['dispatch'];

let pageStore: ClientStore | undefined;

/**
 * The page's one store, made on first use. It starts from the stored settings, so the page's
 * start-up first asks for it after the desktop bridge is installed, never while modules load.
 */
export function clientStore(): ClientStore {
  pageStore ??= createClientStore();
  return pageStore;
}
