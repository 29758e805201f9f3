// Cuts the realm server's text stream into packets: a line holding the packet number,
// followed by that packet's argument lines.
import { clientConfig } from '../config/clientConfig';
import { bannersTag, ordersTag, titlesTag } from '../features/deeds/deedLines';
import { boundLine, holdsText, type BoundedLine, isTagLine, lineByteLimit, mapLineByteLimit, realmLineText } from './realmLineText';
import { readSignedWholeNumber } from './wireNumbers';

/** A packet as the framer hands it on. */
export interface Packet {
  /** The packet number. */
  readonly type: number;
  /** The argument lines, in order. */
  readonly args: string[];
  /** An argument line lost text past its bound: only its first part is here. */
  readonly cut?: boolean;
}

const c = clientConfig;

/** Packets whose number of argument lines is fixed. */
export const packetArgCounts: ReadonlyMap<number, number> = new Map([
  [c.HANDSHAKE_PACKET, 0],
  [c.CLOSE_CONNECTION_PACKET, 0],
  [c.PING_PACKET, 0],
  [c.ADD_PLAYER_PACKET, 2], // name, info
  [c.REMOVE_PLAYER_PACKET, 1], // name
  [c.SHUTDOWN_PACKET, 0],
  [c.ERROR_PACKET, 1], // message
  [c.CLEAR_PACKET, 0],
  [c.WRITE_LINE_PACKET, 1], // a line of story or in-band text
  [c.BUTTONS_PACKET, 8], // the eight answer labels (empty = no button)
  [c.FULL_BUTTONS_PACKET, 8], // the same, with the compass shown
  [c.STRING_DIALOG_PACKET, 1], // prompt text
  [c.COORDINATES_DIALOG_PACKET, 1],
  [c.PLAYER_DIALOG_PACKET, 1],
  [c.PASSWORD_DIALOG_PACKET, 1],
  [c.DIALOG_PACKET, 1], // a line of dialog or in-band text
  [c.CHAT_PACKET, 1], // a chat line
  [c.ACTIVATE_CHAT_PACKET, 0],
  [c.DEACTIVATE_CHAT_PACKET, 0],
  [c.PLAYER_INFO_PACKET, 43], // a title, then 42 fields
  [c.CONNECTION_DETAIL_PACKET, 13],
  [c.NAME_PACKET, 1], // character name
  [c.LOCATION_PACKET, 3], // x, y, location name
  [c.ENERGY_PACKET, 3], // energy, maximum energy, force field
  [c.STRENGTH_PACKET, 2], // strength, maximum strength
  [c.SPEED_PACKET, 2], // quickness, maximum quickness
  [c.MANA_PACKET, 2], // mana, maximum mana
  [c.TIMED_PING_PACKET, 0],
]);

/** The character field under which a one-value packet's value is stored. */
export type StatField =
  | 'shield'
  | 'sword'
  | 'quicksilver'
  | 'level'
  | 'gold'
  | 'gems'
  | 'cloak'
  | 'blessing'
  | 'crown'
  | 'palantir'
  | 'ring'
  | 'virgin'
  | 'amulets'
  | 'charms'
  | 'tokens'
  | 'staff'
  | 'exp'
  | 'poison'
  | 'sin'
  | 'questLine';

/** Packets that carry one value of the character, each in exactly one argument line. */
export const statPacketFields: ReadonlyMap<number, StatField> = new Map<number, StatField>([
  [c.SHIELD_PACKET, 'shield'],
  [c.SWORD_PACKET, 'sword'],
  [c.QUICKSILVER_PACKET, 'quicksilver'],
  [c.LEVEL_PACKET, 'level'],
  [c.GOLD_PACKET, 'gold'],
  [c.GEMS_PACKET, 'gems'],
  [c.CLOAK_PACKET, 'cloak'],
  [c.BLESSING_PACKET, 'blessing'],
  [c.CROWN_PACKET, 'crown'],
  [c.PALANTIR_PACKET, 'palantir'],
  [c.RING_PACKET, 'ring'],
  [c.VIRGIN_PACKET, 'virgin'],
  [c.AMULETS_PACKET, 'amulets'],
  [c.CHARMS_PACKET, 'charms'],
  [c.TOKENS_PACKET, 'tokens'],
  [c.STAFF_PACKET, 'staff'],
  [c.EXP_PACKET, 'exp'],
  [c.POISON_PACKET, 'poison'],
  [c.SIN_PACKET, 'sin'],
  [c.QUEST_PACKET, 'questLine'],
]);

/** `argsNeeded` answers this for a number that names no packet. */
export const NOT_A_PACKET = -1;

/** A line read as a decimal integer, white space around it ignored; NaN when it is none. */
export function readInteger(line: string): number {
  return readSignedWholeNumber(line) ?? Number.NaN;
}

