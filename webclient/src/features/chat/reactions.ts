// Reactions: six emoji that players put on a chat message, which the client and the server
// both name by a hash of the message's speaker and text.

export const reactionCodes = [
  { code: 'sword', emoji: '\u2694\uFE0F', label: 'To arms' },
  { code: 'dragon', emoji: '\u{1F409}', label: 'Dragon' },
  { code: 'laugh', emoji: '\u{1F602}', label: 'Laugh' },
  { code: 'heart', emoji: '\u2764\uFE0F', label: 'Love' },
  { code: 'up', emoji: '\u{1F44D}', label: 'Agree' },
  { code: 'fire', emoji: '\u{1F525}', label: 'Fire' },
] as const;

export type ReactionCode = (typeof reactionCodes)[number]['code'];

/** A code's emoji, or nothing for a code outside the table (a server text: no prototype look-up). */
export function reactionEmoji(code: string): string | undefined {
  return reactionCodes.find((entry) => entry.code === code)?.emoji;
}

const channelPrefix = /^\([0-9]+\) - /;

/**
 * The message's reaction key: FNV-1a (32 bits) over the UTF-16 units of the lower-cased speaker
 * without its channel prefix, a newline and the trimmed text, written in base 36.
 */
export function reactionKey(speaker: string | undefined, text: string): string {
  const input = `${(speaker ?? '').replace(channelPrefix, '').trim().toLowerCase()}\n${text.trim()}`;
  let hash = 2166136261;
  for (let at = 0; at < input.length; at += 1) {
    hash ^= input.charCodeAt(at);
    hash = Math.imul(hash, 16777619) >>> 0;
  }
  return hash.toString(36);
}

/** The chat command that reacts to a message. */
export const reactionCommand = (key: string, code: string): string => `/react ${key} ${code}`;
