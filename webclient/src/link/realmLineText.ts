// What every line from the realm is made into before any part of the client reads or draws it.
// A realm's lines are short (its lists of every character's order and title aside, which are
// read, never drawn whole); a broken or hostile stream can send lines that no realm writes and
// that a browser spends seconds to minutes laying out: one line of megabytes, thousands of
// combining marks stacked on one letter (laid out in time that grows with the square of the
// run), thousands of replacement characters where the bytes were no text. Each is cut here, once.
import { cutToBytes, utf8Length } from './utf8Text';

/**
 * The most UTF-8 bytes of one line. Story, chat, raven and table lines are a few hundred bytes,
 * an authenticator address under 3 KB (the most a QR code holds), a story card's closing line
 * of chips a few KB. 32 KiB leaves room many times over. The realm's maps of every character's
 * order and title grow with the characters in the realm, not with anything on screen; they have
 * their own bound, `mapLineByteLimit`.
 */
export const lineByteLimit = 32 * 1024;

/**
 * The most UTF-8 bytes of a line that lists the orders, banners or titles of the whole realm:
 * one entry per character, a name of at most 63 characters, "=", a title or tag, ",". With the
 * name in four-byte characters and a title of 63 two-byte letters an entry is 380 bytes, and
 * 5,000 characters 1.9 MB; entries of plain letters fit 16,000 times. Reading costs about what
 * the same bytes of ordinary lines cost, and a line that never ends holds no more than this.
 */
export const mapLineByteLimit = 2 * 1024 * 1024;

/**
 * The most combining marks kept on one character. Real text stacks a few: Vietnamese two,
 * Hebrew with its points and cantillation four, a Tibetan stack five or six.
 */
export const marksPerCharacter = 8;

const markRunPastLimit = new RegExp(`(\\p{M}{${marksPerCharacter}})\\p{M}+`, 'gu');
const replacementRun = /\uFFFD{2,}/g;

/** The text with every run of combining marks cut to its first `marksPerCharacter`. */
export function cutMarkRuns(text: string): string {
  return text.replace(markRunPastLimit, '$1');
}

/**
 * The text with every run of replacement characters made one: a run says only that bytes here
 * were no text, however many there were.
 */
export function collapseReplacementRuns(text: string): string {
  return text.replace(replacementRun, '\uFFFD');
}

/** Whether the line has more UTF-8 bytes than `limit`. */
export function overLineLimit(line: string, limit = lineByteLimit): boolean {
  return line.length > limit || (line.length * 3 > limit && utf8Length(line) > limit);
}

const nonWhite = /\S/g;

/** Whether the text holds anything but white space from `from` on. */
export function holdsText(text: string, from = 0): boolean {
  nonWhite.lastIndex = from;
  return nonWhite.test(text);
}

/** A line within its byte limit. */
export interface BoundedLine {
  readonly text: string;
  /**
   * Text past the limit was lost. White space alone is no loss: the tags allow it at their end,
   * so a line padded with blanks past the limit reads as it was sent.
   */
  readonly lostText: boolean;
}

/** The line cut to `limit` bytes. */
export function boundLine(line: string, limit = lineByteLimit): BoundedLine {
  if (!overLineLimit(line, limit)) return { text: line, lostText: false };
  const text = cutToBytes(line, limit);
  return { text, lostText: holdsText(line, text.length) };
}

/** A line from the realm as the client reads it: within the byte limit, its runs cut. */
export function realmLineText(line: string, limit = lineByteLimit): BoundedLine {
  const { text, lostText } = boundLine(line, limit);
  return { text: collapseReplacementRuns(cutMarkRuns(text)), lostText };
}

const tagBeginning = /^MORVENDEL_[A-Z]/;
// The reaction tag alone is read without regard to case.
const reactionTagBeginning = /^MORVENDEL_REACT:/i;

/** A line of in-band tag form: the tag's beginning and an upper-case tag name. */
export function isTagLine(line: string): boolean {
  return tagBeginning.test(line) || reactionTagBeginning.test(line);
}