/**
 * The most argument lines a counted packet may announce. An examine answer runs to about sixty
 * lines and a scoreboard page to fifty records, so this leaves a wide margin, while a broken
 * count (999999999) can no longer hold back every later packet of the stream: a packet that
 * announces more is dropped.
 */
export const maxCountedLines = 10_000;

/** Where the count line of a counted packet lies, after its number line; undefined for others. */
function countLineOffset(type: number): number | undefined {
  if (type === c.OPEN_EXAMINE_PACKET) return 1; // the count n, then n text lines
  if (type === c.SCOREBOARD_DIALOG_PACKET) return 2; // the first record's position, the count n, then n records
  return undefined;
}

/**
 * A count line of a counted packet: a line that does not read as a number counts as 0, and
 * so does a negative count, so that a counted packet always needs at least its header lines.
 */
function readCount(line: string): number {
  const count = readInteger(line);
  return Number.isNaN(count) || count < 0 ? 0 : count;
}

/**
 * The number of argument lines that a packet numbered `type` takes, as far as the queued
 * `lines` tell (the packet's number line is `lines[first]`): a count; null for a counted packet
 * whose count line has not arrived; or NOT_A_PACKET for a number that names no packet, and for
 * a counted packet that announces more than `maxCountedLines`.
 */
export function argsNeeded(type: number, lines: readonly string[], first = 0): number | null {
  const fixed = packetArgCounts.get(type);
  if (fixed !== undefined) return fixed;
  if (statPacketFields.has(type)) return 1;
  const offset = countLineOffset(type);
  if (offset === undefined) return NOT_A_PACKET;
  const countLine = lines[first + offset];
  if (countLine === undefined) return null;
  const count = readCount(countLine);
  return count > maxCountedLines ? NOT_A_PACKET : offset + count;
}

/** The warning's cut of a line: its first 20 characters. */
function warningCut(line: string): string {
  // Twenty characters lie within the first forty code units; a huge line is not split whole.
  return Array.from(line.slice(0, 40)).slice(0, 20).join('');
}

export type WarningSink = (message: string) => void;

/** The console's word for a line cut to `limit` bytes and read cut: a story, dialog or chat line. */
export const keptCutLineWarning = (limit: number): string =>
  `A line from the realm was longer than ${limit} bytes; only its first ${limit} bytes were kept.`;

/** The console's word for a tag line cut to `limit` bytes, which the line router drops. */
export const droppedTagLineWarning = (limit: number): string =>
  `A tag line from the realm was longer than ${limit} bytes; it was dropped.`;

const realmMapTags = [ordersTag, bannersTag, titlesTag];

/** The line lists the realm's orders, banners or titles. */
const isRealmMapLine = (line: string): boolean => realmMapTags.some((tag) => line.startsWith(tag));

/** The most UTF-8 bytes of the line: a list of the realm's maps has its own limit. */
const byteLimitOf = (line: string): number => (isRealmMapLine(line) ? mapLineByteLimit : lineByteLimit);

/** Packets whose one argument line the line router reads, the only reader of the realm's maps. */
const routedLinePackets: ReadonlySet<number> = new Set([c.WRITE_LINE_PACKET, c.DIALOG_PACKET]);

/**
 * A queued line as its packet hands it on, with the byte limit that applies to it. A list of the
 * realm's maps keeps its own limit only where the line router reads it; anywhere else it is drawn
 * as it is, and is cut to the ordinary limit like every other line.
 */
function packetLine(line: string, lostText: boolean, routed: boolean): BoundedLine & { readonly limit: number } {
  if (routed || !isRealmMapLine(line)) return { text: line, lostText, limit: byteLimitOf(line) };
  const bounded = boundLine(line, lineByteLimit);
  return { text: bounded.text, lostText: lostText || bounded.lostText, limit: lineByteLimit };
}

/** The warning for a line cut to `limit` bytes: the router drops a cut tag; any other line is read cut. */
const cutLineWarning = (line: string, limit: number, routed: boolean): string =>
  routed && isTagLine(line) ? droppedTagLineWarning(limit) : keptCutLineWarning(limit);

// A line longer than its byte limit plus one in code units is surely past the limit, even with
// the carriage return that may end it: the line still arriving is cut there, so that a line
// that never ends holds no more than that.
const ordinaryUnitLimit = lineByteLimit + 1;

export class PacketFramer {
  /** The text after the last newline seen so far: a line not yet complete. */
  partial = '';
  /** The line in `partial` is already past the byte limit: the rest of it is dropped as it comes. */
  private partialCut = false;
  /** What was dropped of the line in `partial` held more than white space. */
  private partialLostText = false;
  /**
   * The most code units of the line in `partial`, read from its beginning once it is past the
   * ordinary limit (long enough by then to hold its tag); unset before.
   */
  private partialUnitLimit: number | undefined;
  /** Complete lines not yet taken into a packet, oldest first. */
  lines: string[] = [];
  /** For each line in `lines`: it lost text past its limit and is only its first part. */
  private linesCut: boolean[] = [];

