// The riddle and smoke-ring announcements, stamped with their arrival time.
import { readWholeNumber, readWholeNumbers, unreadableLine, type UnreadableLine } from '../../link/wireNumbers';
import type { Riddle, Smoke } from '../dialogs/dialogSlice';

// Read from the line with its trailing white space already cut, so that nothing backtracks over it.
const riddleLine = /^MORVENDEL_RIDDLE:([0-9]+)$/;
const smokeLine = /^MORVENDEL_SMOKE:([A-Za-z0-9_]+):([0-9]+):([0-9]+):([0-9]+):([0-9]+)$/;

/** The riddle's seconds; nothing for another line, `unreadableLine` for a count too large to hold. */
export function parseRiddleLine(line: string, now: number): Riddle | UnreadableLine | undefined {
  const m = riddleLine.exec(line.trimEnd());
  if (!m) return undefined;
  const seconds = readWholeNumber(m[1] as string);
  return seconds === undefined ? unreadableLine : { seconds, at: now };
}

/** The smoke-ring round; nothing for another line, `unreadableLine` for a count too large to hold. */
export function parseSmokeLine(line: string, now: number): Smoke | UnreadableLine | undefined {
  const m = smokeLine.exec(line.trimEnd());
  if (!m) return undefined;
  const numbers = readWholeNumbers(m.slice(2) as string[]);
  if (!numbers) return unreadableLine;
  const [round, rounds, target, millis] = numbers as [number, number, number, number];
  return { mode: m[1] as string, round, rounds, target, millis, at: now };
}
