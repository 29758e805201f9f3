// Numbers as the realm writes them into its lines. JavaScript reads a run of hundreds of digits
// as Infinity, and any whole number beyond 2^53 as a neighbour of itself, so two different
// numbers could read as one: a number that cannot be held exactly is no number here. Ids are
// numbers too, so "007" and "7" name one thing; an id too large to hold names nothing.

const digitsOnly = /^[0-9]+$/;
const signedDigits = /^[+-]?[0-9]+$/;
// Each part can match in one way only, so a long run that fails at its end is read once.
const decimalText = /^[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?$/;

const exact = (value: number): number | undefined => (Number.isSafeInteger(value) ? value : undefined);

/** Digits, white space around them ignored, as a whole number; nothing when they are no number or too large to hold exactly. */
export function readWholeNumber(text: string): number | undefined {
  const trimmed = text.trim();
  return digitsOnly.test(trimmed) ? exact(Number(trimmed)) : undefined;
}

/** Each text read by `readWholeNumber`; nothing when any of them cannot be read. */
export function readWholeNumbers(texts: readonly string[]): number[] | undefined {
  const numbers = texts.map(readWholeNumber);
  return numbers.every((value) => value !== undefined) ? (numbers as number[]) : undefined;
}

/**
 * What a tag's reader answers for a line of the tag's form that carries a number too large to
 * hold: the router takes the line and does nothing with it, so a tag never shows as story text.
 */
export const unreadableLine: unique symbol = Symbol('unreadable line');
export type UnreadableLine = typeof unreadableLine;

/** Like `readWholeNumber`, with an optional sign. */
export function readSignedWholeNumber(text: string): number | undefined {
  const trimmed = text.trim();
  return signedDigits.test(trimmed) ? exact(Number(trimmed)) : undefined;
}

/**
 * A decimal number (sign, digits, fraction, exponent), white space around it ignored; nothing
 * when it is none or lies beyond the whole numbers that are held exactly.
 */
export function readDecimalNumber(text: string): number | undefined {
  const trimmed = text.trim();
  if (!decimalText.test(trimmed)) return undefined;
  const value = Number(trimmed);
  return Math.abs(value) <= Number.MAX_SAFE_INTEGER ? value : undefined;
}
