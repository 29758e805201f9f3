// How the text-screen styles write the character's figures.
import type { CharacterState } from './characterSlice';

/** A field's value as a whole number: rounded down, 0 when it is not a number. */
export function wholeFigure(value: unknown): number {
  const number = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : Number.NaN;
  return Number.isFinite(number) ? Math.floor(number) : 0;
}

const relics = [
  ['cloak', 'C'],
  ['blessing', 'B'],
  ['crown', 'K'],
  ['palantir', 'P'],
  ['ring', 'R'],
  ['virgin', 'V'],
  ['staff', 'S'],
] as const;

/**
 * Seven characters for cloak, blessing, crown, palantir, ring, virgin and staff: the relic's
 * letter when `held` says so, "-" when not. Each style has its own test of "held".
 */
export function relicLetters(character: CharacterState, held: (value: unknown) => boolean): string {
  return relics.map(([field, letter]) => (held(character[field]) ? letter : '-')).join('');
}
