// The texts of ravens: recipients, message text, read receipts and the dates on the cards.

/** The longest raven text, in characters. */
export const ravenMaxLength = 450;

/** The first word of the trimmed text, or the empty text. */
export function firstWord(text: string): string {
  return text.trim().split(/\s+/)[0] ?? '';
}

/**
 * A raven's text as it travels: trimmed, every run of blanks and line breaks one blank, NUL
 * removed (it would end the packet), and at most 450 characters, never half of one.
 */
export function cleanRavenText(text: string): string {
  const flat = text.replace(/\0/g, '').trim().replace(/\s+/g, ' ');
  return Array.from(flat).slice(0, ravenMaxLength).join('');
}

/** A name a raven can go to: not empty, and no blanks inside (a sender with blanks is the world). */
export function isAnswerableName(name: string): boolean {
  const trimmed = name.trim();
  return trimmed !== '' && !/\s/.test(trimmed);
}

const plural = (count: number, unit: string): string => `${count} ${unit}${count === 1 ? '' : 's'}`;

/** How long ago a raven was read; `readAt` in seconds since the epoch, `now` in milliseconds. */
export function readReceiptText(readAt: number, now: number): string {
  const s = Math.max(0, Math.floor(now / 1000 - readAt));
  if (s < 60) return 'Read just now';
  if (s < 3_600) return `Read ${plural(Math.floor(s / 60), 'minute')} ago`;
  if (s < 86_400) return `Read ${plural(Math.floor(s / 3_600), 'hour')} ago`;
  if (s < 2_592_000) return `Read ${plural(Math.floor(s / 86_400), 'day')} ago`;
  return `Read on ${new Date(readAt * 1000).toLocaleDateString()}`;
}

const dayMs = 86_400_000;

/** The date on a raven's card: the time within a day, the weekday within a week, else the date. */
export function ravenDate(time: number, now: number = Date.now()): string {
  const date = new Date(time * 1000);
  const clock = date.toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' });
  const age = now - date.getTime();
  if (age < dayMs) return clock;
  if (age < 7 * dayMs) return `${date.toLocaleDateString([], { weekday: 'short' })} ${clock}`;
  return date.toLocaleDateString();
}
