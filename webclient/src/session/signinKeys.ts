// Kept accounts as plain data: the sign-in lines of the server, the Sign-in keys document the
// shell keeps for each realm, the order of the accounts, the plan for a start or a switch, and
// the list after a received key.

/** One kept account: its name (empty for the unnamed account), its key and when it was last received. */
export interface KeptAccount {
  readonly name: string;
  readonly key: string;
  /** Milliseconds since the Unix epoch; 0 when unknown. */
  readonly used: number;
}

export type AccountList = readonly KeptAccount[];

/** How many accounts a realm keeps. */
export const maxKeptAccounts = 5;

const signinKeyPattern = /^[0-9a-f]{64}$/;

/** Exactly 64 characters `0`-`9`, `a`-`f`. */
export function isSigninKey(value: unknown): value is string {
  return typeof value === 'string' && signinKeyPattern.test(value);
}

/**
 * 1 to 63 characters that the shell keeps (`shellKeepsName`): none below U+0020, none from U+007F
 * to U+009F, and no lone surrogate. Characters are counted as the shell counts them (code points,
 * not UTF-16 units). A name the client took but the shell refused would be kept until the next
 * start and then be gone without a word, so the client takes only what the shell keeps.
 */
export function isAccountName(value: unknown): value is string {
  return typeof value === 'string' && value !== '' && shellKeepsName(value);
}

/** Account names are unique without regard to letter case. */
export const sameAccountName = (a: string, b: string): boolean => a.toLowerCase() === b.toLowerCase();

/** What a sign-in line of the server asks for. */
export type SigninLine =
  | { readonly kind: 'key'; readonly key: string; readonly account?: string }
  | { readonly kind: 'failed' }
  | { readonly kind: 'forget'; readonly account?: string }
  | { readonly kind: 'switch'; readonly account: string }
  | { readonly kind: 'ignore' };

const signinTag = 'MORVENDEL_SIGNIN';
// Read from the line with its trailing white space already cut, so that nothing backtracks over it.
const keyLine = /^MORVENDEL_SIGNIN_KEY:([0-9a-f]{64})(?::([^]*))?$/;
const failedLine = /^MORVENDEL_SIGNIN_FAILED$/;
const forgetAllLine = /^MORVENDEL_SIGNIN_FORGET$/;
const forgetLine = /^MORVENDEL_SIGNIN_FORGET:([^]*)$/;
const switchLine = /^MORVENDEL_SIGNIN_SWITCH:([^]*)$/;
const ignored: SigninLine = { kind: 'ignore' };

/** Nothing for a line that is no sign-in line; otherwise what it asks for. */
export function parseSigninLine(line: string): SigninLine | undefined {
  if (!line.startsWith(signinTag)) return undefined;
  const text = line.trimEnd();
  const key = keyLine.exec(text);
  if (key) {
    const account = key[2];
    if (account === undefined) return { kind: 'key', key: key[1] as string };
    return isAccountName(account) ? { kind: 'key', key: key[1] as string, account } : ignored;
  }
  if (failedLine.test(text)) return { kind: 'failed' };
  if (forgetAllLine.test(text)) return { kind: 'forget' };
  const forget = forgetLine.exec(text);
  if (forget) return isAccountName(forget[1]) ? { kind: 'forget', account: forget[1] } : ignored;
  const switched = switchLine.exec(text);
  if (switched) return isAccountName(switched[1]) ? { kind: 'switch', account: switched[1] } : ignored;
  return ignored;
}

