// The signpost tags.
import { readSignedWholeNumber } from '../../link/wireNumbers';
import type { Signpost } from './signpostsSlice';

// Read from the line with its trailing white space already cut, so that nothing backtracks over it.
const signLine = /^MORVENDEL_SIGN:([0-9]+):(-?[0-9]+):(-?[0-9]+):([^:]*):(.*)$/s;
const signRemoveLine = /^MORVENDEL_SIGN_REMOVE:([0-9]+)\s*$/;

/** A signpost, its id kept as the realm wrote it; nothing for another line or a place too far to hold. */
export function parseSignLine(line: string): Signpost | undefined {
  const m = signLine.exec(line.trimEnd());
  const x = m ? readSignedWholeNumber(m[2] as string) : undefined;
  const y = m ? readSignedWholeNumber(m[3] as string) : undefined;
  if (!m || x === undefined || y === undefined) return undefined;
  return { id: m[1] as string, x, y, author: m[4] as string, text: m[5] as string };
}

/** The id of the signpost to take down. */
export function parseSignRemoveLine(line: string): string | undefined {
  return signRemoveLine.exec(line)?.[1];
}
