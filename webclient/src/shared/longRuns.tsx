// Realm text as the page draws it. Every box of the page breaks a word too long for its line
// (the component kit gives every element `overflow-wrap: break-word`, some boxes `anywhere`), and
// a run with no place to wrap (thousands of digits, or of Arabic or Thai letters) costs the
// browser time that grows with the square of the run when it breaks the run at each line's end:
// one line of 16,000 Arabic letters (32 KiB) took Chromium 0.3 to 0.95 s and WebKitGTK up to
// 1.4 s to show. Such a run is drawn in a span that may break between any two letters, as short
// pieces with a break opportunity (`<wbr>`) between them. Lines break where the run would have
// been broken anyway; Chromium reshapes at most one piece at a break, and WebKit, which took time
// growing with the square of the run for pieces without the `<wbr>`, stays linear. No character
// is added, so the page's text and what the player copies are the line itself.
import type { CSSProperties, ReactNode } from 'react';

/**
 * The shortest run without a blank that is drawn in pieces. Far longer than any word or web
 * address a realm or player writes, so that ordinary lines are drawn exactly as written.
 */
export const longRunLength = 256;

/** The length of a long run's pieces (UTF-16 units; a piece never ends inside a character). */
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

let graphemes: Intl.Segmenter | undefined;

/** The run cut into pieces of about `longRunPiece` units, each ending between two characters. */
function runPieces(run: string): string[] {
  graphemes ??= new Intl.Segmenter(undefined, { granularity: 'grapheme' });
  const segments = graphemes.segment(run);
  const pieces: string[] = [];
  let from = 0;
  let cut = longRunPiece;
  while (cut < run.length) {
    const character = segments.containing(cut);
    if (character === undefined) break;
    if (character.index > from) {
      pieces.push(run.slice(from, character.index));
      from = character.index;
      cut = from + longRunPiece;
    } else {
      // One character longer than a piece (a letter under a very long stack): it stays whole.
      cut = character.index + character.segment.length;
    }
  }
  pieces.push(run.slice(from));
  return pieces;
}

/**
 * The text as parts: the text between long runs as it is, each run of at least `longRunLength`
 * units without a blank as its pieces; nothing when the text has no such run.
 */
export function longRunParts(text: string): (string | string[])[] | undefined {
  // Most lines are shorter than one long run: nothing to look at.
  if (text.length < longRunLength) return undefined;
  let parts: (string | string[])[] | undefined;
  let written = 0;
  let runStart = 0;
  for (let at = 0; at <= text.length; at += 1) {
    if (at < text.length && !wrapsAt(text.charCodeAt(at))) continue;
    if (at - runStart >= longRunLength) {
      parts ??= [];
      if (runStart > written) parts.push(text.slice(written, runStart));
      parts.push(runPieces(text.slice(runStart, at)));
      written = at;
    }
    runStart = at + 1;
  }
  if (parts === undefined) return undefined;
  if (written < text.length) parts.push(text.slice(written));
  return parts;
}

const runLook: CSSProperties = { wordBreak: 'break-all' };

/**
 * Realm text as drawn: the text itself, or, when it holds a long run, the same text with each
 * long run in pieces that break at a line's end at little cost.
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