/** A new list, most recently used first; accounts used at the same time keep their order. */
export function sortAccountsByUse(list: AccountList): KeptAccount[] {
  return [...list].sort((a, b) => b.used - a.used);
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** The accounts a document holds (as text or already parsed); anything unusable gives none. */
export function parseAccountsDoc(doc: unknown): KeptAccount[] {
  let value = doc;
  if (typeof doc === 'string') {
    try {
      value = JSON.parse(doc) as unknown;
    } catch {
      return [];
    }
  }
  if (!isRecord(value) || value.v !== 2 || !Array.isArray(value.accounts)) return [];
  const accepted: KeptAccount[] = [];
  for (const entry of value.accounts as unknown[]) {
    if (!isRecord(entry)) continue;
    const { name, key, used } = entry;
    if (!isSigninKey(key) || typeof name !== 'string' || (name !== '' && !isAccountName(name))) continue;
    if (accepted.some((kept) => sameAccountName(kept.name, name))) continue;
    accepted.push({ name, key, used: typeof used === 'number' && Number.isFinite(used) ? used : 0 });
  }
  return sortAccountsByUse(accepted).slice(0, maxKeptAccounts);
}

/** The document text of a list: compact, most recent first, at most five accounts. */
export function serializeAccountsDoc(list: AccountList): string {
  const accounts = sortAccountsByUse(list)
    .slice(0, maxKeptAccounts)
    .map(({ name, key, used }) => ({ name, key, used }));
  return JSON.stringify({ v: 2, accounts });
}

/** Why the account list is asked for: a start of the page, or a switch the server asked for. */
export type SigninReason = 'open' | 'switch';

export type SigninPlan =
  | { readonly kind: 'signin' }
  | { readonly kind: 'key'; readonly name: string }
  | { readonly kind: 'pick'; readonly accounts: readonly string[] };

/** Whom to sign in as: without a key, with the one kept account, or as the player picks. */
export function planSignin(list: AccountList, reason: SigninReason, leaving?: string | null): SigninPlan {
  const sorted = sortAccountsByUse(list);
  if (reason === 'switch') {
    const candidates = sorted
      .filter((account) => account.name !== '' && !(leaving != null && sameAccountName(account.name, leaving)))
      .map((account) => account.name);
    return candidates.length > 0 ? { kind: 'pick', accounts: candidates } : { kind: 'signin' };
  }
  const [only] = sorted;
  if (only === undefined) return { kind: 'signin' };
  if (sorted.length === 1) return { kind: 'key', name: only.name };
  return { kind: 'pick', accounts: sorted.map((account) => account.name) };
}

/**
 * The list after a received key. `account` is the name the line gave, if any; `usedName` the
 * account whose key this sign-in sent (the empty text for the unnamed one), or null.
 */
export function storeSigninKey(
  list: AccountList,
  key: string,
  account: string | undefined,
  usedName: string | null,
  now: number,
): KeptAccount[] {
  if (account !== undefined) {
    const rest = list.filter(
      (kept) => !sameAccountName(kept.name, account) && !(usedName === '' && kept.name === ''),
    );
    return sortAccountsByUse([{ name: account, key, used: now }, ...rest]).slice(0, maxKeptAccounts);
  }
  if (usedName !== null && list.some((kept) => sameAccountName(kept.name, usedName))) {
    return sortAccountsByUse(
      list.map((kept) => (sameAccountName(kept.name, usedName) ? { name: kept.name, key, used: now } : kept)),
    );
  }
  return [{ name: '', key, used: now }];
}

/** The most bytes of a document that the shell keeps. */
export const shellDocumentLimit = 1200;

/**
 * Whether the shell keeps a name: at most 63 characters, none below U+0020 and none from
 * U+007F to U+009F; the text must also be whole Unicode (no lone surrogate) to reach it.
 */
export function shellKeepsName(name: string): boolean {
  let characters = 0;
  // A string iterates by code points, so a surrogate met here stands alone.
  for (const character of name) {
    const code = character.codePointAt(0) ?? 0;
    if (code < 0x20 || (code >= 0x7f && code <= 0x9f) || (code >= 0xd800 && code <= 0xdfff)) return false;
    characters += 1;
  }
  return characters <= 63;
}

const utf8 = new TextEncoder();
const documentBytes = (list: AccountList): number => utf8.encode(serializeAccountsDoc(list)).length;

/**
 * The accounts of `list` that a document the shell accepts can hold: an account whose name
 * the shell refuses is left out, and so is one that would take the document past the shell's
 * length; the more recently used accounts go first, so an older one gives way.
 */
export function storableAccounts(list: AccountList): KeptAccount[] {
  const kept: KeptAccount[] = [];
  for (const account of sortAccountsByUse(list).slice(0, maxKeptAccounts)) {
    if (!shellKeepsName(account.name) || !isSigninKey(account.key) || !Number.isFinite(account.used)) continue;
    if (documentBytes([...kept, account]) > shellDocumentLimit) continue;
    kept.push(account);
  }
  return kept;
}
