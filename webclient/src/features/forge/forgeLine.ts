// The smith's offer as the realm announces it: the pieces of equipment he could improve, each
// with its strength now and after the work.
import { readDecimalNumber } from '../../link/wireNumbers';
import { readUpTo } from '../../shared/readUpTo';
import type { Chip } from '../cards/storyCard';

export interface ForgePiece {
  readonly piece: string;
  readonly now: number;
  readonly after: number;
}

export type ForgePhase = 'offer' | 'working' | 'done';

/** The forge as shown. */
export interface ForgeState {
  readonly pieces: readonly ForgePiece[];
  readonly phase: ForgePhase;
  /** The result chips, empty until the work is done. */
  readonly chips: readonly Chip[];
}

export const forgeTag = 'MORVENDEL_FORGE';

const valueOr0 = (text: string): number => readDecimalNumber(text) ?? 0;

/**
 * The most pieces a forge offers. Each piece is chosen with an answer button of its own, and
 * there are eight answer buttons: a piece past them could never be chosen.
 */
export const forgePieceLimit = 8;

/**
 * The pieces of a forge line (possibly none: the line is a forge line all the same), or
 * nothing when the line is no forge line. A piece field that is not "name~now~after" with a
 * name is dropped, and the pieces past the limit.
 */
export function parseForgeLine(raw: string): ForgePiece[] | undefined {
  if (!raw.startsWith(forgeTag)) return undefined;
  const fields = raw.trimEnd().split('|');
  if (fields[0] !== forgeTag) return undefined;
  return readUpTo(fields.slice(1), forgePieceLimit, (field): ForgePiece | undefined => {
    const parts = field.split('~');
    if (parts.length !== 3) return undefined;
    const [piece, now, after] = parts as [string, string, string];
    return piece === '' ? undefined : { piece, now: valueOr0(now), after: valueOr0(after) };
  });
}
