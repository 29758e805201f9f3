import { describe, expect, it } from 'vitest';
import { wagerPresets, winningsBadge } from './BlackjackTable';
import { pipPlace, playingCardLabel, rankLetter } from './playingCards';
import type { TableState } from './tableLine';

const table = (fields: Partial<TableState>): TableState => ({
  you: [],
  him: [],
  yourTotal: 0,
  wager: 100,
  purse: 0,
  back: 200,
  phase: 'done',
  result: 'win',
  staff: false,
  talk: '',
  ...fields,
});

describe('the table screen', () => {
  it.each([
    [10, 1000, [10, 100, 500, 1000]],
    [50, 200, [50, 100, 200]],
    [5, 5, [5]],
  ])('offers the wagers of %d to %d as %j', (min, max, presets) => {
    expect(wagerPresets(min, max)).toEqual(presets);
  });

  it.each([
    ['a won hand', {}, `+${(100).toLocaleString()} gold`],
    ['a blackjack paying three to two', { result: 'blackjack', back: 1250, wager: 500 }, `+${(750).toLocaleString()} gold`],
    ['a win with nothing paid back', { back: 0 }, undefined],
    ['a game for fun', { staff: true }, undefined],
    ['a push', { result: 'push' }, undefined],
    ['a loss', { result: 'lose' }, undefined],
  ])('badges %s', (_name, fields, badge) => {
    expect(winningsBadge(table(fields))).toBe(badge);
  });

  it('names cards for assistive technology', () => {
    expect(playingCardLabel({ rank: 10, suit: 'h' })).toBe('10 of hearts');
    expect(playingCardLabel({ rank: 1, suit: 's' })).toBe('A of spades');
    expect(playingCardLabel({ rank: 13, suit: 'd' })).toBe('K of diamonds');
    expect(playingCardLabel({ rank: 0, suit: '?' })).toBe('a card face down');
    expect(rankLetter(14)).toBe('?');
  });

  it('places pips on their baselines, turning those low on the card', () => {
    const top = pipPlace(0.5, 0.15);
    expect([top.x, top.y, top.flipped]).toEqual([35, expect.closeTo(30.9, 9), false]);
    const low = pipPlace(0.25, 0.85);
    expect([low.x, low.y, low.flipped]).toEqual([25.5, expect.closeTo(77.1, 9), true]);
    expect(pipPlace(0.75, 0.5).flipped).toBe(false);
    expect(pipPlace(0.75, 0.62).flipped).toBe(true);
  });
});
