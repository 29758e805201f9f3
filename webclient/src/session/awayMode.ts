// Away mode and reload-and-continue, as the game link reaches them. Until they are built the
// server's away lines change nothing, no login answer is remembered or given, and "Bring them
// back" reloads the page without signing back in by itself.

/** A login screen as the auto-answer looks at it. */
export type LoginPrompt =
  | { readonly kind: 'string' | 'password'; readonly text: string }
  | { readonly kind: 'buttons'; readonly labels: readonly string[]; readonly screen: string };

/** The server said that away mode is available (`MORVENDEL_AWAY:1`). */
export function markAwaySupported(): void {}

/** The server signed the character out while it was away. */
export function rememberCharacter(): void {}

/** Every text or password prompt that opens, and every new set of buttons. */
export function answerLoginPrompt(_prompt: LoginPrompt): void {}

/** Every answer the player sends, before it is sent. */
export function rememberLoginChoice(_answer: string | number): void {}

/** The stuck banner's "Bring them back". */
export function continueCharacter(): void {
  window.location.reload();
}

/** The character that "Continue as" brings back after a reload; none until away mode is built. */
export function rememberedCharacter(): string | null {
  return null;
}

/** "Continue as": reloads the page (signing back in as the character comes with away mode). */
export function reloadAndContinue(): void {
  window.location.reload();
}
