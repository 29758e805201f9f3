// The raven tags whose forms are fixed here: the unread count, inbox lines, the outcome
// note, the ends of the lists and what the realm can do with ravens.
import { readWholeNumber, readWholeNumbers, unreadableLine, type UnreadableLine } from '../../link/wireNumbers';
import type { InboxRaven } from './ravensSlice';

const ravensLine = /^MORVENDEL_RAVENS:([0-9]+)\s*$/;
// The lines with free text are read with their trailing white space already cut, so that
// nothing backtracks over it.
const ravenLine = /^MORVENDEL_RAVEN:([0-9]+):([0-9]+):([01]):([^:]*):(.*)$/s;
const ravenResultLine = /^MORVENDEL_RAVEN_RESULT:(.*)$/s;
const ravenEndLine = /^MORVENDEL_RAVEN_END\s*$/;
const ravenCapsLine = /^MORVENDEL_RAVEN_CAPS:(.*)$/s;
const ravenSentEndLine = /^MORVENDEL_RAVEN_SENT_END\s*$/;

/** The unread count; nothing for another line, `unreadableLine` for a count too large to hold. */
export function parseRavensLine(line: string): number | UnreadableLine | undefined {
  const m = ravensLine.exec(line);
  return m ? (readWholeNumber(m[1] as string) ?? unreadableLine) : undefined;
}

/** An inbox raven; nothing for another line, `unreadableLine` for an id or time too large to hold. */
export function parseRavenLine(line: string): InboxRaven | UnreadableLine | undefined {
  const m = ravenLine.exec(line.trimEnd());
  if (!m) return undefined;
  const numbers = readWholeNumbers([m[1] as string, m[2] as string]);
  if (!numbers) return unreadableLine;
  const [id, time] = numbers as [number, number];
  return { id, time, isNew: m[3] === '1', from: m[4] as string, text: m[5] as string };
}

export const parseRavenResultLine = (line: string): string | undefined => ravenResultLine.exec(line.trimEnd())?.[1];
export const isRavenEndLine = (line: string): boolean => ravenEndLine.test(line);
export const parseRavenCapsLine = (line: string): string | undefined => ravenCapsLine.exec(line.trimEnd())?.[1];
export const isRavenSentEndLine = (line: string): boolean => ravenSentEndLine.test(line);
