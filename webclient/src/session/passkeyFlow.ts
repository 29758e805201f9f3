// The state of one passkey request's dialog: started, a message, done, and the status polling
// of the browser flow. It finishes by pressing the server's button for the player.
import type { PasskeyRequest } from '../features/dialogs/dialogSlice';

export const finishInBrowserText = 'Finish in your web browser. This window continues by itself when you are done.';
export const passkeyAcceptedText = 'Passkey accepted.';
export const statusPollMs = 2_000;

export interface PasskeyFlowState {
  readonly started: boolean;
  readonly message: string;
  readonly done: boolean;
  /** The ceremony is running in the page. */
  readonly running: boolean;
}

export interface PasskeyFlowDeps {
  readonly request: PasskeyRequest;
  /** The ceremony runs in the page (a maker's https site), not in the system browser. */
  readonly inPage: boolean;
  runCeremony(ticket: string): Promise<void>;
  openPasskeyPage(ticket: string): void;
  pollStatus(ticket: string): Promise<string>;
  setInterval(callback: () => void, ms: number): unknown;
  clearInterval(handle: unknown): void;
  /** Ends the request: empties it, clears the buttons and sends the answer. */
  finish(answer: number): void;
  changed(state: PasskeyFlowState): void;
}

export interface PasskeyFlow {
  state(): PasskeyFlowState;
  /** The save button: the ceremony in the page, or the passkey page in the browser. */
  save(): void;
  /** "I'm done in the browser". */
  markDone(): void;
  /** The server's buttons changed; once done, a first button "Done" finishes the step. */
  buttons(labels: readonly string[]): void;
  /** Closing the dialog: "Cancel" when the server offers it as its eighth button, else the first. */
  close(labels: readonly string[]): void;
  /** The dialog went away: no more polling, nothing more is sent. */
  dispose(): void;
}

export function createPasskeyFlow(deps: PasskeyFlowDeps): PasskeyFlow {
  const { ticket } = deps.request;
  let state: PasskeyFlowState = { started: false, message: '', done: false, running: false };
  let timer: unknown = null;
  let polling = false;
  let finished = false;
  let labels: readonly string[] = [];

  const set = (change: Partial<PasskeyFlowState>): void => {
    if (finished) return;
    state = { ...state, ...change };
    deps.changed(state);
  };
  const stopPolling = (): void => {
    if (timer !== null) deps.clearInterval(timer);
    timer = null;
  };
  const finish = (answer: number): void => {
    if (finished) return;
    stopPolling();
    finished = true;
    deps.finish(answer);
  };
  const pressDoneWhenOffered = (): void => {
    if (state.done && labels[0]?.trim() === 'Done') finish(0);
  };
  const markDone = (): void => {
    set({ done: true });
    pressDoneWhenOffered();
  };

  const poll = (): void => {
    // One question at a time: a slow answer is not asked over.
    if (polling || finished) return;
    polling = true;
    deps
      .pollStatus(ticket)
      .then((status) => {
        if (status === 'new' || finished) return;
        stopPolling();
        markDone();
      })
      .finally(() => {
        polling = false;
      });
  };

  return {
    state: () => state,
    save() {
      if (finished || state.done) return;
      if (deps.inPage) {
        if (state.running) return;
        set({ started: true, message: '', running: true });
        deps.runCeremony(ticket).then(
          () => set({ message: passkeyAcceptedText, done: true, running: false }),
          (error: unknown) =>
            set({ message: error instanceof Error ? error.message : String(error), started: false, running: false }),
        ).then(pressDoneWhenOffered);
        return;
      }
      set({ started: true, message: finishInBrowserText });
      deps.openPasskeyPage(ticket);
      stopPolling();
      timer = deps.setInterval(poll, statusPollMs);
    },
    markDone,
    buttons(next) {
      labels = next;
      pressDoneWhenOffered();
    },
    close(current) {
      finish(current[7]?.trim() === 'Cancel' ? 7 : 0);
    },
    dispose() {
      stopPolling();
      finished = true;
    },
  };
}
