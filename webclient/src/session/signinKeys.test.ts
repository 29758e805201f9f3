import { describe, expect, it } from 'vitest';
import {
  isAccountName,
  type KeptAccount,
  parseAccountsDoc,
  parseSigninLine,
  planSignin,
  serializeAccountsDoc,
  shellDocumentLimit,
  shellKeepsName,
  sortAccountsByUse,
  storableAccounts,
  storeSigninKey,
} from './signinKeys';
import displayNameCases from './displayNames.cases.json';

const key = (digit: string): string => digit.repeat(64);
const k1 = key('1');
const k2 = key('2');
const kNew = key('e');
const account = (name: string, used: number, digit = '1'): KeptAccount => ({ name, key: key(digit), used });
const names = (list: readonly KeptAccount[]): string[] => list.map((entry) => entry.name);

describe('sign-in lines', () => {
  it.each([
    ['a story line', 'You see a door.', undefined],
    ['a key for the account in use', `MORVENDEL_SIGNIN_KEY:${k1}`, { kind: 'key', key: k1 }],
    ['a key with trailing blanks and a line end', `MORVENDEL_SIGNIN_KEY:${k1}  \r\n`, { kind: 'key', key: k1 }],
    ['a key for a named account', `MORVENDEL_SIGNIN_KEY:${k1}:Wren`, { kind: 'key', key: k1, account: 'Wren' }],
    ['a name that holds colons, trailing blanks cut', `MORVENDEL_SIGNIN_KEY:${k1}:a:b c \t`, { kind: 'key', key: k1, account: 'a:b c' }],
    ['a name with a leading blank keeps it', `MORVENDEL_SIGNIN_KEY:${k1}: Wren`, { kind: 'key', key: k1, account: ' Wren' }],
    ['an empty name', `MORVENDEL_SIGNIN_KEY:${k1}:`, { kind: 'ignore' }],
    ['a name of 64 characters', `MORVENDEL_SIGNIN_KEY:${k1}:${'n'.repeat(64)}`, { kind: 'ignore' }],
    ['a name with a control character', `MORVENDEL_SIGNIN_KEY:${k1}:a\u0007b`, { kind: 'ignore' }],
    // The shell would not keep these names: the key would be gone at the next start.
    ['a name with a C1 control', `MORVENDEL_SIGNIN_KEY:${k1}:a\u0085b`, { kind: 'ignore' }],
    ['a name with a lone surrogate', `MORVENDEL_SIGNIN_KEY:${k1}:a\ud800b`, { kind: 'ignore' }],
    ['forget a name with a C1 control', 'MORVENDEL_SIGNIN_FORGET:a\u009fb', { kind: 'ignore' }],
    ['a key in capitals', `MORVENDEL_SIGNIN_KEY:${k1.toUpperCase().replace(/1/g, 'A')}`, { kind: 'ignore' }],
    ['a key of 63 digits', `MORVENDEL_SIGNIN_KEY:${k1.slice(1)}`, { kind: 'ignore' }],
    ['a key of 65 digits', `MORVENDEL_SIGNIN_KEY:${k1}1`, { kind: 'ignore' }],
    ['a refused key', 'MORVENDEL_SIGNIN_FAILED ', { kind: 'failed' }],
    ['forget everything', 'MORVENDEL_SIGNIN_FORGET\n', { kind: 'forget' }],
    ['forget one', 'MORVENDEL_SIGNIN_FORGET:Wren', { kind: 'forget', account: 'Wren' }],
    ['forget with an empty name', 'MORVENDEL_SIGNIN_FORGET:', { kind: 'ignore' }],
    ['a switch', 'MORVENDEL_SIGNIN_SWITCH:Wren ', { kind: 'switch', account: 'Wren' }],
    ['a switch with an empty name', 'MORVENDEL_SIGNIN_SWITCH:', { kind: 'ignore' }],
    ['a switch with a name of 64 characters', `MORVENDEL_SIGNIN_SWITCH:${'x'.repeat(64)}`, { kind: 'ignore' }],
    ['the handshake line echoed back', `MORVENDEL_SIGNIN_WITH:${k1}`, { kind: 'ignore' }],
    ['an unknown sign-in tag', 'MORVENDEL_SIGNINX', { kind: 'ignore' }],
  ])('%s', (_case, line, expected) => {
    expect(parseSigninLine(line)).toEqual(expected);
  });

  it.each([
    ['one character', 'a', true],
    ['63 characters', 'x'.repeat(63), true],
    ['64 characters', 'x'.repeat(64), false],
    ['the empty text', '', false],
    ['U+001F', 'a\u001fb', false],
    ['U+007F', 'a\u007fb', false],
    ['not a text', 42, false],
  ])('an account name of %s: %s', (_case, value, expected) => {
    expect(isAccountName(value)).toBe(expected);
  });
});

