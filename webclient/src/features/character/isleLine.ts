// The isle goods line: mithril, lembas, athelas, phial and coats, in this order.
import { readWholeNumbers, unreadableLine, type UnreadableLine } from '../../link/wireNumbers';
import type { CharacterState } from './characterSlice';

const isleLine = /^MORVENDEL_ISLE:([0-9]+),([0-9]+),([0-9]+),([0-9]+),([0-9]+)$/;

/** The five counts; nothing for another line, `unreadableLine` when a count is too large to hold. */
export function parseIsleLine(line: string): CharacterState | UnreadableLine | undefined {
  const m = isleLine.exec(line.trimEnd());
  if (!m) return undefined;
  const counts = readWholeNumbers(m.slice(1) as string[]);
  if (!counts) return unreadableLine;
  const [mithril, lembas, athelas, phial, coats] = counts as [number, number, number, number, number];
  return { mithril, lembas, athelas, phial, coats };
}
