// Lines padded with long runs of blanks: every tag reads as it does without them, and reading
// stays linear. A quadratic pattern spends many seconds on one of these lines (a run of blanks
// followed by more text is its worst case), which runs past the test's timeout.
import { describe, expect, it } from 'vitest';
import { parseMentionLine, parseReactLine } from '../features/chat/chatTags';
import { parseDeedLine, parseDeedsEndLine } from '../features/deeds/deedLines';
import { parseSignLine } from '../features/maps/signLines';
import { parseRavenCapsLine, parseRavenLine, parseRavenResultLine } from '../features/ravens/ravenLines';
import { parseResumeLine } from '../session/resumeMachine';
import { parseSigninLine } from '../session/signinKeys';
import { featureLineHooks } from './lineRouter';
import { dispatchHarness, packet } from './testing/dispatchHarness';

const blanks = ' '.repeat(200_000);
const key = 'c0'.repeat(32);

describe('tag lines with 200,000 blanks inside and after their text', () => {
  it.each<{ name: string; read: () => unknown; expected: unknown }>([
    {
      name: 'reaction',
      read: () => parseReactLine(`MORVENDEL_REACT:k1:smile:Bob${blanks}the Bold${blanks}`),
      expected: { key: 'k1', code: 'smile', name: `Bob${blanks}the Bold` },
    },
    { name: 'mention', read: () => parseMentionLine(`MORVENDEL_MENTION:Ann:12:hello${blanks}there${blanks}`), expected: 'Ann' },
    {
      name: 'deed',
      read: () => parseDeedLine(`MORVENDEL_DEED:7:2:5:40:100:Wolf${blanks}slayer${blanks}`),
      expected: { num: '7', tier: 2, maxTier: 5, progress: 40, next: 100, name: `Wolf${blanks}slayer` },
    },
    {
      name: 'end of the deeds',
      read: () => parseDeedsEndLine(`MORVENDEL_DEEDS_END:1:2:3:Wolf${blanks}slayer${blanks}`),
      expected: { bonus: { xp: 1, gold: 2, gear: 3 }, wearing: `Wolf${blanks}slayer` },
    },
    {
      name: 'signpost',
      read: () => parseSignLine(`MORVENDEL_SIGN:4:-3:8:Ann:Beware${blanks}the ford${blanks}`),
      expected: { id: '4', x: -3, y: 8, author: 'Ann', text: `Beware${blanks}the ford` },
    },
    {
      name: 'raven',
      read: () => parseRavenLine(`MORVENDEL_RAVEN:9:1700:1:Ann:Meet${blanks}at dawn${blanks}`),
      expected: { id: '9', time: 1700, isNew: true, from: 'Ann', text: `Meet${blanks}at dawn` },
    },
    { name: 'raven result', read: () => parseRavenResultLine(`MORVENDEL_RAVEN_RESULT:Sent${blanks}!${blanks}`), expected: `Sent${blanks}!` },
    { name: 'raven capabilities', read: () => parseRavenCapsLine(`MORVENDEL_RAVEN_CAPS:delete${blanks},sent${blanks}`), expected: `delete${blanks},sent` },
    {
      name: 'sign-in key with an account whose name is refused',
      read: () => parseSigninLine(`MORVENDEL_SIGNIN_KEY:${key}:Ann${blanks}x${blanks}`),
      expected: { kind: 'ignore' },
    },
    {
      name: 'sign-in key with an account, blanks after it',
      read: () => parseSigninLine(`MORVENDEL_SIGNIN_KEY:${key}:Ann${blanks}`),
      expected: { kind: 'key', key, account: 'Ann' },
    },
    { name: 'forget', read: () => parseSigninLine(`MORVENDEL_SIGNIN_FORGET:Ann${blanks}x${blanks}`), expected: { kind: 'ignore' } },
    { name: 'forget all', read: () => parseSigninLine(`MORVENDEL_SIGNIN_FORGET${blanks}`), expected: { kind: 'forget' } },
    { name: 'switch', read: () => parseSigninLine(`MORVENDEL_SIGNIN_SWITCH:Ann${blanks}`), expected: { kind: 'switch', account: 'Ann' } },
    { name: 'carriage returns after a failure', read: () => parseSigninLine(`MORVENDEL_SIGNIN_FAILED${'\r'.repeat(200_000)}`), expected: { kind: 'failed' } },
    { name: 'resume pass', read: () => parseResumeLine(`MORVENDEL_RESUME:${key}${blanks}x`), expected: { kind: 'ignore' } },
  ])('$name', ({ read, expected }) => {
    expect(read()).toEqual(expected);
  });
});

describe('every tag through the packet dispatch, padded with 200,000 blanks', () => {
  const tags = [
    'MORVENDEL_AWAY:', 'MORVENDEL_AWAY_SIGNED_OUT', 'MORVENDEL_BANNERS:', 'MORVENDEL_CARD|', 'MORVENDEL_CLIENT:',
    'MORVENDEL_DEED:1:1:1:1:1:', 'MORVENDEL_DEEDS_END:1:1:1:', 'MORVENDEL_DEEDS_NOTE:', 'MORVENDEL_ENCOUNTER:',
    'MORVENDEL_FX:', 'MORVENDEL_GOAL:', 'MORVENDEL_ISLE:1,1,1,1,1', 'MORVENDEL_MENTION:Ann:1:', 'MORVENDEL_MFA_SETUP:',
    'MORVENDEL_OPEN:', `MORVENDEL_PASSKEY:login:${key}`, 'MORVENDEL_PUSHTOKEN:', 'MORVENDEL_RAVEN:1:1:1:Ann:',
    'MORVENDEL_RAVENS:1', 'MORVENDEL_RAVEN_CAPS:', 'MORVENDEL_RAVEN_END', 'MORVENDEL_RAVEN_RESULT:', 'MORVENDEL_RAVEN_SENT:',
    'MORVENDEL_RAVEN_SENT_END', 'MORVENDEL_REACT:k:smile:', 'MORVENDEL_REALM:', 'MORVENDEL_REALMS:staff', 'MORVENDEL_RIDDLE:1',
    'MORVENDEL_SIGN:1:1:1:Ann:', 'MORVENDEL_SIGN_REMOVE:1', 'MORVENDEL_SMOKE:a:1:1:1:1', 'MORVENDEL_TITLES:', 'MORVENDEL_WEATHER:',
    '(1) - Ann:', '[Staff] Ann:',
  ];
  // The page's own parsers; the resume and sign-in lines are read by their parsers above.
  const { resumeLine: _resume, signinLine: _signin, ...parsers } = featureLineHooks;

  it.each(tags)('%s', (tag) => {
    const harness = dispatchHarness({ router: parsers });
    const line = `${tag}a${blanks}b`;
    harness.feed(packet(11, line), packet(27, line), packet(30, line), packet(11, 'after'));
    // The stream went on past the padded lines.
    expect(harness.store.getState().messages.at(-1)).toBe('after');
  });
});
