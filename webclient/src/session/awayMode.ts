// Away mode and reload-and-continue. On a phone or tablet the realm hears when the game goes
// into the background (`/afk background`) and comes back (`/back`). When the connection has
// ended, "Continue as" reloads the page, which then answers the login screens by itself for a
// while to bring the same character back.
import { autoLoginAnswer, continueWindowMs, readContinueRequest } from './autoLogin';
import type { ContinueRequest, LoginPrompt } from './autoLogin';
import { awayOnHidden, awayOnVisible, initialAwayState } from './awaySteps';
import type { AwayState } from './awaySteps';
import { readJson, writeJson } from './guardedStorage';
import type { TextStorage } from './guardedStorage';

export type { LoginPrompt } from './autoLogin';

export const awayLoginKey = 'morvendel.away.login';
export const awayResumeKey = 'morvendel.away.resume';
/** How long an automatic answer waits after its screen was shown. */
export const autoAnswerDelayMs = 250;
/** How long after `/back` the remembered character is kept while the connection lives. */
export const forgetAfterBackMs = 30_000;

type TimerHandle = ReturnType<typeof setTimeout>;

export interface AwayModeDeps {
  readonly localStorage: TextStorage;
  readonly sessionStorage: TextStorage;
  now(): number;
  setTimer(callback: () => void, ms: number): TimerHandle;
  reloadPage(): void;
  /** A phone or tablet. */
  isMobile(): boolean;
  /** The character's name, or null when it has none. */
  characterName(): string | null;
  /** The character is in the realm (chat is active). */
  chatActive(): boolean;
  /** Neither the Farewell nor the Connection Failed dialog shows. */
  connectionAlive(): boolean;
  sendChat(text: string): void;
  sendResponse(value: string | number): void;
  /** Closes the open dialog. */
  clearDialog(): void;
}

export interface AwayMode {
  markAwaySupported(): void;
  rememberCharacter(): void;
  rememberedCharacter(): string | null;
  reloadAndContinue(): void;
  continueCharacter(): void;
  answerLoginPrompt(prompt: LoginPrompt): void;
  rememberLoginChoice(answer: string | number): void;
  pageHidden(): void;
  pageVisible(): void;
  /** Neither the Farewell nor the Connection Failed dialog shows. */
  connectionAlive(): boolean;
  /** After every change of the store. */
  storeChanged(): void;
}

