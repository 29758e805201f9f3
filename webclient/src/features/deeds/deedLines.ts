// The deed, title, order and banner tags.
import { overLineLimit } from '../../link/realmLineText';
import { readWholeNumbers, unreadableLine, type UnreadableLine } from '../../link/wireNumbers';
import { serverKeyedRecord, type ServerKeyedRecord } from '../../store/serverKeyedRecord';
import type { DeedBonus, DeedCard } from './deedsSlice';

export const ordersTag = 'MORVENDEL_ORDERS:';
export const bannersTag = 'MORVENDEL_BANNERS:';
export const titlesTag = 'MORVENDEL_TITLES:';
export const deedsNoteTag = 'MORVENDEL_DEEDS_NOTE:';

const bannerColour = /^#[0-9a-fA-F]{6}$/;
// Read from lines whose trailing white space is already cut, so that nothing backtracks over it.
const deedLine = /^MORVENDEL_DEED:([0-9]+):([0-9]+):([0-9]+):([0-9]+):([0-9]+):(.*)$/s;
const deedsEndLine = /^MORVENDEL_DEEDS_END:([0-9]+):([0-9]+):([0-9]+):(.*)$/s;

/**
 * A name-to-value list ("a=1,b=2"): split at commas, empty items dropped, each item split at
 * its first "=", items without a name or without "=" dropped, later items winning. The names
 * come from the server, so the record has no prototype. The list may be far longer than any
 * other line (one item per character of the realm), but a title or tag is drawn beside a name:
 * an item longer than a whole line of the ordinary limit is no title and is dropped.
 */
export function parseNameValueList(
  text: string,
  keep: (value: string) => boolean = () => true,
): ServerKeyedRecord<string> {
  const entries: [string, string][] = [];
  for (const item of text.trim().split(',')) {
    const equals = item.indexOf('=');
    if (equals < 1 || overLineLimit(item)) continue;
    const value = item.slice(equals + 1);
    if (keep(value)) entries.push([item.slice(0, equals), value]);
  }
  return serverKeyedRecord(entries);
}

/** The record of a list tag (`tag` followed by the list), or nothing for another line. */
export function parseListTag(line: string, tag: string): ServerKeyedRecord<string> | undefined {
  return line.startsWith(tag) ? parseNameValueList(line.slice(tag.length)) : undefined;
}

/** The banner colours of a banners line: only "#" and six hexadecimal digits are kept. */
export function parseBannersLine(line: string): ServerKeyedRecord<string> | undefined {
  return line.startsWith(bannersTag)
    ? parseNameValueList(line.slice(bannersTag.length), (value) => bannerColour.test(value))
    : undefined;
}

/** A deed; nothing for another line, `unreadableLine` for a number too large to hold. */
export function parseDeedLine(line: string): DeedCard | UnreadableLine | undefined {
  const m = deedLine.exec(line.trimEnd());
  if (!m) return undefined;
  const numbers = readWholeNumbers(m.slice(1, 6) as string[]);
  if (!numbers) return unreadableLine;
  const [num, tier, maxTier, progress, next] = numbers as [number, number, number, number, number];
  return { num, tier, maxTier, progress, next, name: m[6] as string };
}

export function parseDeedsNoteLine(line: string): string | undefined {
  return line.startsWith(deedsNoteTag) ? line.slice(deedsNoteTag.length).trim() : undefined;
}

/** The bonuses and the worn deed; nothing for another line, `unreadableLine` for a bonus too large to hold. */
export function parseDeedsEndLine(line: string): { bonus: DeedBonus; wearing: string } | UnreadableLine | undefined {
  const m = deedsEndLine.exec(line.trimEnd());
  if (!m) return undefined;
  const numbers = readWholeNumbers(m.slice(1, 4) as string[]);
  if (!numbers) return unreadableLine;
  const [xp, gold, gear] = numbers as [number, number, number];
  return { bonus: { xp, gold, gear }, wearing: m[4] as string };
}
