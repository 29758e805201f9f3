// The signpost tags.
import type { Signpost } from './signpostsSlice';

// Read from the line with its trailing white space already cut, so that nothing backtracks over it.
const signLine = /^MORVENDEL_SIGN:([0-9]+):(-?[0-9]+):(-?[0-9]+):([^:]*):(.*)$/s;
const signRemoveLine = /^MORVENDEL_SIGN_REMOVE:([0-9]+)\s*$/;

export function parseSignLine(line: string): Signpost | undefined {
  const m = signLine.exec(line.trimEnd());
  if (!m) return undefined;
  return { id: Number(m[1]), x: Number(m[2]), y: Number(m[3]), author: m[4] as string, text: m[5] as string };
}

export function parseSignRemoveLine(line: string): number | undefined {
  const m = signRemoveLine.exec(line);
  return m ? Number(m[1]) : undefined;
}
