import { describe, expect, it } from 'vitest';
import { blackjackResultText, isTableTalk, parseHand, parseTableLine, parseWagerRange } from './tableLine';

describe('table lines', () => {
  it('reads a state line field by field', () => {
    expect(parseTableLine('MORVENDEL_BJ|10h.1s|7c.?|21|?|100|2,500|done|blackjack|250   ')).toEqual({
      type: 'bj',
      state: {
        you: [
          { rank: 10, suit: 'h' },
          { rank: 1, suit: 's' },
        ],
        him: [
          { rank: 7, suit: 'c' },
          { rank: 0, suit: '?' },
        ],
        yourTotal: 21,
        wager: 100,
        // Not a plain number: counts as 0.
        purse: 0,
        phase: 'done',
        result: 'blackjack',
        back: 250,
        staff: false,
      },
    });
  });

  it.each([
    ['a gambler total', '17', { hisTotal: 17 }],
    ['a hidden gambler total', '?', {}],
    ['an empty gambler total', '', {}],
    ['a gambler total that is no number', 'abc', {}],
  ])('keeps %s', (_name, his, expected) => {
    const line = parseTableLine(`MORVENDEL_BJ|||12|${his}|10|50|play||0`);
    expect(line?.type).toBe('bj');
    if (line?.type !== 'bj') return;
    expect(line.state.hisTotal).toEqual((expected as { hisTotal?: number }).hisTotal);
  });

  it.each([
    ['ten fields', 'MORVENDEL_BJ|||0||0|0|wager||0', { phase: 'wager', staff: false }],
    ['an eleventh field "1"', 'MORVENDEL_BJ|||0||0|0|wager||0|1', { phase: 'wager', staff: true }],
    ['an eleventh field of another value', 'MORVENDEL_BJ|||0||0|0|wager||0|yes', { staff: false }],
    ['an unknown phase', 'MORVENDEL_BJ|||0||0|0|shuffle||0', { phase: 'play' }],
  ])('reads a state line of %s', (_name, text, expected) => {
    const line = parseTableLine(text);
    expect(line?.type === 'bj' ? line.state : undefined).toMatchObject(expected);
  });

  it.each([
    ['nine fields', 'MORVENDEL_BJ|||0||0|0|wager|'],
    ['another tag', 'MORVENDEL_BJX|||0||0|0|wager||0'],
    ['the end tag with more', 'MORVENDEL_BJ_END|now'],
    ['a story line', 'The gambler grins.'],
  ])('refuses %s', (_name, text) => {
    expect(parseTableLine(text)).toBeUndefined();
  });

  it('knows the end line and the forge line', () => {
    expect(parseTableLine('MORVENDEL_BJ_END  ')).toEqual({ type: 'bj-end' });
    expect(parseTableLine('MORVENDEL_FORGE|Sword~5~7')).toEqual({
      type: 'forge',
      pieces: [{ piece: 'Sword', now: 5, after: 7 }],
    });
  });

  it('drops what is no card from a hand', () => {
    expect(parseHand('10h.?')).toEqual([
      { rank: 10, suit: 'h' },
      { rank: 0, suit: '?' },
    ]);
    expect(parseHand('14s.0d.3x.h.13d.')).toEqual([{ rank: 13, suit: 'd' }]);
    expect(parseHand('')).toEqual([]);
  });

  it.each([
    ['Your hand: 10♥ 7♠', true],
    ["  The gambler's hand: K♣ ?", true],
    ['You draw: 4♦', true],
    ['You put 1,000 gold on the crate.', true],
    ['He counts 200 gold back to you.', true],
    ['He sweeps your 50 gold into his hat.', true],
    ['(No gold changes hands.)', true],
    ['   ', true],
    ['"Another hand, friend?"', false],
    ['You put some gold on the crate.', false],
    ['Your handsome face.', false],
  ])('counts %j as table talk: %s', (line, talk) => {
    expect(isTableTalk(line)).toBe(talk);
  });

  it('names results and wager ranges', () => {
    expect(blackjackResultText('dealer-bust')).toEqual({ text: 'The gambler busts: you win', tone: 'good' });
    expect(blackjackResultText('push')).toEqual({ text: 'A push: stake returned', tone: 'neither' });
    expect(blackjackResultText('toString')).toBeUndefined();
    expect(parseWagerRange('How much will you wager? (10 to 1,000 gold)')).toEqual({ min: 10, max: 1000 });
    expect(parseWagerRange('How much?')).toBeUndefined();
  });
});
