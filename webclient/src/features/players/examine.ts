// The realm's examine answer read for the hero card: fields, blessings and curses, other lines,
// the numbers and yes-values in it, and the name that the card's buttons act on.
import { readDecimalNumber } from '../../link/wireNumbers';

export interface ExamineText {
  readonly title: string;
  readonly fields: ReadonlyMap<string, string>;
  readonly buffs: readonly string[];
  readonly extra: readonly string[];
}

const genderAndPoison = /^Gender:\s?(Male|Female)Poison:(.*)$/;

export function parseExamineText(lines: readonly string[]): ExamineText {
  const fields = new Map<string, string>();
  const buffs: string[] = [];
  const extra: string[] = [];
  let inBuffs = false;
  for (const whole of lines.slice(1)) {
    const line = whole.trimEnd();
    if (line.trim() === '') {
      inBuffs = false;
      continue;
    }
    if (line === 'Buffs:') {
      inBuffs = true;
      continue;
    }
    if (inBuffs) {
      if (line.trim().toLowerCase() !== 'none') buffs.push(line.trim());
      continue;
    }
    const both = genderAndPoison.exec(line);
    if (both) {
      fields.set('Gender', both[1] as string);
      fields.set('Poison', (both[2] as string).trim());
      continue;
    }
    const colon = line.indexOf(':');
    if (colon > 0) fields.set(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
    else extra.push(line.trim());
  }
  return { title: (lines[0] ?? '').trim(), fields, buffs, extra };
}

export const knownExamineFields: ReadonlySet<string> = new Set([
  'Location', 'Account', 'Network', 'Channel', 'Plays On', 'Away', 'House', 'Level', 'Experience',
  'Next Level At', 'Energy', 'Strength', 'Quickness', 'Brains', 'Magic Level', 'Mana', 'Gender',
  'Poison', 'Sin', 'Lives', 'Gold', 'Gems', 'Holy Water', 'Amulets', 'Charms', 'Tokens',
  'Staves / Crowns', 'Virgin', 'Blessing', 'Palantir', 'Ring', 'Staff of the Fallen Sage',
  'Staff of Curunir', 'Cloaked', 'Blind', 'Age', 'Degenerated', 'Played For', 'Loaded On', 'Created On',
]);

/** A whole text read as a decimal number; 0 when it is none ("12abc" is none). */
export function wholeNumberOrZero(text: string | undefined): number {
  return readDecimalNumber(text ?? '') ?? 0;
}

/** A hero card value as a number: only its digits, "." and "-" count; 0 when they are no number. */
export function examineNumber(value: string | undefined): number {
  return wholeNumberOrZero((value ?? '').replace(/[^0-9.-]/g, ''));
}

/** "—" for an absent or empty value, else its number with the locale's digit grouping. */
export function examineNumberText(value: string | undefined): string {
  return value === undefined || value.trim() === '' ? '—' : examineNumber(value).toLocaleString();
}

export function isYes(value: string | undefined): boolean {
  return /^(yes|true|1)$/i.test((value ?? '').trim());
}

export interface SplitStat {
  readonly total: number;
  readonly base: number;
  readonly bonus: number;
}

/**
 * "total (base + bonus)" as three numbers; any other value is its own total and base. Read by
 * the positions of its marks, the first "(" and the first "+" and ")" after it, so that long
 * runs of blanks between them cost one pass.
 */
export function splitStat(value: string | undefined): SplitStat {
  const text = value ?? '';
  const open = text.indexOf('(');
  const plus = open < 0 ? -1 : text.indexOf('+', open + 1);
  const close = open < 0 ? -1 : text.indexOf(')', open + 1);
  const total = text.slice(0, Math.max(0, open)).trim();
  if (open >= 0 && plus >= 0 && close > plus && total !== '') {
    return {
      total: examineNumber(total),
      base: examineNumber(text.slice(open + 1, plus)),
      bonus: examineNumber(text.slice(plus + 1, close)),
    };
  }
  const whole = examineNumber(value);
  return { total: whole, base: whole, bonus: 0 };
}

/** The experience bar's fill in percent, 0 to 100. */
export function experiencePercent(level: number, experience: number, nextLevel: number): number {
  const floor = 1800 * level * level;
  let percent = 0;
  if (nextLevel > floor && experience >= floor) percent = ((experience - floor) / (nextLevel - floor)) * 100;
  else if (nextLevel > 0) percent = (experience / nextLevel) * 100;
  return Math.min(100, Math.max(0, percent));
}

// " the " inside this seat's name is part of the title, not the start of an epithet.
const heraldSeat = 'Herald of the West';
const romanNumeral = /^[IVXLCDM]+$/;

/** The text without a last word that is a Roman numeral ("Ann II" is Ann); the text is trimmed. */
function withoutTrailingNumeral(text: string): string {
  let start = text.length;
  while (start > 0 && !/\s/.test(text.charAt(start - 1))) start -= 1;
  return start > 0 && romanNumeral.test(text.slice(start)) ? text.slice(0, start).trimEnd() : text;
}

/**
 * The player the card is about: the title up to its first " the " (not the one in "Herald of
 * the West"), without a trailing numeral; then the longest listed name that it is or ends
 * with after a blank; else its last word. Nothing when the title gives no name.
 */
export function heroName(title: string, playerNames: readonly string[]): string | undefined {
  const searchable = title.split(heraldSeat).join('Herald_of_the_West');
  const cut = searchable.indexOf(' the ');
  const named = withoutTrailingNumeral((cut < 0 ? title : title.slice(0, cut)).trim());
  if (named === '') return undefined;
  let best: string | undefined;
  for (const name of playerNames) {
    if (name === '' || (named !== name && !named.endsWith(` ${name}`))) continue;
    if (best === undefined || name.length > best.length) best = name;
  }
  return best ?? named.split(/\s+/).at(-1);
}

const staffAccounts = new Set(['DEVELOPER', 'STAFF', '<UNAVAILABLE>']);

/** Staff have no character page. */
export function isStaffCard(title: string, account: string | undefined): boolean {
  return /^(Developer|Wizard) /.test(title) || staffAccounts.has((account ?? '').trim().toUpperCase());
}

/** A wager typed in the duel dialog: whole gold, never below 0; 0 when it is no number. */
export function wagerOf(input: string): number {
  return Math.max(0, Math.floor(wholeNumberOrZero(input)));
}
