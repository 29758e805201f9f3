// The login screens that reload-and-continue answers by itself after a "Continue as" reload:
// the account name, log in or passkey login, and the character to load. Passwords never.

/** A login screen as the auto-answer looks at it. */
export type LoginPrompt =
  | { readonly kind: 'string'; readonly text: string }
  | { readonly kind: 'password'; readonly text: string }
  | { readonly kind: 'buttons'; readonly labels: readonly string[]; readonly screen: string };

/** What "Continue as" asked the next page to do. */
export interface ContinueRequest {
  readonly character: string;
  readonly account?: string;
  readonly passkey?: boolean;
  /** When it was made, in milliseconds since the Unix epoch. */
  readonly at: number;
}

export type LoginAnswer = { readonly kind: 'respond'; readonly text: string } | { readonly kind: 'press'; readonly index: number };

/** How long after "Continue as" the login screens are answered. */
export const continueWindowMs = 180_000;

const accountQuestion = 'name of your account';
const characterQuestion = /^\s*what is the name of the character\?/i;
const characterListScreen = 'which character will you play';
/** A list label may hold only the start of a long name, but never fewer than this many letters. */
const shortestNameStart = 6;

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** A stored continue request, or nothing when it is not one. */
export function readContinueRequest(value: unknown): ContinueRequest | undefined {
  if (!isRecord(value)) return undefined;
  const { character, account, passkey, at } = value;
  if (typeof character !== 'string' || character === '' || typeof at !== 'number' || !Number.isFinite(at)) return undefined;
  return {
    character,
    at,
    ...(typeof account === 'string' ? { account } : {}),
    ...(typeof passkey === 'boolean' ? { passkey } : {}),
  };
}

/** The answer the page gives by itself to a login screen, or null when the player answers. */
export function autoLoginAnswer(request: ContinueRequest, prompt: LoginPrompt, now: number): LoginAnswer | null {
  if (now - request.at > continueWindowMs || prompt.kind === 'password') return null;
  if (prompt.kind === 'string') {
    if (prompt.text.toLowerCase().includes(accountQuestion) && request.account) {
      return { kind: 'respond', text: request.account };
    }
    if (characterQuestion.test(prompt.text)) return { kind: 'respond', text: request.character };
    return null;
  }
  const labels = prompt.labels.map((label) => label.trim().toLowerCase());
  const press = (index: number): LoginAnswer => ({ kind: 'press', index });
  const logIn = labels.indexOf('log in');
  if (logIn >= 0) {
    const passkeyLogin = labels.indexOf('passkey login');
    return press(request.passkey === true && passkeyLogin >= 0 ? passkeyLogin : logIn);
  }
  const loadChar = labels.indexOf('load char');
  if (loadChar >= 0) return press(loadChar);
  if (prompt.screen.toLowerCase().includes(characterListScreen)) {
    const name = request.character.toLowerCase();
    // The character's whole name wins over a shorter name that merely begins it.
    const exact = labels.findIndex((label) => label !== '' && label === name);
    if (exact >= 0) return press(exact);
    const start = labels.findIndex(
      (label) => label !== '' && name.startsWith(label) && label.length >= Math.min(name.length, shortestNameStart),
    );
    if (start >= 0) return press(start);
    const other = labels.indexOf('other');
    if (other >= 0) return press(other);
  }
  return null;
}
