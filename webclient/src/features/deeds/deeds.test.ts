import { describe, expect, it } from 'vitest';
import { deedPercent, deedProgressText, isDeedComplete } from './deedLogic';
import { parseDeedLine } from './deedLines';
import { deedBar, deedLine, deedStars, deedTotals, parseDeedCommand } from './deedTerminal';
import type { DeedCard } from './deedsSlice';

const card = (fields: Partial<DeedCard>): DeedCard => ({ num: 1, tier: 0, maxTier: 5, progress: 0, next: 10, name: 'Deed', ...fields });

describe('deed cards', () => {
  it('reads a deed under way', () => {
    const dragonbane = parseDeedLine('MORVENDEL_DEED:3:2:5:40:100:Dragonbane') as DeedCard;
    expect(isDeedComplete(dragonbane)).toBe(false);
    expect(deedPercent(dragonbane)).toBe(40);
    expect(deedProgressText(dragonbane)).toBe('40 / 100 for tier 3');
    expect(deedStars(dragonbane)).toBe('**---');
    expect(deedBar(dragonbane)).toBe('[####......]');
  });

  it('reads a complete deed', () => {
    const friend = parseDeedLine('MORVENDEL_DEED:4:5:5:0:0:Old Friend') as DeedCard;
    expect(isDeedComplete(friend)).toBe(true);
    expect(deedPercent(friend)).toBe(100);
    expect(deedProgressText(friend)).toBe('Complete (tier 5)');
    expect(deedStars(friend)).toBe('*****');
    expect(deedBar(friend)).toBe('[##########]');
  });

  it.each([
    ['45 % rounds its half cell up', card({ progress: 45, next: 100 }), '[#####.....]'],
    ['a progress past its goal stays full', card({ progress: 250, next: 100 }), '[##########]'],
    ['no next tier is complete', card({ tier: 2, next: 0 }), '[##########]'],
    ['1 % is no cell', card({ progress: 1, next: 100 }), '[..........]'],
    ['5 % is half a cell, up', card({ progress: 5, next: 100 }), '[#.........]'],
  ])('%s', (_name, deed, bar) => {
    expect(deedBar(deed)).toBe(bar);
  });

  it('groups large numbers in the progress text', () => {
    expect(deedProgressText(card({ tier: 1, progress: 1500, next: 10000 }))).toBe(
      `${(1500).toLocaleString()} / ${(10000).toLocaleString()} for tier 2`,
    );
  });

  it('counts totals', () => {
    const cards = [card({ tier: 5, maxTier: 5 }), card({ tier: 1, maxTier: 3 }), card({ tier: 0, maxTier: 2 })];
    expect(deedTotals(cards)).toEqual({ earned: 2, count: 3, tiers: 6, maxTiers: 10, complete: 1 });
  });

  it('lays out a ledger line, the worn one marked', () => {
    const worn = card({ num: 7, tier: 2, progress: 40, next: 100, name: 'Slayer of the Great Worm of the North' });
    expect(deedLine(7, worn, worn.name)).toBe(' 7. Slayer of the Great Wor... **--- [####......] 40 / 100 for tier 3  (wearing)');
    expect(deedLine(12, card({ name: 'Walker', tier: 0, maxTier: 3, progress: 3, next: 10 }), 'Other')).toBe(
      '12. Walker                     ---   [###.......] 3 / 10 for tier 1',
    );
  });
});

describe('parseDeedCommand', () => {
  it.each([
    ['', { kind: 'none' }],
    ['x', { kind: 'close' }],
    ['HELP', { kind: 'help' }],
    ['reload', { kind: 'refresh' }],
    ['t 4', { kind: 'wear', number: 4 }],
    ['4', { kind: 'wear', number: 4 }],
    ['wear   12', { kind: 'wear', number: 12 }],
    ['wear off', { kind: 'unwear' }],
    ['t 0', { kind: 'unwear' }],
    ['title -', { kind: 'unwear' }],
    ['untitle', { kind: 'unwear' }],
    ['t4', { kind: 'unknown', input: 't4' }],
    ['4abc', { kind: 'unknown', input: '4abc' }],
    ['t 4 5', { kind: 'unknown', input: 't 4 5' }],
  ])('reads %j', (input, command) => {
    expect(parseDeedCommand(input)).toEqual(command);
  });
});
