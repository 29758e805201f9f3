// Makes the page's away mode, resume machine, sign-in key store and account choice over the
// page's storage, store, connection and bridge, and hooks them into the connection. The page's
// start-up calls it once, after the store and the connection exist.
import type { DesktopBridge } from '../bridge/desktopBridge';
import { clearButtons } from '../features/answers/buttonsSlice';
import { clearCharacter } from '../features/character/characterSlice';
import { deactivateChat } from '../features/chat/chatSlice';
import { DialogType, dialogActions } from '../features/dialogs/dialogSlice';
import { clearPlayers } from '../features/players/playersSlice';
import type { GameConnection } from '../link/gameConnection';
import type { ClientStore } from '../store/clientStore';
import { createAccountChoice, installAccountChoice } from './accountChoice';
import { isMobileDevice } from './awaySteps';
import { createAwayMode, installAwayMode, isConnectionAlive } from './awayMode';
import { guardedStorage } from './guardedStorage';
import { createResumeMachine, installResumeMachine, resumeMachine, runResumeReset } from './resumeMachine';
import { showResumeNote } from './resumeNote';
import { createSigninKeyStore, handleAccountSwitch, installAccountSwitch, installSigninKeyStore, runSwitchReset, signinKeyStore } from './signinKeyStore';

export interface SessionPageDeps {
  readonly store: ClientStore;
  readonly connection: Pick<GameConnection, 'reconnect' | 'sendChat' | 'sendResponse' | 'plannedRealm' | 'setDisconnectHandler' | 'setSwitchHandler'>;
  readonly bridge: DesktopBridge | undefined;
  readonly window: Window;
}

const timers = {
  setTimer: (callback: () => void, ms: number) => setTimeout(callback, ms),
  clearTimer: (handle: ReturnType<typeof setTimeout>) => clearTimeout(handle),
};

/** Calls `changed` with the store's value whenever it differs from the one seen last. */
function watchStore<T>(store: ClientStore, read: () => T, changed: (value: T) => void): void {
  let seen = read();
  store.subscribe(() => {
    const value = read();
    if (value === seen) return;
    seen = value;
    changed(value);
  });
}

export function startSessions(deps: SessionPageDeps): void {
  const { store, connection, window: page } = deps;
  const { dispatch } = store;
  const characterName = (): string | null => store.getState().character.name || null;
  const alive = (): boolean => isConnectionAlive(store.getState().dialog.type);

  const away = createAwayMode({
    localStorage: guardedStorage(() => page.localStorage),
    sessionStorage: guardedStorage(() => page.sessionStorage),
    now: () => Date.now(),
    setTimer: timers.setTimer,
    reloadPage: () => page.location.reload(),
    isMobile: () => isMobileDevice(page.navigator.userAgent, page.navigator.platform, page.navigator.maxTouchPoints || 0),
    characterName,
    chatActive: () => store.getState().chat.active,
    connectionAlive: alive,
    sendChat: (text) => connection.sendChat(text),
    sendResponse: (value) => connection.sendResponse(value),
    clearDialog: () => dispatch(dialogActions.clear()),
  });
  installAwayMode(away);
  store.subscribe(() => away.storeChanged());
  page.document.addEventListener('visibilitychange', () => {
    if (page.document.visibilityState === 'hidden') away.pageHidden();
    else away.pageVisible();
  });

  installResumeMachine(
    createResumeMachine({
      storage: guardedStorage(() => page.sessionStorage),
      now: () => Date.now(),
      ...timers,
      reconnect: () => {
        runResumeReset();
        dispatch(clearPlayers());
        dispatch(clearButtons());
        dispatch(deactivateChat());
        dispatch(dialogActions.clear());
        connection.reconnect();
      },
      note: (kind) => showResumeNote(kind, page.document, store.getState().settings),
      gaveUp: () => {
        dispatch(clearCharacter());
        dispatch(dialogActions.setCurrent({ type: DialogType.ConnectionFailed, data: null }));
      },
      failed: () => dispatch(clearCharacter()),
      character: characterName,
    }),
  );
  connection.setDisconnectHandler(() => resumeMachine.closed());
  watchStore(store, characterName, (name) => resumeMachine.characterChanged(name));

  installSigninKeyStore(createSigninKeyStore(deps.bridge?.signinKeys, deps.bridge?.signinKey));

  const choice = createAccountChoice({
    store: signinKeyStore,
    plannedRealm: () => connection.plannedRealm(),
    forgetResume: () => resumeMachine.forget(),
    resetStream: runSwitchReset,
    dispatch,
    reconnect: () => connection.reconnect(),
  });
  installAccountChoice(choice);
  installAccountSwitch(() => choice.handleAccountSwitch());
  connection.setSwitchHandler(handleAccountSwitch);
}
