// What the realm sends for chat, the players in the realm, examine and the information
// dialogs, and what it reads back of the client's chat (code 4) and examine (code 5) frames.
import type { RealmSession } from './fakeRealm.ts';

export const chatActivate = (session: RealmSession): void => session.sendPacket(31);
export const chatDeactivate = (session: RealmSession): void => session.sendPacket(32);
export const chatLine = (session: RealmSession, line: string): void => session.sendPacket(30, line);
export const addPlayer = (session: RealmSession, name: string, info: string): void => session.sendPacket(5, name, info);
export const removePlayer = (session: RealmSession, name: string): void => session.sendPacket(6, name);

/** The examine answer: its line count, then its lines (the title first). */
export const examineAnswer = (session: RealmSession, lines: readonly string[]): void =>
  session.sendPacket(35, lines.length, ...lines);

/** A scoreboard page: where it starts, the record count, the records. */
export const scoreboardPage = (session: RealmSession, start: string, records: readonly string[]): void =>
  session.sendPacket(26, start, records.length, ...records);

/** Character information: the name, then its 42 fields. */
export const playerInfo = (session: RealmSession, values: readonly string[]): void => session.sendPacket(33, ...values);
/** Connection details: 13 values. */
export const connectionDetails = (session: RealmSession, values: readonly string[]): void => session.sendPacket(34, ...values);

/** The texts of the client's chat frames ("4", NUL, text, NUL), in order. */
export function chatSent(session: RealmSession): string[] {
  return session.packets.flatMap((packet) => (packet.kind === 'chat' ? [packet.value] : []));
}

/** The names of the client's examine frames ("5", NUL, name, NUL). */
export function examined(session: RealmSession): string[] {
  return session.packets.flatMap((packet) => (packet.kind === 'examine' ? [packet.value] : []));
}

/** The pages the client asked of the scoreboard. */
export function scoreboardAsked(session: RealmSession): string[] {
  return session.packets.flatMap((packet) => (packet.kind === 'scoreboard' ? [packet.value] : []));
}

/** The reaction key, computed here on its own: FNV-1a over UTF-16 units, in base 36. */
export function reactionKeyOf(speaker: string, text: string): string {
  const input = `${speaker.replace(/^\([0-9]+\) - /, '').trim().toLowerCase()}\n${text.trim()}`;
  let hash = 0x811c9dc5;
  for (let at = 0; at < input.length; at += 1) {
    hash ^= input.charCodeAt(at);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return hash.toString(36);
}
