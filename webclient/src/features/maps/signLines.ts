// The signpost tags.
import { readSignedWholeNumber, readWholeNumber, unreadableLine, type UnreadableLine } from '../../link/wireNumbers';
import type { Signpost } from './signpostsSlice';

// Read from the line with its trailing white space already cut, so that nothing backtracks over it.
const signLine = /^MORVENDEL_SIGN:([0-9]+):(-?[0-9]+):(-?[0-9]+):([^:]*):(.*)$/s;
const signRemoveLine = /^MORVENDEL_SIGN_REMOVE:([0-9]+)\s*$/;

/** A signpost; nothing for another line, `unreadableLine` for an id or place too large to hold. */
export function parseSignLine(line: string): Signpost | UnreadableLine | undefined {
  const m = signLine.exec(line.trimEnd());
  if (!m) return undefined;
  const id = readWholeNumber(m[1] as string);
  const x = readSignedWholeNumber(m[2] as string);
  const y = readSignedWholeNumber(m[3] as string);
  if (id === undefined || x === undefined || y === undefined) return unreadableLine;
  return { id, x, y, author: m[4] as string, text: m[5] as string };
}

/** The id of the signpost to take down; `unreadableLine` for one too large to hold. */
export function parseSignRemoveLine(line: string): number | UnreadableLine | undefined {
  const m = signRemoveLine.exec(line);
  return m ? (readWholeNumber(m[1] as string) ?? unreadableLine) : undefined;
}
