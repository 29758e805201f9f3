// The restart-resume machine: holds the realm's resume pass while the character plays, rides
// out an announced restart by reconnecting within a window of 90 seconds, sends the pass in
// the next handshake, and carries a resume on across a reload of the page.
import type { TextStorage } from './guardedStorage';
import { type ResumeNoteKind, resumeNoteStays } from './resumeNote';

export type ResumeLine =
  | { readonly kind: 'pass'; readonly pass: string }
  | { readonly kind: 'restarting'; readonly seconds: number }
  | { readonly kind: 'failed' }
  | { readonly kind: 'ignore' };

const passLine = /^MORVENDEL_RESUME:([0-9a-f]{64})\s*$/;
const restartingLine = /^MORVENDEL_RESTARTING:([0-9]{1,6})\s*$/;
const failedLine = /^MORVENDEL_RESUME_FAILED\s*$/;
const passPattern = /^[0-9a-f]{64}$/;

/** Nothing for a line that is no resume line; otherwise what it says. */
export function parseResumeLine(line: string): ResumeLine | undefined {
  if (!line.startsWith('MORVENDEL_RESUME') && !line.startsWith('MORVENDEL_RESTARTING')) return undefined;
  const pass = passLine.exec(line);
  if (pass) return { kind: 'pass', pass: pass[1] as string };
  const restarting = restartingLine.exec(line);
  if (restarting) return { kind: 'restarting', seconds: Number(restarting[1]) };
  if (failedLine.test(line)) return { kind: 'failed' };
  return { kind: 'ignore' };
}

/**
 * Milliseconds before the next attempt: the first waits the announced seconds (1 to 15; 5 when
 * not a number), each later one a second more than the one before, up to 5 seconds.
 */
export function resumeRetryDelay(attempt: number, seconds: number): number {
  if (attempt <= 0) {
    const wait = Number.isFinite(seconds) ? Math.min(15, Math.max(1, seconds)) : 5;
    return wait * 1000;
  }
  return Math.min(attempt, 5) * 1000;
}

/** How long after the connection closed the machine goes on trying. */
export const resumeWindowMs = 90_000;
export const resumePassKey = 'morvendel.resume.pass';
export const resumeSinceKey = 'morvendel.resume.since';
const defaultAnnouncedSeconds = 5;

type TimerHandle = ReturnType<typeof setTimeout>;

export interface ResumeMachineDeps {
  /** Session storage; without it the machine works without surviving reloads. */
  readonly storage?: TextStorage | null;
  now(): number;
  setTimer(callback: () => void, ms: number): TimerHandle;
  clearTimer(handle: TimerHandle): void;
  /** Starts a new connection to the same realm. */
  reconnect(): void;
  /** Shows the notice of a kind, or removes it. */
  note(kind: ResumeNoteKind | null): void;
  /** Resuming has lasted past the window. */
  gaveUp(): void;
  /** A resume has failed. */
  failed(): void;
  /** The current character's name, or null. */
  character(): string | null;
}

export interface ResumeMachineState {
  readonly hasPass: boolean;
  readonly restarting: boolean;
  readonly resuming: boolean;
  readonly attempt: number;
}

export interface ResumeMachine {
  /** True when the text was a resume line (consumed even when ignored). */
  line(text: string): boolean;
  /** True when the server's close is expected (a restart). */
  shutdown(): boolean;
  /** True when the machine takes the closed connection over. */
  closed(): boolean;
  /** The pass to send in the handshake, or null. */
  resumeWith(): string | null;
  /** The server's handshake arrived, before any answer is sent. */
  handshake(): void;
  /** The account switch forgets the pass. */
  forget(): void;
  /** The character's name changed (or became none). */
  characterChanged(name: string | null): void;
  /** The character left the realm. */
  leftRealm(): void;
  state(): ResumeMachineState;
}

