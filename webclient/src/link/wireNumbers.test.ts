import { describe, expect, it } from 'vitest';
import { RAVEN_GONE } from '../features/ravens/ravensSlice';
import { deedPercent } from '../features/deeds/deedLogic';
import { SIGN_REMOVE } from '../features/maps/signpostsSlice';
import { dispatchHarness, packet } from './testing/dispatchHarness';
import { readDecimalNumber, readSignedWholeNumber, readWholeNumber } from './wireNumbers';

const hundreds = '9'.repeat(400);
/** Two ids that differ only in their last digit, far beyond the numbers held exactly. */
const longId = (last: string): string => `1${'0'.repeat(300)}${last}`;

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
    // A channel too large to read is no channel: the line keeps its prefix.
    const chat = harness.store.getState().chat.messages.at(-1);
    expect(chat).toMatchObject({ name: `(${n}) - Bob`, text: 'hello' });
    expect(chat?.channel).toBeUndefined();
  });

  it('keep ids apart, as text, so that putting one away leaves the other', () => {
    const harness = dispatchHarness();
    harness.store.dispatch({ type: 'RAVENS_OPEN' });
    harness.store.dispatch({ type: 'DEEDS_OPEN' });
    harness.feed(
      packet(11, `MORVENDEL_RAVEN:${longId('1')}:1700:1:Ann:first`),
      packet(11, `MORVENDEL_RAVEN:${longId('2')}:1700:1:Bob:second`),
      packet(11, 'MORVENDEL_RAVEN_END'),
      packet(11, `MORVENDEL_SIGN:${longId('1')}:1:1:Ann:first`),
      packet(11, `MORVENDEL_SIGN:${longId('2')}:2:2:Bob:second`),
      packet(11, `MORVENDEL_DEED:${longId('1')}:1:3:5:10:First`),
      packet(11, `MORVENDEL_DEED:${longId('2')}:1:3:5:10:Second`),
      packet(11, 'MORVENDEL_DEEDS_END:0:0:0:'),
    );
    harness.store.dispatch({ type: RAVEN_GONE, id: longId('1'), sent: false });
    harness.feed(packet(11, `MORVENDEL_SIGN_REMOVE:${longId('2')}`));
    const { ravens, signposts, deeds } = harness.store.getState();
    expect(ravens.list.map((raven) => [raven.id, raven.text])).toEqual([[longId('2'), 'second']]);
    expect(signposts.map((sign) => [sign.id, sign.text])).toEqual([[longId('1'), 'first']]);
    expect(deeds.cards.map((card) => card.num)).toEqual([longId('1'), longId('2')]);
    expect(deeds.cards.map(deedPercent)).toEqual([50, 50]);
    harness.store.dispatch({ type: SIGN_REMOVE, id: `0${longId('1')}` });
    expect(harness.store.getState().signposts).toHaveLength(1);
  });
});
