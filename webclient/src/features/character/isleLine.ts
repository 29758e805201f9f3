// The isle goods line: mithril, lembas, athelas, phial and coats, in this order.
import type { CharacterState } from './characterSlice';

const isleLine = /^MORVENDEL_ISLE:([0-9]+),([0-9]+),([0-9]+),([0-9]+),([0-9]+)\s*$/;

export function parseIsleLine(line: string): CharacterState | undefined {
  const m = isleLine.exec(line);
  if (!m) return undefined;
  return { mithril: Number(m[1]), lembas: Number(m[2]), athelas: Number(m[3]), phial: Number(m[4]), coats: Number(m[5]) };
}
