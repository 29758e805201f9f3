// The lists that the realm fills, flooded with far more entries than any realm sends: each keeps
// its bound, and adding stays cheap all the way, however long the flood.
import { combineReducers, createStore } from 'redux';
import { describe, expect, it } from 'vitest';
import { parseHand, parseTableLine, handCardLimit } from '../features/blackjack/tableLine';
import { createCardFeed, cardLineLength, cardLineLimit, cardTextLimit } from '../features/cards/cardFeed';
import { chipLimit, parseCardTag } from '../features/cards/cardTags';
import { forgePieceLimit, parseForgeLine } from '../features/forge/forgeLine';
import { decodeCardMessage } from '../features/cards/cardMessage';
import { addReaction, reactionCodeLimit, reactionNameLimit } from '../features/chat/chatSlice';
import { DEED_CARD, DEED_END, DEEDS_OPEN, deedLedgerLimit } from '../features/deeds/deedsSlice';
import { SIGN_ADD, signpostLimit } from '../features/maps/signpostsSlice';
import { addPlayer, playerListLimit } from '../features/players/playersSlice';
import { RAVEN_END, RAVEN_LINE, RAVEN_SENT_END, RAVEN_SENT_LINE, RAVENS_OPEN, ravenListLimit } from '../features/ravens/ravensSlice';
import { clientReducers, type ClientState } from './clientStore';
import type { StoreAction } from './storeAction';

const flood = 40_000;
/**
 * The test's time limit guards against blow-up, not speed: each flood takes some hundred
 * milliseconds, while copying a whole list per entry takes minutes at this size.
 */
const blowUpLimitMs = 30_000;

const reducers = clientReducers({ equipmentIcons: 'modern', realm: 'main' });

/** The store's reducers without the development checks, which walk the whole state per action. */
const plainStore = () => createStore(combineReducers(reducers));

type Slice = keyof ClientState;

interface ListCase<S extends Slice> {
  readonly name: string;
  /** The slice that holds the list: only its reducer runs, so the flood times the list's own work. */
  readonly slice: S;
  /** Actions before the flood. */
  readonly before?: readonly StoreAction[];
  readonly add: (n: number) => StoreAction;
  /** Actions after the flood. */
  readonly after?: readonly StoreAction[];
  readonly kept: (state: ClientState[S]) => readonly unknown[];
  readonly limit: number;
  /** What the first and the last kept entry are. */
  readonly ends: readonly [unknown, unknown];
}

/** A case, typed by its slice. */
const listCase = <S extends Slice>(c: ListCase<S>): ListCase<Slice> => c as unknown as ListCase<Slice>;

/** Runs a case over its slice reducer; answers the list kept. */
function runCase<S extends Slice>({ slice, before = [], add, after = [], kept }: ListCase<S>): readonly unknown[] {
  const reduce = reducers[slice] as (state: ClientState[S] | undefined, action: StoreAction) => ClientState[S];
  let state = before.reduce(reduce, reduce(undefined, { type: 'start' } as StoreAction));
  for (let n = 0; n < flood; n += 1) state = reduce(state, add(n));
  return kept(after.reduce(reduce, state));
}

const raven = (n: number) => ({ id: n, time: 1700, isNew: true, from: 'Ann', text: `raven ${n}` });
const deed = (n: number) => ({ num: n, tier: 1, maxTier: 3, progress: 1, next: 2, name: `deed ${n}` });

const cases = [
  listCase({
    name: 'players, the first kept',
    slice: 'players',
    add: (n) => addPlayer(`P${n}`, 'F-1'),
    kept: (players) => players.map((player) => player.name),
    limit: playerListLimit,
    ends: ['P0', `P${playerListLimit - 1}`],
  }),
  listCase({
    name: 'signposts, the first kept',
    slice: 'signposts',
    add: (n) => ({ type: SIGN_ADD, sign: { id: n, x: 0, y: 0, author: 'Ann', text: '' } }),
    kept: (signposts) => signposts.map((sign) => sign.id),
    limit: signpostLimit,
    ends: [0, signpostLimit - 1],
  }),
  listCase({
    name: 'the ledger of deeds, the first kept',
    slice: 'deeds',
    before: [{ type: DEEDS_OPEN }],
    add: (n) => ({ type: DEED_CARD, card: deed(n) }),
    after: [{ type: DEED_END, bonus: { xp: 0, gold: 0, gear: 0 }, wearing: '' }],
    kept: (deeds) => deeds.cards.map((card) => card.num),
    limit: deedLedgerLimit,
    ends: [0, deedLedgerLimit - 1],
  }),
  listCase({
    name: 'the raven inbox, the first kept',
    slice: 'ravens',
    before: [{ type: RAVENS_OPEN }],
    add: (n) => ({ type: RAVEN_LINE, raven: raven(n) }),
    after: [{ type: RAVEN_END }],
    kept: (ravens) => ravens.list.map((kept) => kept.id),
    limit: ravenListLimit,
    ends: [0, ravenListLimit - 1],
  }),
  listCase({
    name: 'the ravens sent, the first kept',
    slice: 'ravens',
    add: (n) => ({ type: RAVEN_SENT_LINE, raven: { id: n, time: 1700, to: 'Bob', text: 'hi' } }),
    after: [{ type: RAVEN_SENT_END }],
    kept: (ravens) => ravens.sent.map((kept) => kept.id),
    limit: ravenListLimit,
    ends: [0, ravenListLimit - 1],
  }),
  listCase({
    name: 'names of one reaction, the first kept',
    slice: 'chat',
    add: (n) => addReaction('k1', 'fire', `N${n}`),
    kept: (chat) => chat.reactions.get('k1')?.get('fire') ?? [],
    limit: reactionNameLimit,
    ends: ['N0', `N${reactionNameLimit - 1}`],
  }),
  listCase({
    name: 'codes on one message, the first kept',
    slice: 'chat',
    add: (n) => addReaction('k1', `code${n}`, 'Ann'),
    kept: (chat) => [...(chat.reactions.get('k1')?.keys() ?? [])],
    limit: reactionCodeLimit,
    ends: ['code0', `code${reactionCodeLimit - 1}`],
  }),
];

