// The realm's maps of every character's order and title, and of every order's banner, arrive as
// one line each that grows with the characters in the realm. Such a line is applied whole up to
// its own limit; past it, the map stays as it was and the console hears of it once. Every other
// line keeps the ordinary limit, and a cut story line is still shown cut.
import { describe, expect, it } from 'vitest';
import { clientConfig as c } from '../config/clientConfig';
import { parseRealmGoal } from '../features/clock/clockLines';
import { bannersTag, ordersTag, titlesTag } from '../features/deeds/deedLines';
import type { DeedsState } from '../features/deeds/deedsSlice';
import { createResumeMachine } from '../session/resumeMachine';
import { recordValue, type ServerKeyedRecord } from '../store/serverKeyedRecord';
import { PacketFramer, droppedTagLineWarning, keptCutLineWarning } from './framer';
import { lineByteLimit, mapLineByteLimit } from './realmLineText';
import { dispatchHarness, packet } from './testing/dispatchHarness';

const bytes = (text: string): number => new TextEncoder().encode(text).length;

/** A display name of the longest kind: 63 characters, most of them two bytes. */
const characterName = (n: number): string => {
  const start = `Ælfwine ${n} `;
  return `${start}${'é'.repeat(63 - start.length)}`;
};

interface MapTag {
  readonly name: string;
  readonly tag: string;
  readonly map: (deeds: DeedsState) => ServerKeyedRecord<string>;
  /** The n-th entry as the realm writes it; `pad` lengthens it without changing its value's kind. */
  readonly entry: (n: number, pad?: string) => readonly [string, string];
}

const mapTags: readonly MapTag[] = [
  { name: 'orders', tag: ordersTag, map: (d) => d.orders, entry: (n, pad = '') => [`${characterName(n)}${pad}`, `O${n % 97}`] },
  {
    name: 'banners',
    tag: bannersTag,
    map: (d) => d.banners,
    entry: (n, pad = '') => [`Order ${n}${pad}`, `#${(n * 2654435761 % 0x1000000).toString(16).padStart(6, '0')}`],
  },
  {
    name: 'titles',
    tag: titlesTag,
    map: (d) => d.titles,
    entry: (n, pad = '') => [characterName(n), `the Keeper of the ${n}th Gate under the Misty Mountains${pad}`],
  },
];

const entryText = ([name, value]: readonly [string, string]): string => `${name}=${value}`;

/** The tag's line with entries 0 to count - 1. */
const mapLine = (t: MapTag, count: number): string =>
  `${t.tag}${Array.from({ length: count }, (_, n) => entryText(t.entry(n))).join(',')}`;

/** The tag's line of exactly `size` UTF-8 bytes; answers it with its last entry. */
function mapLineOfBytes(t: MapTag, size: number): { line: string; last: readonly [string, string] } {
  const parts: string[] = [t.tag];
  let used = bytes(t.tag);
  let n = 0;
  for (;;) {
    const text = `${n === 0 ? '' : ','}${entryText(t.entry(n))}`;
    const length = bytes(text);
    if (size - used - length < 400) break;
    parts.push(text);
    used += length;
    n += 1;
  }
  // The last entry, plain letters added until the line is exactly the size.
  const plain = bytes(`,${entryText(t.entry(n))}`);
  const last = t.entry(n, 'x'.repeat(size - used - plain));
  parts.push(`,${entryText(last)}`);
  const line = parts.join('');
  expect(bytes(line)).toBe(size);
  return { line, last };
}

/** A harness over a framer whose warnings are recorded, the weekly goal and the resume machine read as on the page. */
function realm() {
  const warnings: string[] = [];
  const framer = new PacketFramer((message) => warnings.push(message));
  const resume = createResumeMachine({
    now: () => 0,
    setTimer: (callback, ms) => setTimeout(callback, ms),
    clearTimer: (handle) => clearTimeout(handle),
    reconnect: () => {},
    note: () => {},
    gaveUp: () => {},
    failed: () => {},
    character: () => 'Ann',
  });
  const harness = dispatchHarness({
    dispatch: { framer },
    router: { parseRealmGoal, resumeLine: (line) => resume.line(line) },
  });
  return { ...harness, framer, warnings, resume, deeds: () => harness.store.getState().deeds };
}

type Realm = ReturnType<typeof realm>;

/** The text in pieces of `size` characters. */
const pieces = (text: string, size: number): string[] =>
  Array.from({ length: Math.ceil(text.length / size) }, (_, at) => text.slice(at * size, (at + 1) * size));

const lineTypes = [
  { packet: 'story', type: c.WRITE_LINE_PACKET },
  { packet: 'dialog', type: c.DIALOG_PACKET },
];
const tagsInPackets = mapTags.flatMap((t) => lineTypes.map((l) => ({ ...t, ...l })));

