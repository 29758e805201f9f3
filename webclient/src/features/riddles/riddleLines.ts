// The riddle and smoke-ring announcements, stamped with their arrival time.
import type { Riddle, Smoke } from '../dialogs/dialogSlice';

const riddleLine = /^MORVENDEL_RIDDLE:([0-9]+)\s*$/;
const smokeLine = /^MORVENDEL_SMOKE:([A-Za-z0-9_]+):([0-9]+):([0-9]+):([0-9]+):([0-9]+)\s*$/;

export function parseRiddleLine(line: string, now: number): Riddle | undefined {
  const m = riddleLine.exec(line);
  return m ? { seconds: Number(m[1]), at: now } : undefined;
}

export function parseSmokeLine(line: string, now: number): Smoke | undefined {
  const m = smokeLine.exec(line);
  if (!m) return undefined;
  return {
    mode: m[1] as string,
    round: Number(m[2]),
    rounds: Number(m[3]),
    target: Number(m[4]),
    millis: Number(m[5]),
    at: now,
  };
}
