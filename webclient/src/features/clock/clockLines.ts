// The realm clock's story lines and the weekly goal tag, and the realm time between reports.
import { v } from '../../shared/appearance/palettes';
import { readDecimalNumber, readWholeNumbers, unreadableLine, type UnreadableLine } from '../../link/wireNumbers';
import type { RealmClockState } from './realmClockSlice';
import type { RealmGoalState, TopHunter } from './realmGoalSlice';

/** One realm minute passes every five real seconds. */
export const realmMinuteMs = 5000;
const minutesPerDay = 1440;

const upperFirst = (text: string): string => text.charAt(0).toUpperCase() + text.slice(1);

// Read from the line with its trailing white space already cut, so that nothing backtracks over it.
const timeLine = /^Realm time: (\d{1,2}):(\d{2}) \((?:Day|Night)\), (.*)\.$/s;
const dateLine = /^Realm date: (.*)\.$/s;
const eventLine = /^Season event: ([^;]*); (.*)$/s;
const effectsLine = /^Season effects?: (.*)$/s;
const unavailableLine = 'Realm time unavailable.';

/** The text without one closing full stop. */
const withoutFullStop = (text: string): string => (text.endsWith('.') ? text.slice(0, -1) : text);

/** The clock data a line carries, `reset` for the time-unavailable line, or nothing. */
export function parseRealmClockLine(raw: string, now: number = Date.now()): RealmClockState | 'reset' | undefined {
  // Every story line comes by here: only the clock's own lines are read further.
  if (!raw.startsWith('Realm ') && !raw.startsWith('Season ')) return undefined;
  const line = raw.trimEnd();
  let m = timeLine.exec(line);
  if (m) {
    return {
      minute: Number(m[1]) * 60 + Number(m[2]),
      receivedAt: now,
      season: m[3] as string,
      effects: [],
      event: null,
    };
  }
  m = dateLine.exec(line);
  if (m) return { date: m[1] as string };
  m = eventLine.exec(line);
  if (m) {
    const effect = withoutFullStop(m[2] as string).replace(/ total$/, '');
    return { event: { name: (m[1] as string).trim(), effect: upperFirst(effect) } };
  }
  m = effectsLine.exec(line);
  if (m) return { effects: withoutFullStop(m[1] as string).split(/;\s*/).map(upperFirst) };
  return line === unavailableLine ? 'reset' : undefined;
}

const goalTag = /^MORVENDEL_GOAL:(\d+):(\d+):(\d+):(\d+):(.*)$/s;

function topHunters(text: string): TopHunter[] {
  const hunters: TopHunter[] = [];
  for (const entry of text.split(',')) {
    if (entry === '') continue;
    const split = entry.lastIndexOf('=');
    // An entry without "=" is a name without a count.
    const name = split < 0 ? entry : entry.slice(0, split);
    if (name === '') continue;
    hunters.push({ name, kills: split < 0 ? 0 : (readDecimalNumber(entry.slice(split + 1)) ?? 0) });
  }
  return hunters;
}

/** The weekly goal; nothing for another line, `unreadableLine` for a count too large to hold. */
export function parseRealmGoal(line: string): RealmGoalState | UnreadableLine | undefined {
  const m = goalTag.exec(line.trimEnd());
  if (!m) return undefined;
  const numbers = readWholeNumbers(m.slice(1, 5) as string[]);
  if (!numbers) return unreadableLine;
  const [progress, target, ends, bonusUntil] = numbers as [number, number, number, number];
  return { progress, target, ends, bonusUntil, top: topHunters(m[5] as string) };
}

/** The realm minute now, run on from the last report; nothing before a report. */
export function realmMinuteNow(clock: RealmClockState, now: number = Date.now()): number | undefined {
  if (clock.minute === undefined || clock.receivedAt === undefined) return undefined;
  const passed = Math.floor((now - clock.receivedAt) / realmMinuteMs);
  // A wall clock set back gives a negative count; the minute still lies within the day.
  return (((clock.minute + passed) % minutesPerDay) + minutesPerDay) % minutesPerDay;
}

export const isNightMinute = (minute: number): boolean => minute < 360 || minute >= 1080;

export function formatRealmTime(minute: number): string {
  const two = (n: number): string => String(n).padStart(2, '0');
  return `${two(Math.floor(minute / 60))}:${two(minute % 60)}`;
}

/** "1d 1h", "1h 1m" or "0m": the time left until a moment, in seconds since the epoch. */
export function timeLeftText(endSeconds: number, nowSeconds: number = Date.now() / 1000): string {
  const left = Math.max(0, Math.floor(endSeconds - nowSeconds));
  const days = Math.floor(left / 86400);
  const hours = Math.floor((left % 86400) / 3600);
  const minutes = Math.floor((left % 3600) / 60);
  if (days >= 1) return `${days}d ${hours}h`;
  if (hours >= 1) return `${hours}h ${minutes}m`;
  return `${minutes}m`;
}

export interface SeasonLook {
  readonly icon: string;
  readonly colour: string;
  readonly name: string;
  readonly english: string;
}

const seasonIcons: ReadonlyArray<{ readonly words: readonly string[]; readonly icon: string; readonly colour: string }> = [
  { words: ['winter', 'frost'], icon: 'ra-snowflake', colour: '#9cc9e8' },
  { words: ['spring', 'bloom'], icon: 'ra-sprout', colour: v('green') },
  { words: ['summer', 'high sun'], icon: 'ra-sun', colour: '#e8c25a' },
  { words: ['autumn', 'ember'], icon: 'ra-leaf', colour: '#d98a4a' },
];

/** A season text "Name (gloss)": its name, gloss, icon and colour. */
export function seasonLook(season: string): SeasonLook {
  const m = /^([^(]*)\(([^)]*)\)\s*$/.exec(season);
  const name = m ? (m[1] as string).trim() : season;
  const english = m ? (m[2] as string) : '';
  const lower = season.toLowerCase();
  const match = seasonIcons.find((entry) => entry.words.some((word) => lower.includes(word)));
  return { icon: match?.icon ?? 'ra-hourglass', colour: match?.colour ?? v('faded'), name, english };
}
