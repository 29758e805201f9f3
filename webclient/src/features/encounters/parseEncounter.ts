// The encounter tag as the line router reaches it. Until encounters are built no line is
// read as one, and the router treats it like any other line.
import type { Encounter } from './encounter';

export function parseEncounter(_line: string, _now: number): Encounter | undefined {
  return undefined;
}
