// The lists that arrive line by line and are taken whole on their end line: the inbox, the Sent
// list and the ledger of deeds all follow the same steps, each over its own fields.
import { describe, expect, it } from 'vitest';
import { DEED_CARD, DEED_END, DEEDS_OPEN } from '../features/deeds/deedsSlice';
import { RAVEN_END, RAVEN_LINE, RAVEN_SENT_END, RAVEN_SENT_LINE, RAVENS_OPEN, RAVENS_TAB } from '../features/ravens/ravensSlice';
import type { ClientState } from './clientStore';
import { gatheredCount } from './gathering';
import type { StoreAction } from './storeAction';
import { testStore } from './testing';

interface ListCase {
  readonly name: string;
  /** The request that asks for the list afresh. */
  readonly start: StoreAction;
  readonly line: (id: number) => StoreAction;
  readonly end: StoreAction;
  /** The list shown (by id), the lines gathered so far, and whether the list has ended. */
  readonly read: (state: ClientState) => readonly [readonly number[], number, boolean];
}

const inboxRaven = (id: number) => ({ id, time: 1700, isNew: true, from: 'Ann', text: 'hi' });
const sentRaven = (id: number) => ({ id, time: 1700, to: 'Bob', text: 'hi' });
const deed = (num: number) => ({ num, tier: 1, maxTier: 3, progress: 1, next: 2, name: `deed ${num}` });

const cases: readonly ListCase[] = [
  {
    name: 'the raven inbox',
    start: { type: RAVENS_OPEN },
    line: (id) => ({ type: RAVEN_LINE, raven: inboxRaven(id) }),
    end: { type: RAVEN_END },
    read: ({ ravens }) => [ravens.list.map((raven) => raven.id), gatheredCount(ravens.buffer), ravens.loaded],
  },
  {
    name: 'the ravens sent',
    start: { type: RAVENS_TAB, tab: 'sent' },
    line: (id) => ({ type: RAVEN_SENT_LINE, raven: sentRaven(id) }),
    end: { type: RAVEN_SENT_END },
    read: ({ ravens }) => [ravens.sent.map((raven) => raven.id), gatheredCount(ravens.sentBuffer), ravens.sentLoaded],
  },
  {
    name: 'the ledger of deeds',
    start: { type: DEEDS_OPEN },
    line: (num) => ({ type: DEED_CARD, card: deed(num) }),
    end: { type: DEED_END, bonus: { xp: 0, gold: 0, gear: 0 }, wearing: '' },
    read: ({ deeds }) => [deeds.cards.map((card) => card.num), gatheredCount(deeds.buffer), deeds.loaded],
  },
];

describe.each(cases)('$name', ({ start, line, end, read }) => {
  it('shows the earlier list while lines gather, and replaces it whole on the end line', () => {
    const store = testStore();
    const state = () => read(store.getState());
    for (const action of [start, line(1), line(2), end]) store.dispatch(action);
    expect(state()).toEqual([[1, 2], 0, true]);

    store.dispatch(start);
    expect(state()).toEqual([[1, 2], 0, false]);
    store.dispatch(line(3));
    expect(state()).toEqual([[1, 2], 1, false]);
    store.dispatch(end);
    expect(state()).toEqual([[3], 0, true]);
  });

  it('drops the lines of an answer cut short by a new request', () => {
    const store = testStore();
    for (const action of [start, line(10), start, line(20), end]) store.dispatch(action);
    expect(read(store.getState())).toEqual([[20], 0, true]);
  });

  it('an end line without lines empties the list', () => {
    const store = testStore();
    for (const action of [start, line(1), end, start, end]) store.dispatch(action);
    expect(read(store.getState())).toEqual([[], 0, true]);
  });
});
