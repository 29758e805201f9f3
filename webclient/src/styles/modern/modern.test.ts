import { describe, expect, it } from 'vitest';
import { answerKey } from '../../features/answers/answerKeys';
import { barFill } from './HeroPanel';
import { modernLayout } from './ModernGame';
import { compactNumber, fixedOrDash, numberOrZero } from './modernColors';
import { questSummary } from './TreasurePanel';

describe('number forms', () => {
  it.each([
    [999, '999'],
    [1000, '1.0K'],
    [1234, '1.2K'],
    [9999, '10.0K'],
    [10000, '10K'],
    [12345, '12K'],
    [1500000, '1.5M'],
    [2500000, '2.5M'],
    [3.2e9, '3.2B'],
    [-2500, '-2.5K'],
  ])('compactNumber(%s) is %s', (n, text) => {
    expect(compactNumber(n)).toBe(text);
  });

  it.each([
    [undefined, '-'],
    ['  ', '-'],
    ['0.5', '0.50'],
    [3, '3.00'],
    ['high', 'high'],
  ])('fixedOrDash(%j, 2) is %s', (value, text) => {
    expect(fixedOrDash(value, 2)).toBe(text);
  });

  it('reads numbers from the texts the packets carry, anything else as 0', () => {
    expect([numberOrZero('42'), numberOrZero('abc'), numberOrZero(''), numberOrZero(NaN), numberOrZero(7)]).toEqual([42, 0, 0, 0, 7]);
  });

  it('fills no bar whose maximum is not above 0, and clamps the rest', () => {
    expect([barFill(50, 0), barFill(5, -1), barFill(150, 100), barFill(-5, 100), barFill(25, 100)]).toEqual([0, 0, 100, 0, 25]);
  });
});

describe('the quest row', () => {
  it.each([
    [undefined, '-', 'Quest: none (take one at a post)', false],
    ['none', '-', 'Quest: none (take one at a Quest Center; /quests shows it)', false],
    ['  ', '-', 'Quest: none (take one at a Quest Center; /quests shows it)', false],
    ['done', 'done', 'Quest: done (/quests for more)', true],
    ['Wolves: done', 'Wolves: done', 'Quest: Wolves: done (/quests for more)', true],
    ['Wolves: done; Orcs: 3 left', 'Wolves: done; Orcs: 3 left', 'Quest: Wolves: done; Orcs: 3 left (/quests for more)', false],
    ['Abandoned', 'Abandoned', 'Quest: Abandoned (/quests for more)', false],
  ])('%j', (questLine, text, title, done) => {
    expect(questSummary(questLine === undefined ? {} : { questLine })).toEqual({ text, title, done });
  });
});

describe('the layout for the window', () => {
  it.each([
    [[true, true, true], 'landscape'],
    [[false, false, false], 'portrait'],
    [[false, true, false], 'narrow'],
    [[false, true, true], 'wide'],
  ] as const)('%j gives %s', (matches, layout) => {
    expect(modernLayout(matches)).toBe(layout);
  });
});

describe('answer keys', () => {
  const labels = ['', 'Look', '', '', '', '', '', 'Rest'];
  const key = (code: string, name = '') => ({ code, key: name });

  it.each([
    ['Digit1', '1', false, 0, false],
    ['Digit8', '8', false, 7, false],
    ['Digit9', '9', false, null, false],
    ['Space', ' ', false, 1, true],
    ['Numpad7', '7', true, 8, false],
    ['Numpad5', '5', true, 12, false],
    ['Numpad3', '3', true, 16, false],
    ['Numpad7', '7', false, null, false],
    ['ArrowUp', 'ArrowUp', true, 9, true],
    ['ArrowRight', 'ArrowRight', true, 13, true],
    ['ArrowDown', 'ArrowDown', false, null, false],
    ['KeyA', 'a', true, null, false],
  ] as const)('%s with the compass %s answers %s', (code, name, compass, index, swallow) => {
    expect(answerKey(key(code, name), { buttons: labels, compass })).toEqual({ index, swallow });
  });

  it('lets Space answer nothing, yet keep the page still, without a labelled button', () => {
    expect(answerKey(key('Space', ' '), { buttons: ['', ' ', '', '', '', '', '', ''], compass: false })).toEqual({ index: null, swallow: true });
  });
});
