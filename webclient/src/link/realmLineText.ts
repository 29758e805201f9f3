// What every line from the realm is made into before any part of the client reads or draws it.
// A realm's lines are short; a broken or hostile stream can send lines that no realm writes and
// that a browser spends seconds to minutes laying out: one line of megabytes, thousands of
// combining marks stacked on one letter (laid out in time that grows with the square of the
// run), thousands of replacement characters where the bytes were no text. Each is cut here, once.
import { cutToBytes, utf8Length } from './utf8Text';

/**
 * The most UTF-8 bytes of one line. The longest lines a realm sends are its lists of every
 * order's tag, banner or title (a few kilobytes for a few hundred orders) and an authenticator
 * address (under 3 KB, the most a QR code holds); story, chat, raven and table lines are a few
 * hundred bytes. 32 KiB leaves room many times over.
 */
export const lineByteLimit = 32 * 1024;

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

/** Whether the line has more UTF-8 bytes than a line may. */
export function overLineLimit(line: string): boolean {
  return line.length > lineByteLimit || (line.length * 3 > lineByteLimit && utf8Length(line) > lineByteLimit);
}

/** A line from the realm as the client reads it: within the byte limit, its runs cut. */
export function realmLineText(line: string, cut = overLineLimit(line)): string {
  const bounded = cut ? cutToBytes(line, lineByteLimit) : line;
  return collapseReplacementRuns(cutMarkRuns(bounded));
}
