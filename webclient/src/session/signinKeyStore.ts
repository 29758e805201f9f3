// The sign-in key store's doors into the game link. Until kept accounts are built it keeps
// nothing: no line is a sign-in line, no key is sent, no account switch is pending.
import type { ServerRealm } from '../config/enums';

export interface SigninKeyStore {
  /** True when a keys bridge is present. */
  readonly enabled: boolean;
  /** The key to send in the handshake for the realm, or null. */
  keyFor(realm: ServerRealm | null): Promise<string | null>;
  /** Handles a sign-in line for the realm; false when the text is not one. */
  line(text: string, realm: ServerRealm | null): boolean;
  /** A switch to another account is pending. */
  switching(): boolean;
}

export const signinKeyStore: SigninKeyStore = {
  enabled: false,
  keyFor: () => Promise.resolve(null),
  line: () => false,
  switching: () => false,
};

/** True when the end of the connection belongs to a pending account switch. */
export function handleAccountSwitch(): boolean {
  return false;
}

let switchResetStep: () => void = () => {};

/** Installs the step that an account switch runs first (the framer's reset). */
export function setSwitchResetHook(step: () => void): void {
  switchResetStep = step;
}

/** Runs the installed reset step. */
export function runSwitchReset(): void {
  switchResetStep();
}
