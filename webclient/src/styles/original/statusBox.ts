// The Original style's boxed status: seven lines of exactly 80 characters.
import type { CharacterState } from '../../features/character/characterSlice';
import { relicLetters, wholeFigure } from '../../features/character/statusFigures';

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

/** Held means "Yes", "1", the number 1 or true. */
const held = (value: unknown): boolean => value === 'Yes' || value === '1' || value === 1 || value === true;

export function energyText(character: CharacterState): string {
  const force = wholeFigure(character.forceField);
  return `Energy:${wholeFigure(character.energy)}/${wholeFigure(character.maxEnergy)}${force !== 0 ? `(+${force})` : ''}`;
}

const known = (value: unknown): boolean => value !== undefined && value !== null && value !== '';

export function originalStatusLines(character: CharacterState): string[] {
  const n = (value: unknown): number => wholeFigure(value);
  const c = character;
  const fields = [
    spreadColumns(`Name: ${c.name || 'Adventurer'}`, known(c.level) ? `Level: ${c.level}` : ''),
    fitColumns(`${energyText(c)}  Strength:${n(c.strength)}/${n(c.maxStrength)}  Speed:${n(c.quickness)}/${n(c.maxQuickness)}`),
    fitColumns(`Mana:${n(c.mana)}/${n(c.maxMana)}  Gold:${n(c.gold)}  Gems:${n(c.gems)}  Shield:${n(c.shield)}  Sword:${n(c.sword)}`),
    fitColumns(`Quicksilver:${n(c.quicksilver)}  Amulets:${n(c.amulets)}  Charms:${n(c.charms)}  Relics:${relicLetters(c, held)}`),
    spreadColumns(`Experience:${n(c.exp)}`, known(c.location) ? `${c.location} (${c.x ?? ''}, ${c.y ?? ''})` : ''),
  ];
  return [rule, ...fields.map((field) => `| ${field} |`), rule];
}
