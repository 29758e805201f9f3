// Realm text as the page draws it. Every box of the page breaks a word too long for its line
// (the component kit gives every element `overflow-wrap: break-word`, some boxes `anywhere`), and
// a stretch with no place to break (thousands of digits, or of Arabic letters) costs the browser
// time that grows with the square of the stretch when it breaks it at each line's end: one line
// of 16,000 Arabic letters (32 KiB) took Chromium 0.3 to 0.95 s and WebKitGTK up to 1.4 s to show.
//
// Text that has places to break of its own (words joined by hyphens, a web address, Thai words,
// Chinese) is drawn as it is, so that it breaks where it always did. Only a stretch that has no
// place to break for `longRunLength` units is drawn in a span that may break between any two
// letters, as short pieces with a break opportunity (`<wbr>`) between them: Chromium reshapes at
// most one piece at a break, and WebKit, which took time growing with the square of the stretch
// for pieces without the `<wbr>`, stays linear. The pieces end between two letters or two digits
// that are drawn alike apart and together (WebKitGTK sets a piece that begins with a hyphen a few
// pixels off, and Arabic letters join across a cut only where the first joins no letter after it).
// No character is added, so the page's text and what the player copies are the line itself.
import type { CSSProperties, ReactNode } from 'react';

/**
 * The shortest stretch without a place to break that is drawn in pieces. Far longer than any word
 * a realm or player writes, so that ordinary lines are drawn exactly as written.
 */
export const longRunLength = 256;

/** The length a long stretch's pieces aim at (UTF-16 units; a piece never ends inside a character). */
export const longRunPiece = 64;

/** Whether the code unit is a blank where a line may wrap (no-break spaces are none). */
function wrapsAt(code: number): boolean {
  return (
    code === 0x20 ||
    (code >= 0x09 && code <= 0x0d) ||
    code === 0x1680 ||
    (code >= 0x2000 && code <= 0x200b && code !== 0x2007) ||
    code === 0x205f ||
    code === 0x3000
  );
}

const letterOrDigit = /[\p{L}\p{Nd}]/u;
const hebrew = /\p{Script=Hebrew}/u;

/** A letter or digit that a line may break next to after a hyphen (Hebrew keeps its hyphens). */
function isWordCharacter(code: number): boolean {
  if (code < 0x80) return (code >= 0x30 && code <= 0x39) || ((code | 0x20) >= 0x61 && (code | 0x20) <= 0x7a);
  const character = String.fromCharCode(code);
  return letterOrDigit.test(character) && !hebrew.test(character);
}

/**
 * Characters after which both engines break between two letters or digits: hyphens, en dash,
 * question mark, ellipsis, soft hyphen and em dash (which also breaks before itself).
 */
function breaksAfter(code: number): boolean {
  return (
    code === 0x2d || code === 0x2010 || code === 0x2013 || code === 0x3f || code === 0x2026 || code === 0xad || code === 0x2014
  );
}

// Small kana may not begin a line in every engine: no place to break is counted next to them.
const smallKana = new Set('ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ'.split('').map((kana) => kana.charCodeAt(0)));

/** An ideograph, a kana or a Hangul syllable: a line may break between any two of them. */
function isIdeographic(code: number): boolean {
  return (
    (code >= 0x4e00 && code <= 0x9fff) ||
    (code >= 0x3400 && code <= 0x4dbf) ||
    (code >= 0xac00 && code <= 0xd7a3) ||
    (((code >= 0x3041 && code <= 0x3096) || (code >= 0x30a1 && code <= 0x30fa)) && !smallKana.has(code))
  );
}

/** Thai, Lao, Myanmar and Khmer: written without blanks, broken between words found in a dictionary. */
function isDictionaryScript(code: number): boolean {
  return (code >= 0x0e00 && code <= 0x0eff) || (code >= 0x1000 && code <= 0x109f) || (code >= 0x1780 && code <= 0x17ff);
}

/** Whether both engines may break the text between `at - 1` and `at`, dictionary words aside. */
function breaksBefore(text: string, at: number): boolean {
  const before = text.charCodeAt(at - 1);
  const after = text.charCodeAt(at);
  if (isIdeographic(before) && isIdeographic(after)) return true;
  if (breaksAfter(before)) return at >= 2 && isWordCharacter(text.charCodeAt(at - 2)) && isWordCharacter(after);
  // The em dash breaks before itself too.
  if (after === 0x2014) return isWordCharacter(before) && isWordCharacter(text.charCodeAt(at + 1));
  return false;
}

let words: Intl.Segmenter | undefined;

/** The places inside `text` between two dictionary-script letters where a word ends. */
function dictionaryBreaks(text: string): number[] {
  words ??= new Intl.Segmenter(undefined, { granularity: 'word' });
  const breaks: number[] = [];
  for (const { index } of words.segment(text)) {
    if (index > 0 && isDictionaryScript(text.charCodeAt(index - 1)) && isDictionaryScript(text.charCodeAt(index))) {
      breaks.push(index);
    }
  }
  return breaks;
}

/**
 * Every place inside the text where both engines may break a line, blanks aside: after a hyphen
 * between words, between ideographs, between dictionary words. (The drawing looks them up only
 * in stretches it would otherwise cut; the whole list is for checking them against an engine.)
 */