describe(`${flood.toLocaleString('en')} entries from the realm`, () => {
  it.each(cases)('$name', (each) => {
    const list = runCase(each);
    expect(list).toHaveLength(each.limit);
    expect([list[0], list.at(-1)]).toEqual(each.ends);
  }, blowUpLimitMs);
});

describe('one story card fed fight lines without end', () => {
  it('keeps its first line and its latest, and each line stays cheap', () => {
    const store = plainStore();
    const feed = createCardFeed(() => ({ dispatch: store.dispatch, getState: store.getState }));
    expect(feed.handleCardLine('MORVENDEL_CARD|fight|fight|A wolf')).toBe(true);
    const lines = 8_000;
    for (let n = 0; n < lines; n += 1) feed.feedStoryCard(`You hit the wolf for ${n} damage.`);
    const card = decodeCardMessage(store.getState().messages.at(-1) ?? '');
    expect(card?.lines).toHaveLength(cardLineLimit);
    // The first line may title the card and pick its emblem, so it stays.
    expect([card?.lines[0], card?.lines[1], card?.lines.at(-1)]).toEqual([
      'You hit the wolf for 0 damage.',
      `You hit the wolf for ${lines - cardLineLimit + 1} damage.`,
      `You hit the wolf for ${lines - 1} damage.`,
    ]);
  }, blowUpLimitMs);
});

describe('one story card fed long lines without end', () => {
  it('keeps its first line and its latest, each cut to the line length, within its text limit', () => {
    const store = plainStore();
    const feed = createCardFeed(() => ({ dispatch: store.dispatch, getState: store.getState }));
    feed.handleCardLine('MORVENDEL_CARD|find|scroll|A very long scroll');
    const long = (n: number): string => `${n} ${'the long tale goes on and on '.repeat(700)}`;
    for (let n = 0; n < 400; n += 1) feed.feedStoryCard(long(n));
    const card = decodeCardMessage(store.getState().messages.at(-1) ?? '');
    const kept = Math.floor(cardTextLimit / cardLineLength);
    expect(card?.lines.map((line) => line.length)).toEqual(Array(kept).fill(cardLineLength));
    expect(card?.lines.map((line) => line.split(' ', 1)[0])).toEqual(['0', ...Array.from({ length: kept - 1 }, (_, at) => String(400 - kept + 1 + at))]);
  }, blowUpLimitMs);
});

describe('the lists inside one line from the realm', () => {
  const many = 100_000;
  it.each<{ name: string; read: () => readonly unknown[] | undefined; limit: number; first: unknown }>([
    { name: 'cards in a hand', read: () => parseHand(Array(many).fill('10h').join('.')), limit: handCardLimit, first: { rank: 10, suit: 'h' } },
    {
      name: 'cards in each hand of a table line',
      read: () => {
        const table = parseTableLine(`MORVENDEL_BJ|${Array(many).fill('x.1s').join('.')}|?|21|?|1|2|play||0`);
        return table?.type === 'bj' ? table.state.you : undefined;
      },
      limit: handCardLimit,
      first: { rank: 1, suit: 's' },
    },
    { name: 'pieces of a forge', read: () => parseForgeLine(`MORVENDEL_FORGE${'|bad|Sword~1~2'.repeat(many)}`), limit: forgePieceLimit, first: { piece: 'Sword', now: 1, after: 2 } },
    {
      name: 'chips of an end tag',
      read: () => {
        const tag = parseCardTag(`MORVENDEL_CARD_END|${'x~g+1 gem~'.repeat(many)}`);
        return tag?.type === 'end' ? tag.chips : undefined;
      },
      limit: chipLimit,
      first: { tone: 'good', text: '+1 gem' },
    },
    {
      name: 'chips of a one-line card',
      read: () => {
        const tag = parseCardTag(`MORVENDEL_CARD_ONE|find|gem|Gems||${'bLost~'.repeat(many)}|extra`);
        return tag?.type === 'one' ? tag.chips : undefined;
      },
      limit: chipLimit,
      first: { tone: 'bad', text: 'Lost' },
    },
  ])('keeps the first $limit $name', ({ read, limit, first }) => {
    const list = read();
    expect(list).toHaveLength(limit);
    expect(list?.[0]).toEqual(first);
  });
});

