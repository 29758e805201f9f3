// The riddle and smoke-ring announcements, stamped with their arrival time.
import { readWholeNumber } from '../../link/wireNumbers';
import type { Riddle, Smoke } from '../dialogs/dialogSlice';

// Read from the line with its trailing white space already cut, so that nothing backtracks over it.
const riddleLine = /^MORVENDEL_RIDDLE:([0-9]+)$/;
const smokeLine = /^MORVENDEL_SMOKE:([A-Za-z0-9_]+):([0-9]+):([0-9]+):([0-9]+):([0-9]+)$/;

export function parseRiddleLine(line: string, now: number): Riddle | undefined {
  const m = riddleLine.exec(line.trimEnd());
  const seconds = m ? readWholeNumber(m[1] as string) : undefined;
  return seconds === undefined ? undefined : { seconds, at: now };
}

export function parseSmokeLine(line: string, now: number): Smoke | undefined {
  const m = smokeLine.exec(line.trimEnd());
  if (!m) return undefined;
  const [round, rounds, target, millis] = m.slice(2).map((digits) => readWholeNumber(digits));
  if (round === undefined || rounds === undefined || target === undefined || millis === undefined) return undefined;
  return { mode: m[1] as string, round, rounds, target, millis, at: now };
}