describe('a line of a realm map', () => {
  it.each(tagsInPackets)('$name in a $packet packet: 5,000 entries are applied whole', (t) => {
    const r = realm();
    const line = mapLine(t, 5000);
    expect(bytes(line)).toBeGreaterThan(lineByteLimit);
    r.feed(...pieces(packet(t.type, line), 1400));
    const map = t.map(r.deeds());
    expect(Object.keys(map)).toHaveLength(5000);
    for (const n of [0, 2500, 4998, 4999]) {
      const [name, value] = t.entry(n);
      expect(recordValue(map, name)).toBe(value);
    }
    expect(r.warnings).toEqual([]);
  });

  it.each(mapTags)('$name: a line of exactly its limit is whole; one byte more leaves the map as it was, one warning', (t) => {
    const r = realm();
    r.feed(packet(c.WRITE_LINE_PACKET, mapLine(t, 2)));
    const before = t.map(r.deeds());

    const { line } = mapLineOfBytes(t, mapLineByteLimit + 1);
    r.feed(packet(c.WRITE_LINE_PACKET, line), packet(c.WRITE_LINE_PACKET, 'The road goes on.'));
    expect(t.map(r.deeds())).toBe(before);
    expect(r.warnings).toEqual([droppedTagLineWarning(mapLineByteLimit)]);
    expect(r.store.getState().messages).toEqual(['The road goes on.']);

    const whole = mapLineOfBytes(t, mapLineByteLimit);
    r.feed(packet(c.WRITE_LINE_PACKET, whole.line));
    expect(recordValue(t.map(r.deeds()), whole.last[0])).toBe(whole.last[1]);
    expect(r.warnings).toEqual([droppedTagLineWarning(mapLineByteLimit)]);
  });

  it.each(tagsInPackets)('$name in a $packet packet: a line that does not end holds at most its limit while it arrives', (t) => {
    const r = realm();
    r.feed(packet(c.WRITE_LINE_PACKET, mapLine(t, 2)));
    const before = t.map(r.deeds());
    const piece = `,${mapLine(t, 1000).slice(t.tag.length)}`.slice(0, 64 * 1024);
    r.feed(`${t.type}\n${t.tag}`);
    // Twice the limit in pieces of 64 Ki characters, and no line end.
    for (let sent = 0; sent < 2 * mapLineByteLimit; sent += piece.length) {
      r.feed(piece);
      expect(r.framer.partial.length).toBeLessThanOrEqual(mapLineByteLimit + 1);
    }
    expect(r.framer.partial.length).toBeGreaterThan(mapLineByteLimit - 64 * 1024);
    r.feed('\n', packet(c.WRITE_LINE_PACKET, 'The road goes on.'));
    expect(t.map(r.deeds())).toBe(before);
    expect(r.warnings).toEqual([droppedTagLineWarning(mapLineByteLimit)]);
    expect(r.store.getState().messages).toEqual(['The road goes on.']);
  });

  it('drops an entry longer than a whole ordinary line and keeps the others', () => {
    const r = realm();
    r.feed(packet(c.WRITE_LINE_PACKET, `${titlesTag}Ann=the Bold,Bob=${'the Endless '.repeat(3000)},Cyd=the Kind`));
    expect({ ...r.deeds().titles }).toEqual({ Ann: 'the Bold', Cyd: 'the Kind' });
    expect(r.warnings).toEqual([]);
  });
});

