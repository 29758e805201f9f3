// Numbers as the realm writes them into its lines. JavaScript reads a run of hundreds of digits
// as Infinity, and any whole number beyond 2^53 as a neighbour of itself, so two different
// numbers could read as one: a number that cannot be held exactly is no number here. Ids are
// never read as numbers at all: they are names, kept and compared as the realm wrote them.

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