export function createResumeMachine(deps: ResumeMachineDeps): ResumeMachine {
  const storage = deps.storage ?? null;
  let pass: string | null = null;
  let passCharacter: string | null = null;
  let restarting = false;
  let announcedSeconds = defaultAnnouncedSeconds;
  let resuming = false;
  let since = 0;
  let attempt = 0;
  let retryTimer: TimerHandle | null = null;
  let noteTimer: TimerHandle | null = null;

  // A pass kept by an earlier page of this tab; a resume under way goes on when it began
  // less than the window ago. A time ahead of the clock (the clock was set back) is stale.
  const storedPass = storage?.get(resumePassKey) ?? null;
  if (storedPass !== null) {
    if (passPattern.test(storedPass)) pass = storedPass;
    else storage?.remove(resumePassKey);
  }
  if (pass !== null) {
    const storedSince = Number(storage?.get(resumeSinceKey) ?? 0);
    const age = deps.now() - storedSince;
    if (storedSince > 0 && age >= 0 && age < resumeWindowMs) {
      resuming = true;
      since = storedSince;
      attempt = 1;
    } else {
      storage?.remove(resumeSinceKey);
    }
  }

  const cancelNoteTimer = (): void => {
    if (noteTimer !== null) deps.clearTimer(noteTimer);
    noteTimer = null;
  };

  const cancelRetryTimer = (): void => {
    if (retryTimer !== null) deps.clearTimer(retryTimer);
    retryTimer = null;
  };

  const showFor = (kind: ResumeNoteKind, ms: number): void => {
    cancelNoteTimer();
    deps.note(kind);
    noteTimer = deps.setTimer(() => {
      noteTimer = null;
      deps.note(null);
    }, ms);
  };

  const dropPass = (): void => {
    pass = null;
    passCharacter = null;
    storage?.remove(resumePassKey);
    storage?.remove(resumeSinceKey);
  };

  const stopResuming = (): void => {
    cancelRetryTimer();
    restarting = false;
    resuming = false;
    attempt = 0;
    since = 0;
    storage?.remove(resumeSinceKey);
  };

  const giveUp = (): void => {
    stopResuming();
    dropPass();
    showFor('gaveUp', resumeNoteStays.gaveUp);
    deps.gaveUp();
  };

  const scheduleAttempt = (): void => {
    if (deps.now() - since > resumeWindowMs) {
      giveUp();
      return;
    }
    cancelRetryTimer();
    retryTimer = deps.setTimer(() => {
      retryTimer = null;
      attempt += 1;
      if (attempt > 1) {
        cancelNoteTimer();
        deps.note('reconnecting');
      }
      deps.reconnect();
    }, resumeRetryDelay(attempt, announcedSeconds));
  };

  return {
    line(text) {
      const parsed = parseResumeLine(text);
      if (!parsed) return false;
      switch (parsed.kind) {
        case 'pass':
          pass = parsed.pass;
          passCharacter = deps.character();
          storage?.set(resumePassKey, parsed.pass);
          if (resuming) {
            stopResuming();
            showFor('back', resumeNoteStays.back);
          }
          break;
        case 'restarting':
          restarting = true;
          announcedSeconds = parsed.seconds;
          cancelNoteTimer();
          deps.note('restarting');
          break;
        case 'failed': {
          const wasResuming = resuming;
          stopResuming();
          dropPass();
          if (wasResuming) {
            showFor('failed', resumeNoteStays.failed);
            deps.failed();
          }
          break;
        }
        case 'ignore':
          break;
      }
      return true;
    },

    shutdown() {
      if (restarting || resuming) return true;
      dropPass();
      return false;
    },

    closed() {
      if (resuming) {
        if (retryTimer === null) scheduleAttempt();
        return true;
      }
      if (restarting) {
        restarting = false;
        resuming = true;
        since = deps.now();
        storage?.set(resumeSinceKey, String(since));
        attempt = 0;
        scheduleAttempt();
        return true;
      }
      restarting = false;
      dropPass();
      return false;
    },

    resumeWith() {
      return resuming && pass !== null ? pass : null;
    },

    handshake() {
      if (!resuming || pass !== null) return;
      stopResuming();
      cancelNoteTimer();
      deps.note(null);
      deps.failed();
    },

    forget() {
      stopResuming();
      dropPass();
    },

    characterChanged(name) {
      if (pass === null || passCharacter === null) return;
      if (name !== null && name !== '' && name !== passCharacter) dropPass();
    },

    leftRealm() {
      if (!restarting && !resuming) dropPass();
    },

    state() {
      return { hasPass: pass !== null, restarting, resuming, attempt };
    },
  };
}

let pageMachine: ResumeMachine | null = null;

/** Makes `machine` the page's resume machine; the page's start-up calls it once. */
export function installResumeMachine(machine: ResumeMachine): void {
  pageMachine = machine;
}

/** The page's resume machine; until the page has made it, it claims nothing. */
export const resumeMachine: ResumeMachine = {
  line: (text) => pageMachine?.line(text) ?? false,
  shutdown: () => pageMachine?.shutdown() ?? false,
  closed: () => pageMachine?.closed() ?? false,
  resumeWith: () => pageMachine?.resumeWith() ?? null,
  handshake: () => pageMachine?.handshake(),
  forget: () => pageMachine?.forget(),
  characterChanged: (name) => pageMachine?.characterChanged(name),
  leftRealm: () => pageMachine?.leftRealm(),
  state: () => pageMachine?.state() ?? { hasPass: false, restarting: false, resuming: false, attempt: 0 },
};

let resumeResetStep: () => void = () => {};

/** Installs the step that each resume reconnection runs first (the framer's reset). */
export function setResumeResetHook(step: () => void): void {
  resumeResetStep = step;
}

/** Runs the installed reset step. */
export function runResumeReset(): void {
  resumeResetStep();
}