// The same table runs through the shell's rule in its own tests: both sides count alike. A name
// that JSON text cannot carry to every reader (a lone surrogate) is given as its UTF-16 units.
const caseName = (entry: { readonly name?: string; readonly units?: readonly number[] }): string =>
  entry.units ? String.fromCharCode(...entry.units) : (entry.name ?? '');

describe('names, as the shell and the client count them', () => {
  it.each(displayNameCases)('$what', (entry) => {
    const name = caseName(entry);
    expect(shellKeepsName(name)).toBe(entry.displayName);
    expect(isAccountName(name)).toBe(entry.accountName);
  });
});

describe('the Sign-in keys document', () => {
  const doc = (accounts: unknown[], v: unknown = 2): string => JSON.stringify({ v, accounts });

  it.each([
    ['not JSON', '{"v":2,', []],
    ['null', null, []],
    ['v written 2.0 passes', `{"v":2.0,"accounts":[{"name":"A","key":"${k1}","used":5}]}`, ['A']],
    ['v the text "2"', doc([account('A', 1)], '2'), []],
    ['accounts not a list', '{"v":2,"accounts":{}}', []],
    ['an already parsed value', { v: 2, accounts: [account('A', 1)] }, ['A']],
    ['null and unusable entries skipped', doc([null, 7, { name: 'B', key: 'short', used: 1 }, { name: 5, key: k1 }, account('C', 1)]), ['C']],
    ['names equal but for case: the first wins', doc([account('wren', 1), account('Wren', 9), account('Ash', 5)]), ['Ash', 'wren']],
    ['an unnamed account is kept', doc([account('', 3), account('A', 4)]), ['A', '']],
    ['a second unnamed account is dropped', doc([account('', 3), account('', 4, '2')]), ['']],
    ['a name the client refuses', doc([account('x'.repeat(64), 1), account('A', 0)]), ['A']],
  ])('%s', (_case, input, expected) => {
    expect(names(parseAccountsDoc(input))).toEqual(expected);
  });

  it('keeps the five most recently used of seven, most recent first; a missing or odd `used` counts as 0', () => {
    const entries = [
      account('a', 10),
      { name: 'b', key: k1 },
      account('c', 70),
      account('d', 30),
      { name: 'e', key: k1, used: 'soon' },
      account('f', 50),
      account('g', 60),
    ];
    const list = parseAccountsDoc(doc(entries));
    expect(list.map((entry) => [entry.name, entry.used])).toEqual([
      ['c', 70],
      ['g', 60],
      ['f', 50],
      ['d', 30],
      ['a', 10],
    ]);
  });

  it('sorts stably: accounts used at the same time keep their order', () => {
    const list = [account('a', 1), account('b', 5), account('c', 1), account('d', 5)];
    expect(names(sortAccountsByUse(list))).toEqual(['b', 'd', 'a', 'c']);
    expect(names(list)).toEqual(['a', 'b', 'c', 'd']);
  });

  it('writes compact JSON with v first and the members of each entry in order, cut to five', () => {
    const list = [account('old', 1), account('new', 9, '2'), ...['c', 'd', 'e', 'f'].map((name, i) => account(name, 2 + i))];
    const text = serializeAccountsDoc(list);
    expect(text.startsWith(`{"v":2,"accounts":[{"name":"new","key":"${k2}","used":9},`)).toBe(true);
    expect(text).not.toContain('old');
    expect(text).not.toMatch(/\s/);
    expect(parseAccountsDoc(text)).toHaveLength(5);
  });
});

describe('the sign-in plan', () => {
  const two = [account('Ash', 1), account('Wren', 9)];
  it.each([
    ['no account at start', [], 'open', undefined, { kind: 'signin' }],
    ['one named account at start', [account('Wren', 1)], 'open', undefined, { kind: 'key', name: 'Wren' }],
    ['the unnamed account alone at start', [account('', 1)], 'open', undefined, { kind: 'key', name: '' }],
    ['two accounts at start, most recent first', two, 'open', undefined, { kind: 'pick', accounts: ['Wren', 'Ash'] }],
    ['a switch offers the others, even one', two, 'switch', 'wren', { kind: 'pick', accounts: ['Ash'] }],
    ['a switch never offers the unnamed account', [account('', 5), account('Wren', 1)], 'switch', 'Wren', { kind: 'signin' }],
    ['a switch without the account left named', two, 'switch', null, { kind: 'pick', accounts: ['Wren', 'Ash'] }],
  ] as const)('%s', (_case, list, reason, leaving, expected) => {
    expect(planSignin(list, reason, leaving)).toEqual(expected);
  });
});

