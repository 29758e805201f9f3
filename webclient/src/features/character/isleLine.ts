// The isle goods line: mithril, lembas, athelas, phial and coats, in this order.
import { readWholeNumber } from '../../link/wireNumbers';
import type { CharacterState } from './characterSlice';

const isleLine = /^MORVENDEL_ISLE:([0-9]+),([0-9]+),([0-9]+),([0-9]+),([0-9]+)$/;

/** The five counts, or nothing when the line is no isle line or a count is too large to hold. */
export function parseIsleLine(line: string): CharacterState | undefined {
  const m = isleLine.exec(line.trimEnd());
  if (!m) return undefined;
  const [mithril, lembas, athelas, phial, coats] = m.slice(1).map((digits) => readWholeNumber(digits));
  if (mithril === undefined || lembas === undefined || athelas === undefined || phial === undefined || coats === undefined) {
    return undefined;
  }
  return { mithril, lembas, athelas, phial, coats };
}
