import { describe, expect, it } from 'vitest';
import { longRunLength, longRunParts, longRunPiece } from './longRuns';

const run = (letter: string, count: number): string => letter.repeat(count);
const flag = '\u{1F1EB}\u{1F1F7}';
const stacked = `a${'\u0301'.repeat(8)}`;

/** Every character (grapheme) of the text, in order. */
const characters = (text: string): string[] =>
  [...new Intl.Segmenter(undefined, { granularity: 'grapheme' }).segment(text)].map((part) => part.segment);

describe('longRunParts', () => {
  it.each([
    ['an empty line', ''],
    ['an ordinary story line', 'The wind moves through the trees of the Old Forest, and somewhere a bird calls twice.'],
    ['a long line of words', 'the long tale goes on and on '.repeat(1000)],
    ['a web address', `https://morvendel.example/maps/${run('x', 200)}?at=1`],
    ['a run one short of long', run('7', longRunLength - 1)],
    ['runs one short of long between blanks', `${run('7', longRunLength - 1)} ${run('8', longRunLength - 1)}\n${run('9', longRunLength - 1)}`],
    ['runs one short of long between other blanks', [run('1', longRunLength - 1), run('2', longRunLength - 1), run('3', longRunLength - 1)].join('\u3000')],
  ])('leaves %s whole', (_, text) => {
    expect(longRunParts(text)).toBeUndefined();
  });

  it.each([
    ['a run that is the whole line', run('7', 1000), ['', run('7', 1000), '']],
    ['a run exactly long', run('7', longRunLength), ['', run('7', longRunLength), '']],
    ['a run at the start', `${run('7', 300)} and so on`, ['', run('7', 300), ' and so on']],
    ['a run at the end', `Bob: ${run('7', 300)}`, ['Bob: ', run('7', 300), '']],
    ['a run between words', `Bob says ${run('\u0628', 400)} to you`, ['Bob says ', run('\u0628', 400), ' to you']],
    // A no-break space is no place to wrap: it belongs to the run.
    ['a run joined by no-break spaces', `${run('7', 200)}\u00a0${run('7', 200)}`, ['', `${run('7', 200)}\u00a0${run('7', 200)}`, '']],
    ['two runs', `${run('7', 300)} ${run('8', 300)}`, ['', run('7', 300), ' ', run('8', 300), '']],
  ])('cuts %s into pieces', (_, text, expected) => {
    const parts = longRunParts(text);
    expect(parts).toBeDefined();
    // The ordinary text as it is, each run as pieces that join to it.
    expect(parts!.map((part) => (typeof part === 'string' ? part : part.join('')))).toEqual(expected.filter((part) => part !== ''));
    expect(parts!.flat().join('')).toBe(text);
    for (const part of parts!) {
      if (typeof part === 'string') continue;
      expect(part.slice(0, -1).every((piece) => piece.length === longRunPiece)).toBe(true);
      expect(part.at(-1)!.length).toBeGreaterThan(0);
      expect(part.at(-1)!.length).toBeLessThanOrEqual(longRunPiece);
    }
  });

  it.each([
    ['astral letters', run('\u{1D400}', 500)],
    ['letters with combining marks', run('e\u0301', 500)],
    ['letters under the longest kept stacks of marks', run(stacked, 100)],
    ['flags of two regional indicators', run(flag, 300)],
    ['joined emoji', run('\u{1F469}\u200D\u{1F52C}', 200)],
    ['Thai letters with vowel signs', run('\u0E01\u0E34', 500)],
  ])('never cuts inside a character: %s', (_, letters) => {
    // One digit first, so that a cut every so many units would fall inside a character.
    const text = `7${letters}`;
    const parts = longRunParts(text);
    expect(parts).toHaveLength(1);
    const pieces = parts![0] as string[];
    expect(pieces.length).toBeGreaterThan(1);
    expect(pieces.join('')).toBe(text);
    // Each piece is whole characters: cut apart, the pieces' characters are the text's.
    expect(pieces.flatMap(characters)).toEqual(characters(text));
    for (const piece of pieces.slice(0, -1)) {
      // Cut at the start of the character that holds the piece's end.
      expect(piece.length).toBeLessThanOrEqual(longRunPiece);
      expect(piece.length).toBeGreaterThan(longRunPiece - 10);
    }
  });

  it('keeps a character longer than a piece whole', () => {
    const family = run('\u{1F469}\u200D', 60) + '\u{1F469}';
    const text = `${run('7', 100)}${family}${run('7', 200)}`;
    const pieces = longRunParts(text)![0] as string[];
    expect(pieces.join('')).toBe(text);
    expect(pieces.some((piece) => piece.includes(family))).toBe(true);
    expect(pieces.flatMap(characters)).toEqual(characters(text));
  });
});