export function breakPlaces(text: string): number[] {
  const places: number[] = [];
  for (let at = 1; at < text.length; at += 1) if (breaksBefore(text, at)) places.push(at);
  return [...new Set([...places, ...dictionaryBreaks(text)])].sort((a, b) => a - b);
}

/**
 * The stretches of `run` (a text without blanks) that hold no place to break for at least
 * `longRunLength` units, as [start, end) pairs.
 */
function unbreakableStretches(run: string): [number, number][] {
  const long: [number, number][] = [];
  let start = 0;
  let dictionaryLetters = isDictionaryScript(run.charCodeAt(0));
  const close = (end: number): void => {
    if (end - start < longRunLength) return;
    if (!dictionaryLetters) {
      long.push([start, end]);
      return;
    }
    // Only a stretch long by the other rules is looked up in the dictionary.
    let from = start;
    for (const at of [...dictionaryBreaks(run.slice(start, end)).map((offset) => start + offset), end]) {
      if (at - from >= longRunLength) long.push([from, at]);
      from = at;
    }
  };
  for (let at = 1; at <= run.length; at += 1) {
    if (at < run.length) {
      dictionaryLetters ||= isDictionaryScript(run.charCodeAt(at));
      if (!breaksBefore(run, at)) continue;
    }
    close(at);
    start = at;
    dictionaryLetters = isDictionaryScript(run.charCodeAt(at));
  }
  return long;
}

/** Arabic letters that join no letter after them: a cut after one changes no letter's form. */
const arabicEndingLetters = new Set(
  'ءآأؤإاةدذرزوٱٲٳٵٶٷڈډڊڋڌڍڎڏڐڑڒړڔڕږڗژڙۀۃۄۅۆۇۈۉۊۋۍۏ'.split('').map((letter) => letter.charCodeAt(0)),
);
const joiningScript = /[\p{Script=Arabic}\p{Script=Syriac}\p{Script=Nko}\p{Script=Mongolian}\p{Script=Adlam}]/u;
const plainLetter = /\p{L}/u;

/**
 * Whether a piece may end between these two code units: two digits, or two letters (no marks,
 * no halves of a character) drawn the same apart and together.
 */
function quietCut(before: number, after: number): boolean {
  const isDigit = (code: number): boolean => code >= 0x30 && code <= 0x39;
  if (isDigit(before) && isDigit(after)) return true;
  const first = String.fromCharCode(before);
  const second = String.fromCharCode(after);
  if (!plainLetter.test(first) || !plainLetter.test(second)) return false;
  return !joiningScript.test(first) || arabicEndingLetters.has(before);
}

let graphemes: Intl.Segmenter | undefined;

/** The stretch cut into pieces of about `longRunPiece` units, each ending between two characters. */
function stretchPieces(stretch: string): string[] {
  graphemes ??= new Intl.Segmenter(undefined, { granularity: 'grapheme' });
  const characters = graphemes.segment(stretch);
  const pieces: string[] = [];
  let from = 0;
  while (stretch.length - from > longRunPiece) {
    let cut = from + longRunPiece;
    // A quiet place within another piece's length; else the start of the character there.
    const last = Math.min(stretch.length - 1, from + 2 * longRunPiece);
    while (cut <= last && !quietCut(stretch.charCodeAt(cut - 1), stretch.charCodeAt(cut))) cut += 1;
    if (cut > last) {
      const character = characters.containing(from + longRunPiece);
      if (character === undefined) break;
      // One character longer than a piece (a letter under a very long stack) stays whole.
      cut = character.index > from ? character.index : character.index + character.segment.length;
      if (cut >= stretch.length) break;
    }
    pieces.push(stretch.slice(from, cut));
    from = cut;
  }
  pieces.push(stretch.slice(from));
  return pieces;
}

/**
 * The text as parts: the text between long stretches as it is, each stretch of at least
 * `longRunLength` units without a place to break as its pieces; nothing when it has none.
 */
export function longRunParts(text: string): (string | string[])[] | undefined {
  // Most lines are shorter than one long stretch: nothing to look at.
  if (text.length < longRunLength) return undefined;
  let parts: (string | string[])[] | undefined;
  let written = 0;
  let runStart = 0;
  for (let at = 0; at <= text.length; at += 1) {
    if (at < text.length && !wrapsAt(text.charCodeAt(at))) continue;
    if (at - runStart >= longRunLength) {
      for (const [start, end] of unbreakableStretches(text.slice(runStart, at))) {
        parts ??= [];
        if (runStart + start > written) parts.push(text.slice(written, runStart + start));
        parts.push(stretchPieces(text.slice(runStart + start, runStart + end)));
        written = runStart + end;
      }
    }
    runStart = at + 1;
  }
  if (parts === undefined) return undefined;
  if (written < text.length) parts.push(text.slice(written));
  return parts;
}

const runLook: CSSProperties = { wordBreak: 'break-all' };

/**
 * Realm text as drawn: the text itself, or, when it holds a long stretch without a place to break,
 * the same text with each such stretch in pieces that break at a line's end at little cost.
 */
export function wrappedRealmText(text: string): ReactNode {
  const parts = longRunParts(text);
  if (parts === undefined) return text;
  return parts.map((part, at) =>
    typeof part === 'string' ? (
      part
    ) : (
      <span key={at} style={runLook}>
        {part.flatMap((piece, index) => (index === 0 ? [piece] : [<wbr key={index} />, piece]))}
      </span>
    ),
  );
}