/** What the player last chose at the login screens (account name lower-cased, passkey or not). */
interface LoginChoice {
  readonly account?: string;
  readonly passkey?: boolean;
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function readLoginChoice(storage: TextStorage): LoginChoice {
  const stored = readJson(storage, awayLoginKey);
  if (!isRecord(stored)) return {};
  return {
    ...(typeof stored.account === 'string' ? { account: stored.account } : {}),
    ...(typeof stored.passkey === 'boolean' ? { passkey: stored.passkey } : {}),
  };
}

const accountQuestion = 'name of your account';

/** The connection lives unless the Farewell or the Connection Failed dialog shows. */
export function isConnectionAlive(dialogType: string | undefined): boolean {
  return dialogType !== 'connectionClosed' && dialogType !== 'connectionFailed';
}

export function createAwayMode(deps: AwayModeDeps): AwayMode {
  let away: AwayState = initialAwayState;
  let remembered: string | null = null;
  let lastPrompt: LoginPrompt | null = null;
  // A request older than the window is left in storage until it is replaced or removed.
  let request: ContinueRequest | null = null;
  const stored = readContinueRequest(readJson(deps.sessionStorage, awayResumeKey));
  if (stored && deps.now() - stored.at <= continueWindowMs) request = stored;

  const rememberCharacter = (): void => {
    const name = deps.characterName();
    if (name) remembered = name;
  };

  const reloadAndContinue = (): void => {
    if (remembered === null) return;
    const login = readLoginChoice(deps.localStorage);
    const continueRequest: ContinueRequest = { character: remembered, ...login, at: deps.now() };
    writeJson(deps.sessionStorage, awayResumeKey, continueRequest);
    deps.reloadPage();
  };

  return {
    markAwaySupported() {
      away = { ...away, supported: true };
      if (request) {
        request = null;
        deps.sessionStorage.remove(awayResumeKey);
      }
    },

    rememberCharacter,

    rememberedCharacter: () => remembered,

    reloadAndContinue,

    continueCharacter() {
      const name = deps.characterName();
      if (!name) {
        deps.reloadPage();
        return;
      }
      remembered = name;
      reloadAndContinue();
    },

    answerLoginPrompt(prompt) {
      lastPrompt = prompt;
      if (!request) return;
      const answer = autoLoginAnswer(request, prompt, deps.now());
      if (!answer) return;
      deps.setTimer(() => {
        // A screen replaced meanwhile is not answered.
        if (lastPrompt !== prompt) return;
        deps.sendResponse(answer.kind === 'press' ? answer.index : answer.text);
        deps.clearDialog();
      }, autoAnswerDelayMs);
    },

    rememberLoginChoice(answer) {
      const prompt = lastPrompt;
      if (!prompt || prompt.kind === 'password') return;
      const choice = readLoginChoice(deps.localStorage);
      if (prompt.kind === 'string') {
        const typed = String(answer).trim();
        if (!prompt.text.toLowerCase().includes(accountQuestion) || typed === '') return;
        writeJson(deps.localStorage, awayLoginKey, { ...choice, account: typed.toLowerCase() });
        return;
      }
      if (typeof answer !== 'number') return;
      const label = prompt.labels[answer]?.trim().toLowerCase();
      if (label === 'passkey login') writeJson(deps.localStorage, awayLoginKey, { ...choice, passkey: true });
      else if (label === 'log in') writeJson(deps.localStorage, awayLoginKey, { ...choice, passkey: false });
    },

    pageHidden() {
      const step = awayOnHidden(away, deps.isMobile(), deps.chatActive());
      away = step.state;
      if (step.send === undefined) return;
      rememberCharacter();
      deps.sendChat(step.send);
    },

    pageVisible() {
      const step = awayOnVisible(away, deps.connectionAlive());
      away = step.state;
      if (step.send === undefined) return;
      deps.sendChat(step.send);
      deps.setTimer(() => {
        if (deps.connectionAlive()) remembered = null;
      }, forgetAfterBackMs);
    },

    connectionAlive: () => deps.connectionAlive(),

    storeChanged() {
      if (away.supported && !deps.connectionAlive()) away = { ...away, supported: false };
    },
  };
}

let pageAway: AwayMode | null = null;

/** Makes `away` the page's away mode; the page's start-up calls it once. */
export function installAwayMode(away: AwayMode): void {
  pageAway = away;
}

/** The server said that away mode is available (`MORVENDEL_AWAY:1`). */
export function markAwaySupported(): void {
  pageAway?.markAwaySupported();
}

/** The server signed the character out while it was away. */
export function rememberCharacter(): void {
  pageAway?.rememberCharacter();
}

/** Every text or password prompt that opens, and every new set of buttons. */
export function answerLoginPrompt(prompt: LoginPrompt): void {
  pageAway?.answerLoginPrompt(prompt);
}

/** Every answer the player sends, before it is sent. */
export function rememberLoginChoice(answer: string | number): void {
  pageAway?.rememberLoginChoice(answer);
}

/** The character that "Continue as" brings back after a reload, or null. */
export function rememberedCharacter(): string | null {
  return pageAway?.rememberedCharacter() ?? null;
}

/** True unless the Farewell or the Connection Failed dialog shows. */
export function connectionAlive(): boolean {
  return pageAway?.connectionAlive() ?? true;
}

/** "Continue as": reloads the page, which then signs the remembered character back in. */
export function reloadAndContinue(): void {
  pageAway?.reloadAndContinue();
}

/** The stuck banner's "Bring them back": continues as the current character, or just reloads. */
export function continueCharacter(): void {
  if (pageAway) pageAway.continueCharacter();
  else window.location.reload();
}
