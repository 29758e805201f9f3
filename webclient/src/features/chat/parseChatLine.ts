// Reads a chat line: an announcement prefix, a channel prefix, and a speaker before the
// first colon.
import { readWholeNumber } from '../../link/wireNumbers';
import { unreadableChannel } from './chatText';

export type AnnouncementKind =
  | 'staff'
  | 'valar'
  | 'deed'
  | 'grail'
  | 'project'
  | 'proclaim'
  | 'king'
  | 'steward'
  | 'council';

/** Announcement prefixes in the order a line is tested against them. */
export const announcementPrefixes: readonly (readonly [string, AnnouncementKind])[] = [
  ['[Staff] ', 'staff'],
  ['[Valar] ', 'valar'],
  ['[Deed] ', 'deed'],
  ['[Grail] ', 'grail'],
  ['[Project] ', 'project'],
  ['[Proclaim] ', 'proclaim'],
  ['[King] ', 'king'],
  ['[Steward] ', 'steward'],
  ['[Council] ', 'council'],
];

/** The announcements that may carry a speaker. */
const speakingAnnouncements: ReadonlySet<AnnouncementKind> = new Set(['staff', 'valar', 'project', 'proclaim']);

const channelPrefix = /^\(([0-9]+)\) - /;

export interface ChatLineFields {
  readonly text: string;
  readonly name?: string;
  readonly announcement?: AnnouncementKind;
  readonly channel?: number;
  readonly raw?: string;
}

export function parseChatLine(line: string): ChatLineFields {
  let rest = line;
  let announcement: AnnouncementKind | undefined;
  for (const [prefix, kind] of announcementPrefixes) {
    if (rest.startsWith(prefix)) {
      announcement = kind;
      rest = rest.slice(prefix.length);
      break;
    }
  }
  const channelMatch = channelPrefix.exec(rest);
  const channel = channelMatch ? (readWholeNumber(channelMatch[1] as string) ?? unreadableChannel) : undefined;
  if (channelMatch) rest = rest.slice(channelMatch[0].length);
  const colon = rest.indexOf(':');
  const speaks = announcement === undefined || speakingAnnouncements.has(announcement);
  const fields: { -readonly [K in keyof ChatLineFields]: ChatLineFields[K] } =
    speaks && colon >= 0
      ? { name: rest.slice(0, colon), text: rest.slice(colon + 1).trim(), raw: rest }
      : { text: rest };
  if (announcement !== undefined) fields.announcement = announcement;
  if (channel !== undefined) fields.channel = channel;
  return fields;
}
