// The sent-raven line: id, time, recipient (no colon), the text (which may hold colons and line
// breaks), and, when the client asked for read receipts, ":" and the read time at its very end.
import { readWholeNumber, readWholeNumbers, unreadableLine, type UnreadableLine } from '../../link/wireNumbers';
import type { SentRaven } from './ravensSlice';

// Read from the line with its trailing white space already cut, so that nothing backtracks over it.
const sentLine = /^MORVENDEL_RAVEN_SENT:([0-9]+):([0-9]+):([^:]*):(.*)$/s;
const readTimeEnd = /^(.*):([0-9]+)$/s;

/** The sent raven of a line; nothing for another line, `unreadableLine` for an id or time too large to hold. */
export function parseSentRaven(line: string, withReadTime: boolean): SentRaven | UnreadableLine | undefined {
  const m = sentLine.exec(line.trimEnd());
  if (!m) return undefined;
  const numbers = readWholeNumbers([m[1] as string, m[2] as string]);
  if (!numbers) return unreadableLine;
  const [id, time] = numbers as [number, number];
  const raven = { id, time, to: m[3] as string, text: m[4] as string };
  if (!withReadTime) return raven;
  const read = readTimeEnd.exec(raven.text);
  if (!read) return raven;
  const readAt = readWholeNumber(read[2] as string);
  return readAt === undefined ? unreadableLine : { ...raven, text: read[1] as string, readAt };
}
