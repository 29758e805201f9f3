// The Terminal style's texts: the status lines, the goal bar and the keys.
import { textCompassAnswer } from '../../app/textCompassKeys';
import type { CharacterState } from '../../features/character/characterSlice';
import { relicLetters, wholeFigure } from '../../features/character/statusFigures';
import type { RealmGoalState } from '../../features/clock/realmGoalSlice';

/** Held means "Yes", "1" or the number 1. */
const held = (value: unknown): boolean => value === 'Yes' || value === '1' || value === 1;

export const terminalRelics = (character: CharacterState): string => relicLetters(character, held);

/** The fourth status line in three parts, so that the relics can carry their own tooltip. */
export function experienceParts(character: CharacterState): [string, string, string] {
  const c = character;
  const place = c.location !== undefined && c.location !== '' ? `  ${c.location} (${c.x ?? ''}, ${c.y ?? ''})` : '';
  return [`Experience:${wholeFigure(c.exp)}  Relics: `, terminalRelics(c), place];
}

export function terminalStatusLines(character: CharacterState): [string, string, string] {
  const n = wholeFigure;
  const c = character;
  const force = n(c.forceField);
  const energy = `Energy:${n(c.energy)}/${n(c.maxEnergy)}${force !== 0 ? `(+${force})` : ''}`;
  return [
    `${energy}  Strength:${n(c.strength)}/${n(c.maxStrength)}  Speed:${n(c.quickness)}/${n(c.maxQuickness)}  Mana:${n(c.mana)}/${n(c.maxMana)}`,
    `Gold:${n(c.gold)}  Gems:${n(c.gems)}  Shield:${n(c.shield)}  Sword:${n(c.sword)}  Quicksilver:${n(c.quicksilver)}  Amulets:${n(c.amulets)}  Charms:${n(c.charms)}`,
    experienceParts(c).join(''),
  ];
}

/**
 * The season's name without a trailing part in parentheses, found from the end by position so
 * that a season of long blank runs is read once.
 */
export function seasonName(season: string): string {
  const text = season.trimEnd();
  const open = text.lastIndexOf('(');
  if (open < 0 || text.indexOf(')', open) !== text.length - 1) return season;
  return text.slice(0, open).trimEnd();
}

export const goalBarCells = 30;

/** "#" for the part of the goal done, "." for the rest, 30 cells. */
export function goalBar(progress: number, target: number): string {
  const done = Math.min(goalBarCells, Math.max(0, Math.round((progress / target) * goalBarCells)));
  return `${'#'.repeat(done)}${'.'.repeat(goalBarCells - done)}`;
}

/** Whether the goal line is shown: a goal with a target. */
export const hasGoal = (goal: RealmGoalState): goal is RealmGoalState & { progress: number; target: number } =>
  typeof goal.target === 'number' && goal.target > 0 && typeof goal.progress === 'number';

export type TerminalKeyAction =
  | { readonly kind: 'answer'; readonly index: number }
  | { readonly kind: 'chat' | 'ravens' | 'deeds' | 'none' };

const none: TerminalKeyAction = { kind: 'none' };

/**
 * What a key does on the story screen. `code` tells the digit row from the number pad: only
 * the digit row answers.
 */
export function terminalKeyAction(key: string, code: string, labels: readonly string[], compass: boolean): TerminalKeyAction {
  const labelled = (index: number): boolean => (labels[index] ?? '').trim() !== '';
  const digit = /^Digit([1-8])$/.exec(code);
  if (digit && key === digit[1]) return { kind: 'answer', index: Number(digit[1]) - 1 };
  if (key === ' ') {
    const first = labels.findIndex((_, index) => index < 8 && labelled(index));
    return first >= 0 ? { kind: 'answer', index: first } : none;
  }
  const move = textCompassAnswer(key, compass);
  if (move !== undefined) return { kind: 'answer', index: move };
  if (key === 'Enter') return { kind: 'chat' };
  if (key === 'r' || key === 'R') return { kind: 'ravens' };
  if (key === 'd' || key === 'D') return { kind: 'deeds' };
  return none;
}
