import { describe, expect, it } from 'vitest';
import { parseRealmGoal } from '../features/clock/clockLines';
import { wearTitle } from '../features/deeds/deedsRequests';
import { createRavenSender } from '../features/ravens/ravenSenders';
import { RAVENS_TAB } from '../features/ravens/ravensSlice';
import { parseSentRaven } from '../features/ravens/sentRaven';
import type { ClientState } from '../store/clientStore';
import type { StoreAction } from '../store/storeAction';
import { dispatchHarness, packet } from './testing/dispatchHarness';
import { readDecimalNumber, readSignedWholeNumber, readWholeNumber } from './wireNumbers';
import { unreadableChannel } from '../features/chat/chatText';

const hundreds = '9'.repeat(400);
/** The first whole number past those held exactly, and one that reads as its neighbour. */
const pastSafe = '9007199254740993';

describe('numbers as the realm writes them', () => {
  it.each<[string, string, number | undefined, number | undefined, number | undefined]>([
    // text, whole, signed whole, decimal
    ['digits', '42', 42, 42, 42],
    ['blanks around', ' 7\t', 7, 7, 7],
    ['leading zeros', '007', 7, 7, 7],
    ['a sign', '-3', undefined, -3, -3],
    ['a fraction and an exponent', '1.5e2', undefined, undefined, 150],
    ['a fraction without digits after the point', '2.', undefined, undefined, 2],
    ['the largest whole number held exactly', '9007199254740991', 9007199254740991, 9007199254740991, 9007199254740991],
    ['one past it', '9007199254740992', undefined, undefined, undefined],
    ['hundreds of digits', hundreds, undefined, undefined, undefined],
    ['an exponent past it', '1e300', undefined, undefined, undefined],
    ['empty', '', undefined, undefined, undefined],
    ['hexadecimal', '0x10', undefined, undefined, undefined],
    ['text after the digits', '12abc', undefined, undefined, undefined],
    ['Infinity written out', 'Infinity', undefined, undefined, undefined],
  ])('%s', (_name, text, whole, signed, decimal) => {
    expect([readWholeNumber(text), readSignedWholeNumber(text), readDecimalNumber(text)]).toEqual([whole, signed, decimal]);
  });
});

/** Every endless number in a value, with where it lies (not-a-number is how a field says "none"). */
function endlessNumbers(value: unknown, path = 'state'): string[] {
  if (typeof value === 'number') return value === Infinity || value === -Infinity ? [`${path} = ${value}`] : [];
  if (value instanceof Map) return [...value].flatMap(([key, item]) => endlessNumbers(item, `${path}.${String(key)}`));
  if (typeof value === 'object' && value !== null) {
    return Object.entries(value).flatMap(([key, item]) => endlessNumbers(item, `${path}.${key}`));
  }
  return [];
}

describe('runs of hundreds of digits in the realm\'s lines', () => {
  const n = hundreds;
  const tagLines = [
    `MORVENDEL_RAVENS:${n}`,
    'MORVENDEL_RAVEN_CAPS:delete sent',
    `MORVENDEL_RAVEN:${n}:${n}:1:Ann:hi`,
    'MORVENDEL_RAVEN_END',
    `MORVENDEL_RAVEN_SENT:${n}:${n}:Ann:hi:${n}`,
    'MORVENDEL_RAVEN_SENT_END',
    `MORVENDEL_SIGN:${n}:${n}:-${n}:Ann:a sign`,
    `MORVENDEL_DEED:${n}:${n}:${n}:${n}:${n}:Wolf slayer`,
    `MORVENDEL_DEEDS_END:${n}:${n}:${n}:Wolf slayer`,
    `MORVENDEL_GOAL:${n}:${n}:${n}:${n}:Ann=${n}`,
    `MORVENDEL_ISLE:${n},${n},${n},${n},${n}`,
    `MORVENDEL_ENCOUNTER:fragment:${n}:${n}:${n}:${n}:a hint`,
    `MORVENDEL_CARD|fight|fight|A wolf`,
    `MORVENDEL_CARD_END|gLevel ${n}!|${n}~${n}`,
    `MORVENDEL_BJ|10h|7c|${n}|${n}|${n}|${n}|play||${n}|`,
    `MORVENDEL_FORGE|Sword~${n}~${n}`,
    `MORVENDEL_SMOKE:ring:${n}:${n}:${n}:${n}`,
  ];

  it('never read as endless numbers in the store', () => {
    const harness = dispatchHarness();
    harness.feed(packet(11, 'MORVENDEL_RAVENS:0'), packet(11, 'x'));
    harness.store.dispatch({ type: 'RAVENS_OPEN' });
    harness.store.dispatch({ type: 'DEEDS_OPEN' });
    for (const line of tagLines) harness.feed(packet(11, line));
    harness.feed(packet(11, `MORVENDEL_RIDDLE:${n}`));
    harness.feed(packet(30, `(${n}) - Bob: hello`));
    harness.feed(packet(42, '10', '20', n));
    expect(endlessNumbers(harness.store.getState())).toEqual([]);
    // A channel too large to read still leaves the line, as nobody's own channel.
    const chat = harness.store.getState().chat.messages.at(-1);
    expect(chat).toMatchObject({ name: 'Bob', text: 'hello', channel: unreadableChannel });
  });
});

