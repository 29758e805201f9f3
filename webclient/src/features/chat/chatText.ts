// The chat's text helpers: the byte cut of the chat packet, web addresses, emotes, channels, the
// IRC bridge and the players' names that rows compare with. Pure functions of their arguments.
import { cutToBytes as cutTextToBytes } from '../../link/utf8Text';
import { readWholeNumber } from '../../link/wireNumbers';

/** The most UTF-8 bytes of text that one chat packet carries. */
export const chatPacketBytes = 480;
/** The most characters that a chat input field takes. */
export const chatInputLength = 450;

/** The longest leading run of whole characters whose UTF-8 encoding has at most `max` bytes. */
export function cutToBytes(text: string, max = chatPacketBytes): string {
  return cutTextToBytes(text, max);
}

/**
 * A text as the chat packet may carry it: NUL ends a value on the wire, so it is removed, and
 * the rest is cut to the packet's byte limit.
 */
export function chatPacketText(text: string): string {
  return cutToBytes(text.replace(/\0/g, ''));
}

// Link syntax already written (a Markdown link, an autolink, a code span) is left alone; a bare
// address starts at a word boundary and ends on a character that cannot close a sentence.
// A link's text holds no bracket and its address at most one level of parentheses, so that a
// run of "[" or "](" that never closes is scanned once, not again from each of its characters.
const linkOrAddress =
  /(\[[^[\]\n]*\]\((?:[^()\n]|\([^()\n]*\))*\))|(<[A-Za-z][A-Za-z0-9+.-]*:[^<>\s]*>)|(`[^`\n]*`)|\b(https?:\/\/[A-Za-z0-9\-+&@#/%?=~_|!:,.;]*[A-Za-z0-9\-+&@#/%=~_|])/gi;

/** The text with every bare web address turned into a Markdown link to itself. */
export function linkifyUrls(text: string): string {
  if (!/https?:\/\//i.test(text)) return text;
  return text.replace(linkOrAddress, (whole, link?: string, autolink?: string, code?: string, address?: string) =>
    link !== undefined || autolink !== undefined || code !== undefined || address === undefined ? whole : `[${address}](${address})`,
  );
}

export interface Emote {
  readonly name: string;
  readonly rest: string;
}

const emoteForm = /^\*(\S+) ([\s\S]+)$/;

/** "*Name does something" when Name, lower-cased, is one of `names`; else nothing. */
export function parseEmote(text: string, names: Pick<ReadonlySet<string>, 'has'>): Emote | undefined {
  const m = emoteForm.exec(text.trim());
  if (!m || !names.has((m[1] as string).toLowerCase())) return undefined;
  return { name: m[1] as string, rest: m[2] as string };
}

/**
 * The channel of a prefix whose number is too large to read. Own channels are read from digits,
 * so none is this one: such a line always counts as another channel's.
 */
export const unreadableChannel = -1;

/** A channel's number as shown: "?" for one too large to read. */
export const channelNumberText = (n: number): string => (n === unreadableChannel ? '?' : String(n));

/** The channel shared with the IRC network. */
export const ircChannel = 7;
export const ircNetwork = 'Tallowick';
const ircPrefix = `[${ircNetwork}] `;

/** The name of a chat channel: only the IRC channel has one. */
export function channelName(n: number): string | undefined {
  return n === ircChannel ? ircNetwork : undefined;
}

/** The sender of a line relayed from the IRC network, or nothing. */
export function ircSender(name: string | undefined): string | undefined {
  if (name === undefined || !name.startsWith(ircPrefix)) return undefined;
  const sender = name.slice(ircPrefix.length).trim();
  return sender === '' ? undefined : sender;
}

// Read from the info with its trailing white space already cut, so that nothing backtracks over it.
const infoChannel = /-([0-9]+)$/;

/** The chat channel at the end of a player's info text ("-" and digits), or nothing. */
export function channelOfInfo(info: string): number | undefined {
  const m = infoChannel.exec(info.trimEnd());
  return m ? readWholeNumber(m[1] as string) : undefined;
}

/** The character's own channel: that of the last entry of the list with the character's name. */
export function ownChannel(
  players: readonly { readonly name: string; readonly info: string }[],
  ownName: string | undefined,
): number | undefined {
  if (ownName === undefined) return undefined;
  for (let at = players.length - 1; at >= 0; at -= 1) {
    const player = players[at] as { readonly name: string; readonly info: string };
    if (player.name === ownName) return channelOfInfo(player.info);
  }
  return undefined;
}

/** The players' names, lower-cased and sorted, joined: rows redraw only when this text changes. */
export function joinedPlayerNames(players: readonly { readonly name: string }[]): string {
  return [...new Set(players.map((player) => player.name.toLowerCase()))].sort().join('\n');
}
