// The raven tags whose forms are fixed here: the unread count, inbox lines, the outcome
// note, the ends of the lists and what the realm can do with ravens.
import type { InboxRaven } from './ravensSlice';

const ravensLine = /^MORVENDEL_RAVENS:([0-9]+)\s*$/;
// The lines with free text are read with their trailing white space already cut, so that
// nothing backtracks over it.
const ravenLine = /^MORVENDEL_RAVEN:([0-9]+):([0-9]+):([01]):([^:]*):(.*)$/s;
const ravenResultLine = /^MORVENDEL_RAVEN_RESULT:(.*)$/s;
const ravenEndLine = /^MORVENDEL_RAVEN_END\s*$/;
const ravenCapsLine = /^MORVENDEL_RAVEN_CAPS:(.*)$/s;
const ravenSentEndLine = /^MORVENDEL_RAVEN_SENT_END\s*$/;

export function parseRavensLine(line: string): number | undefined {
  const m = ravensLine.exec(line);
  return m ? Number(m[1]) : undefined;
}

export function parseRavenLine(line: string): InboxRaven | undefined {
  const m = ravenLine.exec(line.trimEnd());
  if (!m) return undefined;
  return { id: Number(m[1]), time: Number(m[2]), isNew: m[3] === '1', from: m[4] as string, text: m[5] as string };
}

export const parseRavenResultLine = (line: string): string | undefined => ravenResultLine.exec(line.trimEnd())?.[1];
export const isRavenEndLine = (line: string): boolean => ravenEndLine.test(line);
export const parseRavenCapsLine = (line: string): string | undefined => ravenCapsLine.exec(line.trimEnd())?.[1];
export const isRavenSentEndLine = (line: string): boolean => ravenSentEndLine.test(line);
