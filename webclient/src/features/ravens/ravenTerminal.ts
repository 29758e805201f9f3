// Ravens as lines of text, for the text-mode panel: fixed columns, clipped texts, and the
// commands typed there.
import { readPanelCommand, type CommonCommand } from '../textmode/panelCommands';
import type { InboxRaven, SentRaven } from './ravensSlice';
import { readReceiptText } from './ravenText';

const weekdays = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'] as const;
const months = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'] as const;
const sixDaysMs = 518_400_000;

const two = (n: number): string => String(n).padStart(2, '0');

/** A raven's time in at most ten characters; `time` in seconds, `now` in milliseconds. */
export function ravenTime(time: number, now: number): string {
  const date = new Date(time * 1000);
  const today = new Date(now);
  const clock = `${two(date.getHours())}:${two(date.getMinutes())}`;
  const sameDay =
    date.getFullYear() === today.getFullYear() && date.getMonth() === today.getMonth() && date.getDate() === today.getDate();
  if (sameDay) return clock;
  const age = now - date.getTime();
  if (age >= 0 && age < sixDaysMs) return `${weekdays[date.getDay()]} ${clock}`;
  if (date.getFullYear() === today.getFullYear()) return `${months[date.getMonth()]} ${two(date.getDate())}`;
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}

/** The first line of a text, trimmed, cut to `width` with "..." when longer. */
export function clipLine(text: string, width: number): string {
  const first = (text.split(/\r?\n|\r/)[0] ?? '').trim();
  if (first.length <= width) return first;
  return `${first.slice(0, Math.max(1, width - 3)).trimEnd()}...`;
}

/** The read note of a sent raven: empty without receipts, else lower-case like the rest of a line. */
export function readNote(readAt: number | undefined, format: (readAt: number) => string): string {
  if (readAt === undefined) return '';
  if (readAt <= 0) return 'not read yet';
  const text = format(readAt);
  return text.charAt(0).toLowerCase() + text.slice(1);
}

/** The read note with the receipts' own wording. */
export const readNoteAt = (readAt: number | undefined, now: number): string =>
  readNote(readAt, (at) => readReceiptText(at, now));

const numbered = (number: number): string => `${String(number).padStart(2)}.`;

/** The columns before the text take 33 characters; the text gets the rest, at least 10. */
const fixedColumns = 33;

export function inboxLine(number: number, raven: InboxRaven, width: number, now: number): string {
  return [
    `${numbered(number)}${raven.isNew ? '*' : ' '}`,
    ravenTime(raven.time, now).padEnd(10),
    clipLine(raven.from, 16).padEnd(16),
    clipLine(raven.text, Math.max(10, width - fixedColumns)),
  ].join(' ');
}

export function sentLine(number: number, raven: SentRaven, width: number, note: string, now: number): string {
  const notePart = note === '' ? '' : `  (${note})`;
  return (
    `${numbered(number)}  ${ravenTime(raven.time, now).padEnd(10)} ${clipLine(`to ${raven.to}`, 16).padEnd(16)} ` +
    clipLine(raven.text, Math.max(10, width - fixedColumns - notePart.length)) +
    notePart
  );
}

export type RavenCommand =
  | { readonly kind: 'back' | 'putAwayRead' }
  | { readonly kind: 'open'; readonly number: number }
  | { readonly kind: 'tab'; readonly tab: 'in' | 'sent' }
  | { readonly kind: 'reply' | 'putAway'; readonly number?: number }
  | { readonly kind: 'new'; readonly to?: string }
  | CommonCommand;

const withNumber = (kind: 'reply' | 'putAway', digits: string | undefined): RavenCommand =>
  digits === undefined ? { kind } : { kind, number: Number(digits) };

/** What a line typed in the ravens panel asks for; the first rule that matches all of it decides. */
export function parseRavenCommand(input: string): RavenCommand {
  return readPanelCommand(input, (text, trimmed): RavenCommand | undefined => {
    let m: RegExpExecArray | null;
    if (/^\d+$/.test(text)) return { kind: 'open', number: Number(text) };
    if (/^(?:b|back|l|list)$/.test(text)) return { kind: 'back' };
    if (/^(?:pr|clear|put away read)$/.test(text)) return { kind: 'putAwayRead' };
    if (/^(?:s|sent)$/.test(text)) return { kind: 'tab', tab: 'sent' };
    if (/^(?:i|in|inbox)$/.test(text)) return { kind: 'tab', tab: 'in' };
    if ((m = /^(?:r|reply)(?:\s+(\d+))?$/.exec(text))) return withNumber('reply', m[1]);
    if ((m = /^(?:p|d|put|put away|remove|delete)(?:\s+(\d+))?$/.exec(text))) return withNumber('putAway', m[1]);
    if (/^(?:n|new|w|write)(?:\s+\S.*)?$/s.test(text)) {
      // The name comes from the typed text, so that it keeps its case.
      const to = trimmed.replace(/^\S+\s*/, '');
      return to === '' ? { kind: 'new' } : { kind: 'new', to };
    }
    return undefined;
  });
}

export const ravenHelpLines: readonly string[] = [
  'number  open that raven      r [n]  reply (sent: send another)',
  'p [n]   put away / remove    pr     put away read ravens',
  'n [name] new raven           s / i  Sent / Inbox',
  'b       back to the list     q / Esc  close',
];
