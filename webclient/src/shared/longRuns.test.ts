import { describe, expect, it } from 'vitest';
import { breakPlaces, longRunLength, longRunParts, longRunPiece } from './longRuns';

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
    ['Devanagari letters with vowel signs', run('\u0915\u093F', 500)],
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

/** A web address of 300 characters, as a player pastes one. */
const address =
  'https://maps.morvendel.example/grey-havens/the-newest-first&second-road=north-west%20of-the-grey-havens-and-back#c8e6d0-b9f2a7-' +
  'he-grey-havens-and-the-long-road-east&rest=the-inn-at-the-crossing%20of-the-brandywine-river-and-the-old-forest-road-c8e6d0b9f2a7-';
const thaiWords = 'ภาษาไทยเป็นภาษาที่สวยงามและมีประวัติศาสตร์ยาวนาน';

describe('text with places to break of its own', () => {
  it.each([
    ['words joined by hyphens', 'word-'.repeat(6000)],
    ['a web address', address],
    ['a web address in a chat line', `Bob: ${address}${address}`],
    ['numbers joined by hyphens', '2024-12-13-'.repeat(100)],
    ['words joined by en and em dashes', 'north\u2013south\u2014east'.repeat(40)],
    ['questions without blanks', 'why?where?'.repeat(60)],
    ['Thai words', thaiWords.repeat(40)],
    ['Chinese', '中文的句子没有空格'.repeat(60)],
    ['kana', 'ひらがなとカタカナ'.repeat(60)],
    ['Korean without blanks', '한국어문장입니다'.repeat(60)],
  ])('draws %s as it is', (_, text) => {
    expect(longRunParts(text)).toBeUndefined();
  });

  it.each([
    // After a hyphen between words or numbers, not between other marks (the engines' own breaks
    // between two hyphens are left to them); Hebrew keeps its hyphens.
    ['word-word--word', [5]],
    ['ab-12 and 12-34', [3, 13]],
    ['(-)-x', []],
    ['\u05d0-\u05d1-\u05d2', []],
    ['north\u2014south', [5, 6]],
    ['what?where', [5]],
    ['中文中文', [1, 2, 3]],
    // Small kana begin no line.
    ['ぁあっかか', [4]],
    [thaiWords.slice(0, 24), [4, 7, 11, 15, 18]],
  ])('finds the places where %s may break', (text, places) => {
    expect(breakPlaces(text)).toEqual(places);
  });
});

describe('a long stretch without a place to break', () => {
  it.each([
    ['digits between words joined by hyphens', `word-${run('7', 300)}-word`, ['word-', `${run('7', 300)}-`, 'word']],
    ['letters after hyphens between marks', `${run('(-)', 100)}`, [run('(-)', 100)]],
    ['Hebrew words joined by hyphens', run('\u05d0\u05d1-', 100), [run('\u05d0\u05d1-', 100)]],
    ['a path of slashes', run('road/', 60), [run('road/', 60)]],
    ['letters between Thai words', `${thaiWords}${run('x', 300)}${thaiWords}`, null],
  ])('is drawn in pieces: %s', (_, text, expected) => {
    const parts = longRunParts(text)!;
    expect(parts.flat().join('')).toBe(text);
    const stretches = parts.filter((part) => typeof part !== 'string');
    expect(stretches).toHaveLength(1);
    if (expected !== null) expect(parts.map((part) => (typeof part === 'string' ? part : part.join('')))).toEqual(expected);
    else expect((stretches[0] as string[]).join('')).toContain(run('x', 300));
  });

  it.each([
    // Cut after a letter that joins none after it, the letters keep their forms.
    ['Arabic letters', run('\u0628\u0633\u0645\u0627\u0644\u0644\u0647\u0631\u062d\u064a\u0645', 60), (a: string) => '\u0627\u0631'.includes(a)],
    ['letters and dots', run('ab.-', 100), (a: string, b: string) => /[a-z]/.test(a) && /[a-z]/.test(b)],
    ['digits and letters', run('ab12.', 80), (a: string, b: string) => /[a-z]{2}|[0-9]{2}/.test(a + b)],
  ])('ends its pieces where nothing changes how they are drawn: %s', (_, text, quiet) => {
    const pieces = longRunParts(text)![0] as string[];
    expect(pieces.length).toBeGreaterThan(2);
    let at = 0;
    for (const piece of pieces.slice(0, -1)) {
      at += piece.length;
      expect(quiet(text[at - 1]!, text[at]!), `cut at ${at}: ${text.slice(at - 2, at + 2)}`).toBe(true);
      expect(piece.length).toBeGreaterThanOrEqual(longRunPiece);
      expect(piece.length).toBeLessThanOrEqual(2 * longRunPiece);
    }
  });
});
