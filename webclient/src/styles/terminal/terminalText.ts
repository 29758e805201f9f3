// The Terminal style's texts: the status lines, the goal bar and the keys.
import { textCompassAnswer } from '../../shared/textCompassKeys';
import type { CharacterState } from '../../features/character/characterSlice';
import { relicLetters, wholeFigure } from '../../features/character/statusFigures';
import type { RealmGoalState } from '../../features/clock/realmGoalSlice';
import { accentedName } from '../../features/realms/realms';

/** Held means "Yes", "1" or the number 1. */
const held = (value: unknown): boolean => value === 'Yes' || value === '1' || value === 1;

export const relicsTitle = 'Cloak, Blessing, Crown (K), Palantir, Ring, Virgin, Staff';

/**
 * One field of a status line. A narrow screen wraps the lines between fields, never inside a
 * figure; only a long field (the place) may wrap inside itself.
 */
export interface StatusField {
  readonly text: string;
  /** A tail with its own tooltip: the relics' letters. */
  readonly tip?: { readonly text: string; readonly title: string };
  readonly long?: boolean;
}

/** The blanks between two fields of a line. */
export const fieldGap = '  ';

/** Lines 2 to 4 of the status, field by field. */
export function terminalStatusFields(character: CharacterState): StatusField[][] {
  const n = wholeFigure;
  const c = character;
  const force = n(c.forceField);
  const field = (text: string): StatusField => ({ text });
  const figures = [
    field(`Energy:${n(c.energy)}/${n(c.maxEnergy)}${force !== 0 ? `(+${force})` : ''}`),
    field(`Strength:${n(c.strength)}/${n(c.maxStrength)}`),
    field(`Speed:${n(c.quickness)}/${n(c.maxQuickness)}`),
    field(`Mana:${n(c.mana)}/${n(c.maxMana)}`),
  ];
  const treasure = [
    field(`Gold:${n(c.gold)}`),
    field(`Gems:${n(c.gems)}`),
    field(`Shield:${n(c.shield)}`),
    field(`Sword:${n(c.sword)}`),
    field(`Quicksilver:${n(c.quicksilver)}`),
    field(`Amulets:${n(c.amulets)}`),
    field(`Charms:${n(c.charms)}`),
  ];
  const experience: StatusField[] = [
    field(`Experience:${n(c.exp)}`),
    { text: 'Relics: ', tip: { text: relicLetters(c, held), title: relicsTitle } },
  ];
  if (c.location !== undefined && c.location !== '') {
    experience.push({ text: `${accentedName(c.location)} (${c.x ?? ''}, ${c.y ?? ''})`, long: true });
  }
  return [figures, treasure, experience];
}

/** The status lines as plain text. */
export function terminalStatusLines(character: CharacterState): string[] {
  return terminalStatusFields(character).map((line) => line.map((field) => field.text + (field.tip?.text ?? '')).join(fieldGap));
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
