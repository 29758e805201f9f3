// The Original style's boxed status: seven lines of exactly 80 characters.
import type { CharacterState } from '../../features/character/characterSlice';

/** The width of a field between "| " and " |". */
export const fieldWidth = 76;
const rule = `+${'-'.repeat(fieldWidth + 2)}+`;

/** The text cut to the width, or padded with blanks to it. */
export function fitColumns(text: string, width = fieldWidth): string {
  return text.length >= width ? text.slice(0, width) : text.padEnd(width, ' ');
}

/** A left part and a right part that ends at the right edge, when there is room for both. */
export function spreadColumns(left: string, right: string, width = fieldWidth): string {
  const room = width - right.length;
  return room > 1 ? fitColumns(left, room) + right : fitColumns(`${left} ${right}`, width);
}

/** A field's value as a whole number: rounded down, 0 when it is not a number. */
export function statusNumber(value: unknown): number {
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

const held = (value: unknown): boolean => value === 'Yes' || value === '1' || value === 1 || value === true;

/** Seven characters: the relic's letter when it is held, "-" when not. */
export function relicLetters(character: CharacterState): string {
  return relics.map(([field, letter]) => (held(character[field]) ? letter : '-')).join('');
}

export function energyText(character: CharacterState): string {
  const force = statusNumber(character.forceField);
  return `Energy:${statusNumber(character.energy)}/${statusNumber(character.maxEnergy)}${force !== 0 ? `(+${force})` : ''}`;
}

const known = (value: unknown): boolean => value !== undefined && value !== null && value !== '';

export function originalStatusLines(character: CharacterState): string[] {
  const n = (value: unknown): number => statusNumber(value);
  const c = character;
  const fields = [
    spreadColumns(`Name: ${c.name || 'Adventurer'}`, known(c.level) ? `Level: ${c.level}` : ''),
    fitColumns(`${energyText(c)}  Strength:${n(c.strength)}/${n(c.maxStrength)}  Speed:${n(c.quickness)}/${n(c.maxQuickness)}`),
    fitColumns(`Mana:${n(c.mana)}/${n(c.maxMana)}  Gold:${n(c.gold)}  Gems:${n(c.gems)}  Shield:${n(c.shield)}  Sword:${n(c.sword)}`),
    fitColumns(`Quicksilver:${n(c.quicksilver)}  Amulets:${n(c.amulets)}  Charms:${n(c.charms)}  Relics:${relicLetters(c)}`),
    spreadColumns(`Experience:${n(c.exp)}`, known(c.location) ? `${c.location} (${c.x ?? ''}, ${c.y ?? ''})` : ''),
  ];
  return [rule, ...fields.map((field) => `| ${field} |`), rule];
}