/** A store fed through the real router, with the ravens and the ledger open. */
function tagHarness() {
  const harness = dispatchHarness({ router: { parseSentRaven, parseRealmGoal } });
  harness.store.dispatch({ type: 'RAVENS_OPEN' });
  harness.store.dispatch({ type: 'DEEDS_OPEN' });
  return {
    harness,
    feed: (...lines: string[]) => harness.feed(...lines.map((line) => packet(11, line))),
    state: () => harness.store.getState(),
    /** Story lines that show a tag as text. */
    tagsInStory: () => harness.store.getState().messages.filter((entry) => JSON.stringify(entry).includes('MORVENDEL_')),
  };
}

interface TagCase {
  readonly name: string;
  /** Actions before the lines, for lists that a tab opens. */
  readonly before?: readonly StoreAction[];
  readonly lines: readonly string[];
  readonly read: (state: ClientState) => unknown;
  readonly expected: unknown;
}

// Each family: ids written with leading zeros name the same thing as without them, and a line of
// the tag's form whose id or count cannot be held exactly is dropped: it changes nothing and
// never reaches the story as text.
const families: Record<string, readonly TagCase[]> = {
  signposts: [
    {
      name: '"007" and "7" name one signpost',
      lines: ['MORVENDEL_SIGN:007:1:1:Ann:first', 'MORVENDEL_SIGN:8:2:2:Bob:other', 'MORVENDEL_SIGN:7:3:3:Ann:moved'],
      read: ({ signposts }) => signposts.map((sign) => [sign.id, sign.text]),
      expected: [[8, 'other'], [7, 'moved']],
    },
    {
      name: 'a removal names the id as a number',
      lines: ['MORVENDEL_SIGN:7:1:1:Ann:first', 'MORVENDEL_SIGN_REMOVE:0007'],
      read: ({ signposts }) => signposts,
      expected: [],
    },
    {
      name: 'an id past the exact numbers drops the signpost',
      lines: [`MORVENDEL_SIGN:${pastSafe}:1:1:Ann:far`, `MORVENDEL_SIGN:${hundreds}:1:1:Ann:farther`],
      read: ({ signposts }) => signposts,
      expected: [],
    },
    {
      name: 'a removal past the exact numbers removes nothing',
      lines: ['MORVENDEL_SIGN:9007199254740992:1:1:Ann:kept', 'MORVENDEL_SIGN:9007199254740991:1:1:Ann:last', `MORVENDEL_SIGN_REMOVE:${pastSafe}`],
      read: ({ signposts }) => signposts.map((sign) => sign.id),
      expected: [9007199254740991],
    },
    {
      name: 'a place too far to hold drops the signpost',
      lines: [`MORVENDEL_SIGN:1:-${pastSafe}:1:Ann:far`],
      read: ({ signposts }) => signposts,
      expected: [],
    },
  ],
  deeds: [
    {
      name: '"007" reads as deed 7',
      lines: ['MORVENDEL_DEED:007:1:3:5:10:Wolf slayer', 'MORVENDEL_DEEDS_END:1:2:3:Wolf slayer'],
      read: ({ deeds }) => [deeds.cards.map((card) => card.num), deeds.bonus],
      expected: [[7], { xp: 1, gold: 2, gear: 3 }],
    },
    {
      name: 'a deed number or a count past the exact numbers drops the deed',
      lines: [
        `MORVENDEL_DEED:${pastSafe}:1:3:5:10:Far`,
        `MORVENDEL_DEED:1:1:3:${hundreds}:10:Endless`,
        'MORVENDEL_DEED:2:1:3:5:10:Kept',
        'MORVENDEL_DEEDS_END:0:0:0:',
      ],
      read: ({ deeds }) => deeds.cards.map((card) => card.name),
      expected: ['Kept'],
    },
    {
      name: 'an end line with a bonus too large is dropped: the ledger has not ended',
      lines: ['MORVENDEL_DEED:2:1:3:5:10:Kept', `MORVENDEL_DEEDS_END:${pastSafe}:0:0:`],
      read: ({ deeds }) => [deeds.loaded, deeds.cards.length],
      expected: [false, 0],
    },
  ],
  ravens: [
    {
      name: '"007" and "7" name one raven: putting away 7 takes it',
      lines: ['MORVENDEL_RAVEN:007:1700:1:Ann:first', 'MORVENDEL_RAVEN:8:1700:0:Bob:second', 'MORVENDEL_RAVEN_END'],
      read: ({ ravens }) => ravens.list.map((raven) => raven.id),
      expected: [7, 8],
    },
    {
      name: 'an inbox id or time past the exact numbers drops the raven',
      lines: [`MORVENDEL_RAVEN:${pastSafe}:1700:1:Ann:far`, `MORVENDEL_RAVEN:1:${hundreds}:1:Ann:late`, 'MORVENDEL_RAVEN:2:1700:1:Ann:kept', 'MORVENDEL_RAVEN_END'],
      read: ({ ravens }) => ravens.list.map((raven) => raven.text),
      expected: ['kept'],
    },
    {
      name: 'a sent id, time or read time past the exact numbers drops the raven; "0012" is 12',
      before: [{ type: RAVENS_TAB, tab: 'sent' }],
      lines: [
        `MORVENDEL_RAVEN_SENT:${pastSafe}:1700:Bob:far:0`,
        `MORVENDEL_RAVEN_SENT:1:${pastSafe}:Bob:late:0`,
        `MORVENDEL_RAVEN_SENT:2:1700:Bob:unread for ever:${hundreds}`,
        'MORVENDEL_RAVEN_SENT:0012:1700:Bob:kept:0',
        'MORVENDEL_RAVEN_SENT_END',
      ],
      read: ({ ravens }) => ravens.sent.map((raven) => [raven.id, raven.text]),
      expected: [[12, 'kept']],
    },
    {
      name: 'an unread count too large is dropped',
      lines: ['MORVENDEL_RAVENS:4', `MORVENDEL_RAVENS:${pastSafe}`],
      read: ({ ravens }) => ravens.unread,
      expected: 4,
    },
  ],
  'other counts': [
    {
      name: 'isle goods too large to hold',
      lines: ['MORVENDEL_ISLE:1,2,3,4,5', `MORVENDEL_ISLE:1,2,3,4,${pastSafe}`],
      read: ({ character }) => character,
      expected: { mithril: 1, lembas: 2, athelas: 3, phial: 4, coats: 5 },
    },
    {
      name: 'a riddle or smoke ring too large to hold',
      lines: [`MORVENDEL_RIDDLE:${pastSafe}`, `MORVENDEL_SMOKE:ring:1:3:${hundreds}:900`],
      read: ({ dialog }) => [dialog.riddle, dialog.smoke],
      expected: [undefined, undefined],
    },
    {
      name: 'a weekly goal too large to hold',
      lines: ['MORVENDEL_GOAL:1:2:3:4:', `MORVENDEL_GOAL:${pastSafe}:2:3:4:`],
      read: ({ realmGoal }) => realmGoal.progress,
      expected: 1,
    },
  ],
};