  constructor(private readonly warn: WarningSink = (message) => console.warn(message)) {}

  /** Feeds the next text chunk of the stream; answers the packets it completed, in order. */
  push(chunk: string): Packet[] {
    // Only the new text is searched for a line end, so a long line that arrives in many
    // pieces is scanned once rather than once per piece.
    const lastNewline = chunk.lastIndexOf('\n');
    if (lastNewline < 0) {
      this.gather(chunk);
      return [];
    }
    const ended = chunk.slice(0, lastNewline).split('\n');
    this.gather(ended[0] as string);
    this.complete(this.partial, this.partialLostText);
    for (let at = 1; at < ended.length; at += 1) this.complete(ended[at] as string, false);
    this.startLine();
    this.gather(chunk.slice(lastNewline + 1));
    return this.takePackets();
  }

  /** Forgets the incomplete line and the queued lines: the stream starts afresh. */
  reset(): void {
    this.startLine();
    this.lines = [];
    this.linesCut = [];
  }

  /** The argument lines that a packet of this number takes, as far as the queued lines tell. */
  argsNeeded(type: number): number | null {
    return argsNeeded(type, this.lines);
  }

  /** Empties `partial` for the next line. */
  private startLine(): void {
    this.partial = '';
    this.partialCut = false;
    this.partialLostText = false;
    this.partialUnitLimit = undefined;
  }

  /** Adds text to the line still arriving, up to its byte limit. */
  private gather(text: string): void {
    if (text === '') return;
    if (this.partialCut) {
      // Only whether text is lost is kept of the rest, and once it is, nothing more is read.
      this.partialLostText ||= holdsText(text);
      return;
    }
    this.partial += text;
    if (this.partial.length <= ordinaryUnitLimit) return;
    // Its beginning is read once a line: reading it joins the pieces gathered so far, which
    // once a piece would copy the line again and again.
    this.partialUnitLimit ??= byteLimitOf(this.partial) + 1;
    if (this.partial.length > this.partialUnitLimit) {
      this.partialLostText = holdsText(this.partial, this.partialUnitLimit);
      this.partial = this.partial.slice(0, this.partialUnitLimit);
      this.partialCut = true;
    }
  }

  /**
   * Queues a complete line: its carriage return removed, within its byte limit, its runs cut.
   * `lostText` when what was already dropped of it held more than white space.
   */
  private complete(raw: string, lostText: boolean): void {
    const line = raw.endsWith('\r') ? raw.slice(0, -1) : raw;
    const queued = realmLineText(line, byteLimitOf(line));
    this.lines.push(queued.text);
    this.linesCut.push(lostText || queued.lostText);
  }

  /**
   * The packet of the queued lines from `first` to `end`. A line that lost text is warned of
   * here, once, where it is known what becomes of it.
   */
  private packet(type: number, first: number, end: number): Packet {
    const args = this.lines.slice(first, end);
    const routed = routedLinePackets.has(type);
    let cut = false;
    for (let at = 0; at < args.length; at += 1) {
      const line = packetLine(args[at] as string, this.linesCut[first + at] === true, routed);
      args[at] = line.text;
      if (line.lostText) this.warn(cutLineWarning(line.text, line.limit, routed));
      cut ||= line.lostText;
    }
    return cut ? { type, args, cut } : { type, args };
  }

  private takePackets(): Packet[] {
    const packets: Packet[] = [];
    const lines = this.lines;
    let head = 0;
    while (head < lines.length) {
      const numberLine = lines[head] as string;
      if (numberLine.trim() === '') {
        head += 1;
        continue;
      }
      const type = readInteger(numberLine);
      const needed = argsNeeded(type, lines, head);
      if (needed === null) break;
      if (needed === NOT_A_PACKET) {
        const offset = countLineOffset(type);
        if (offset === undefined) {
          this.warn('Unknown packet type: ' + warningCut(numberLine));
          head += 1;
        } else {
          const countLine = lines[head + offset] as string;
          this.warn(`Packet ${type} announces ${warningCut(countLine.trim())} lines, more than a packet can hold; dropped.`);
          head += offset + 1;
        }
        continue;
      }
      if (lines.length - head < 1 + needed) break;
      packets.push(this.packet(type, head + 1, head + 1 + needed));
      head += 1 + needed;
    }
    if (head > 0) {
      lines.splice(0, head);
      this.linesCut.splice(0, head);
    }
    return packets;
  }
}

/** The client's one framer, fed by every data chunk of the connection. */
export const packetFramer = new PacketFramer();