describe('merging a received key', () => {
  const now = 1_000;
  it.each([
    [
      'a named key goes in front and replaces the same name in other letter case',
      [account('Ash', 5), account('wren', 9)],
      'Wren',
      'Ash',
      [['Wren', kNew, now], ['Ash', k1, 5]],
    ],
    [
      'a named key after signing in with the unnamed key replaces the unnamed account',
      [account('', 5), account('Ash', 3)],
      'Wren',
      '',
      [['Wren', kNew, now], ['Ash', k1, 3]],
    ],
    [
      'a named key keeps the unnamed account when another key was used',
      [account('', 5), account('Ash', 3)],
      'Wren',
      'Ash',
      [['Wren', kNew, now], ['', k1, 5], ['Ash', k1, 3]],
    ],
    [
      'the least recently used falls away beyond five',
      ['a', 'b', 'c', 'd', 'e'].map((name, i) => account(name, 10 - i)),
      'f',
      null,
      [['f', kNew, now], ['a', k1, 10], ['b', k1, 9], ['c', k1, 8], ['d', k1, 7]],
    ],
    [
      'a nameless key refreshes the account in use and keeps its name as stored',
      [account('Wren', 9), account('Ash', 5)],
      undefined,
      'ash',
      [['Ash', kNew, now], ['Wren', k1, 9]],
    ],
    [
      'a nameless key after signing in without a key leaves only the unnamed account',
      [account('Wren', 9), account('Ash', 5)],
      undefined,
      null,
      [['', kNew, now]],
    ],
    [
      'a nameless key for an account no longer kept leaves only the unnamed account',
      [account('Wren', 9)],
      undefined,
      'Ash',
      [['', kNew, now]],
    ],
  ] as const)('%s', (_case, list, named, used, expected) => {
    const merged = storeSigninKey(list, kNew, named, used, now);
    expect(merged.map((entry) => [entry.name, entry.key, entry.used])).toEqual(expected);
  });
});

describe('what the shell keeps', () => {
  it.each([
    ['an ordinary name', 'Wren', true],
    ['the unnamed account', '', true],
    ['63 characters of four bytes each', '😀'.repeat(63), true],
    ['U+0085', 'a\u0085', false],
    ['U+009F', '\u009f', false],
    ['U+00A0', 'a\u00a0b', true],
    ['a lone surrogate', 'a\ud800', false],
    ['64 characters', 'x'.repeat(64), false],
  ])('a name of %s: %s', (_case, name, expected) => {
    expect(shellKeepsName(name)).toBe(expected);
  });

  it('leaves out only the account whose name the shell refuses', () => {
    const list = [account('Ash', 9), account('bad\u0085', 8), account('Wren', 7)];
    expect(names(storableAccounts(list))).toEqual(['Ash', 'Wren']);
  });

  // 63 characters of three bytes each and a 13-digit time make the longest entry, 294 bytes:
  // four of them fill a document to exactly the shell's 1,200 bytes.
  const longName = (last: string): string => '語'.repeat(62) + last;
  const epoch = 1_700_000_000_000;

  it('keeps the document within the shell length by leaving out the older accounts that do not fit', () => {
    const list = ['一', '二', '三', '四', '五'].map((last, i) => account(longName(last), epoch + 10 - i));
    expect(new TextEncoder().encode(serializeAccountsDoc(list)).length).toBeGreaterThan(shellDocumentLimit);
    const kept = storableAccounts(list);
    expect(new TextEncoder().encode(serializeAccountsDoc(kept)).length).toBe(shellDocumentLimit);
    expect(names(kept)).toEqual(names(list).slice(0, 4));
  });

  it('lets a shorter older account in where a longer one did not fit', () => {
    const list = [
      account(longName('一'), epoch + 9),
      account(longName('二'), epoch + 8),
      account(longName('三'), epoch + 7),
      // Two bytes more than the longest entry above: one too many.
      account(longName('四'), epoch + 6.5),
      account('Short', epoch + 5),
    ];
    expect(names(storableAccounts(list))).toEqual([...names(list).slice(0, 3), 'Short']);
  });
});
