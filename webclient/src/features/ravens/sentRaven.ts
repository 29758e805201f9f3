// The sent-raven line: id, time, recipient (no colon), the text (which may hold colons and line
// breaks), and, when the client asked for read receipts, ":" and the read time at its very end.
import type { SentRaven } from './ravensSlice';

const sentLine = /^MORVENDEL_RAVEN_SENT:([0-9]+):([0-9]+):([^:]*):(.*?)\s*$/s;
const readTimeEnd = /^(.*):([0-9]+)$/s;

export function parseSentRaven(line: string, withReadTime: boolean): SentRaven | undefined {
  const m = sentLine.exec(line);
  if (!m) return undefined;
  const raven = { id: Number(m[1]), time: Number(m[2]), to: m[3] as string, text: m[4] as string };
  if (!withReadTime) return raven;
  const read = readTimeEnd.exec(raven.text);
  return read ? { ...raven, text: read[1] as string, readAt: Number(read[2]) } : raven;
}