describe.each(Object.entries(families))('numbers in the %s tags', (_family, cases) => {
  it.each(cases)('$name', ({ before = [], lines, read, expected }) => {
    const tags = tagHarness();
    for (const action of before) tags.harness.store.dispatch(action);
    tags.feed(...lines);
    expect(read(tags.state())).toEqual(expected);
    expect(tags.tagsInStory()).toEqual([]);
  });
});

describe('ids sent back to the realm', () => {
  it('name the number, whatever zeros the realm wrote before it', () => {
    const tags = tagHarness();
    tags.feed('MORVENDEL_DEED:007:1:3:5:10:Wolf slayer', 'MORVENDEL_DEEDS_END:0:0:0:', 'MORVENDEL_RAVEN:007:1700:1:Ann:hi', 'MORVENDEL_RAVEN_END');
    const sent: string[] = [];
    const [card] = tags.state().deeds.cards;
    wearTitle(card?.num, { sendChat: (text) => void sent.push(text), setTimer: () => {} });
    const ravens = createRavenSender({ dispatch: tags.harness.store.dispatch, sendChat: (text) => void sent.push(text), sendChatNow: () => true });
    const [raven] = tags.state().ravens.list;
    ravens.removeRaven(raven?.id ?? -1, false);
    expect(sent).toEqual(['/title 7', '/ravens delete-id 7']);
    expect(tags.state().ravens.list).toEqual([]);
  });
});
