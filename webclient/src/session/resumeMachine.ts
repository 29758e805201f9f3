// The restart-resume machine's doors into the game link. Until the machine is built it
// claims nothing: no line is a resume line, no close is expected, no pass is sent.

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
}

export const resumeMachine: ResumeMachine = {
  line: () => false,
  shutdown: () => false,
  closed: () => false,
  resumeWith: () => null,
  handshake: () => {},
  forget: () => {},
  characterChanged: () => {},
  leftRealm: () => {},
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