describe('a cut line that is no realm map', () => {
  const past = 'x'.repeat(lineByteLimit + 100);
  const shown = keptCutLineWarning(lineByteLimit);
  const dropped = droppedTagLineWarning(lineByteLimit);
  /** A story line of 42,000 characters. */
  const longStory = (start: string): string => start.padEnd(42_000, ' and on');
  const padded = `${'The tale '.padEnd(lineByteLimit, 'x')}${' '.repeat(40_000)}y`;
  it.each([
    { name: 'a story line is shown cut', line: `The tale ${past}`, story: [`The tale ${past}`.slice(0, lineByteLimit)], warning: shown },
    { name: 'a tag line is dropped', line: `MORVENDEL_WEATHER:${past}`, story: [], warning: dropped },
    { name: 'a story card tag is dropped', line: `MORVENDEL_CARD_END|${past}`, story: [], warning: dropped },
    { name: 'a reaction tag is dropped', line: `MORVENDEL_REACT:k1:smile:Ann${past}`, story: [], warning: dropped },
    { name: 'a reaction tag in lower case is dropped', line: `morvendel_react:k1:smile:Ann${past}`, story: [], warning: dropped },
    { name: 'a reaction tag in mixed case is dropped', line: `Morvendel_React:k1:smile:Ann${past}`, story: [], warning: dropped },
    { name: 'a tag that only begins like a map keeps the ordinary limit and is dropped', line: `MORVENDEL_TITLESX:${past}`, story: [], warning: dropped },
    // Only the reaction tag is read without regard to case: these are story lines.
    ...['morvendel_the_wanderer sings:', 'Morvendel_the_wanderer sings:', 'MORVENDEL_the_wanderer sings:'].map((start) => ({
      name: `a story line beginning "${start}" is shown cut`,
      line: longStory(start),
      story: [longStory(start).slice(0, lineByteLimit)],
      warning: shown,
    })),
    { name: 'a story line with blanks and then a letter past the limit is shown cut', line: padded, story: [padded.slice(0, lineByteLimit)], warning: shown },
    { name: 'a goal tag with blanks and then a letter past the limit is dropped', line: `MORVENDEL_GOAL:1:2:3:4:Ann=3${' '.repeat(40_000)}y`, story: [], warning: dropped },
  ])('$name, with one warning', ({ line, story, warning }) => {
    const r = realm();
    const before = r.store.getState();
    r.feed(...pieces(packet(c.WRITE_LINE_PACKET, line), 1400));
    const after = r.store.getState();
    expect(after.messages).toEqual(story);
    // Nothing else took the line.
    expect({ ...after, messages: before.messages }).toEqual(before);
    expect(r.warnings).toEqual([warning]);
  });

  // Chat draws such a line: it is no tag there, and keeps the ordinary limit, whatever its length.
  it.each([
    { name: 'past the ordinary limit, is cut', line: `${titlesTag}${'Ann=the Bold,'.repeat(10_000)}`, cut: true },
    { name: 'past its own limit too, is cut', line: `${titlesTag}${'Ann=the Bold,'.repeat(400_000)}`, cut: true },
    { name: 'with blanks past the ordinary limit and then a letter, is cut', line: `${titlesTag}Ann=the Bold${' '.repeat(40_000)}y`, cut: true },
    {
      name: 'with blanks past its own limit and then a letter, is cut',
      line: `${titlesTag}Ann=the Bold${' '.repeat(mapLineByteLimit)}y`,
      cut: true,
    },
    { name: 'with only blanks past its own limit, is whole', line: `${titlesTag}Ann=the Bold${' '.repeat(mapLineByteLimit + 40_000)}`, cut: false },
  ])('a map line in a chat packet, $name, and kept to the ordinary limit', ({ line, cut }) => {
    const warnings: string[] = [];
    const framer = new PacketFramer((message) => warnings.push(message));
    const [chat, ...rest] = pieces(packet(c.CHAT_PACKET, line), 64 * 1024).flatMap((piece) => framer.push(piece));
    expect(rest).toEqual([]);
    const args = [line.slice(0, lineByteLimit)];
    expect(chat).toEqual(cut ? { type: c.CHAT_PACKET, args, cut } : { type: c.CHAT_PACKET, args });
    expect(warnings).toEqual(cut ? [keptCutLineWarning(lineByteLimit)] : []);
  });
});

describe('a line with only blanks past its limit', () => {
  // The tags allow white space at their end: such a line reads as it was sent.
  const blanks = ' '.repeat(40_000);
  it.each<{ name: string; line: string; read: (r: Realm) => unknown; expected: unknown }>([
    {
      name: 'a goal tag is applied',
      line: `MORVENDEL_GOAL:120:500:1700000000:0:Ann=3,Bob=2${blanks}`,
      read: (r) => r.store.getState().realmGoal,
      expected: { progress: 120, target: 500, ends: 1700000000, bonusUntil: 0, top: [{ name: 'Ann', kills: 3 }, { name: 'Bob', kills: 2 }] },
    },
    { name: 'a restart notice reaches the resume machine', line: `MORVENDEL_RESTARTING:8${blanks}`, read: (r) => r.resume.state().restarting, expected: true },
    {
      name: 'a story line is shown with its blanks up to the limit',
      line: `The road goes on.${blanks}`,
      read: (r) => r.store.getState().messages,
      expected: [`The road goes on.${blanks}`.slice(0, lineByteLimit)],
    },
    {
      name: 'a map line past its own limit is applied',
      line: `${titlesTag}Ann=the Bold,${' '.repeat(mapLineByteLimit)}`,
      read: (r) => ({ ...r.deeds().titles }),
      expected: { Ann: 'the Bold' },
    },
  ])('$name, with no warning', ({ line, read, expected }) => {
    const r = realm();
    r.feed(...pieces(packet(c.WRITE_LINE_PACKET, line), 1400));
    expect(read(r)).toEqual(expected);
    expect(r.warnings).toEqual([]);
  });
});
