import { describe, expect, it, vi } from 'vitest';
import { clientConfig } from '../config/clientConfig';
import {
  NOT_A_PACKET,
  PacketFramer,
  argsNeeded,
  maxCountedLines,
  packetArgCounts,
  packetFramer,
  readInteger,
  statPacketFields,
  keptCutLineWarning,
  type Packet,
} from './framer';
import { lineByteLimit } from './realmLineText';

/** A framer whose warnings are recorded. */
function framer() {
  const warnings: string[] = [];
  return { framer: new PacketFramer((m) => warnings.push(m)), warnings };
}

/** Feeds the chunks in order; answers every packet and warning. */
function feed(chunks: string[]) {
  const { framer: f, warnings } = framer();
  const packets = chunks.flatMap((chunk) => f.push(chunk));
  return { packets, warnings, framer: f };
}

const p = (type: number, ...args: string[]): Packet => ({ type, args });

/** The text in pieces of `size` characters. */
const chunked = (text: string, size: number): string[] =>
  size >= text.length ? [text] : Array.from({ length: Math.ceil(text.length / size) }, (_, at) => text.slice(at * size, (at + 1) * size));

describe('PacketFramer.push', () => {
  it.each<{ name: string; chunks: string[]; packets: Packet[]; warnings?: string[]; partial?: string; lines?: string[] }>([
    {
      name: 'a line without its newline waits; the newline completes it',
      chunks: ['11\nHello', '\n'],
      packets: [p(11, 'Hello')],
    },
    {
      name: 'nothing comes of a chunk without a newline',
      chunks: ['11'],
      packets: [],
      partial: '11',
    },
    {
      name: 'buttons with carriage-return line ends: the empty labels count',
      chunks: ['20\r\nA\r\n' + '\r\n'.repeat(7)],
      packets: [p(20, 'A', '', '', '', '', '', '', '')],
    },
    {
      name: 'blank lines before a packet number are skipped',
      chunks: ['\n\n  \n4\n'],
      packets: [p(4)],
    },
    {
      name: 'an examine packet waits for its last line',
      chunks: ['35\n2\nfirst\n', 'second\n'],
      packets: [p(35, '2', 'first', 'second')],
    },
    {
      name: 'a scoreboard waits for its count line, then for its records',
      chunks: ['26\n0\n', '3\na\nb\nc\n'],
      packets: [p(26, '0', '3', 'a', 'b', 'c')],
    },
    {
      name: 'an unknown number is dropped with a warning and the stream goes on',
      chunks: ['99\n11\nx\n'],
      packets: [p(11, 'x')],
      warnings: ['Unknown packet type: 99'],
    },
    {
      name: 'only one of two trailing carriage returns is removed',
      chunks: ['11\nx\r\r\n'],
      packets: [p(11, 'x\r')],
    },
    {
      name: 'a carriage return inside a line stays',
      chunks: ['11\na\rb\n'],
      packets: [p(11, 'a\rb')],
    },
    {
      name: 'a carriage return at a chunk boundary is removed once its newline arrives',
      chunks: ['11\r', '\nHello\r', '\n'],
      packets: [p(11, 'Hello')],
    },
    {
      name: 'the warning shows only the first 20 characters of the line',
      chunks: ['123456789012345678901234567890\n4\n'],
      packets: [p(4)],
      warnings: ['Unknown packet type: 12345678901234567890'],
    },
    {
      name: 'a number line that is not only a number names no packet',
      chunks: ['11 abc\nx\n'],
      packets: [],
      warnings: ['Unknown packet type: 11 abc', 'Unknown packet type: x'],
    },
    {
      name: 'white space around the number is ignored',
      chunks: ['  11 \t\nx\n'],
      packets: [p(11, 'x')],
    },
    {
      name: 'the argument lines of an unknown number are read afresh as numbers',
      chunks: ['64\n4\n3\n12\n'],
      packets: [p(4), p(3)],
      warnings: ['Unknown packet type: 64', 'Unknown packet type: 12'],
    },
    {
      name: 'blank argument lines count and are not skipped',
      chunks: ['11\n\n4\n'],
      packets: [p(11, ''), p(4)],
    },
    {
      name: 'one chunk with several packets answers them in stream order',
      chunks: ['40\nBob\n50\n1200\n41\n3\n-4\nThe Shire\n2\n'],
      packets: [p(40, 'Bob'), p(50, '1200'), p(41, '3', '-4', 'The Shire'), p(2)],
    },
    {
      name: 'an incomplete packet waits in the queue, an incomplete line in partial',
      chunks: ['42\n10\n20\n0.5'],
      packets: [],
      lines: ['42', '10', '20'],
      partial: '0.5',
    },
    {
      name: 'a count line that is not a number counts as 0',
      chunks: ['35\nmany\n4\n'],
      packets: [p(35, 'many'), p(4)],
    },
    {
      name: 'a blank count line counts as 0',
      chunks: ['26\n5\n\n4\n'],
      packets: [p(26, '5', ''), p(4)],
    },
    {
      name: 'a count with white space around it is read',
      chunks: ['35\n 1 \nonly\n'],
      packets: [p(35, ' 1 ', 'only')],
    },
    {
      name: 'a negative examine count counts as 0: the packet is taken, not dropped',
      chunks: ['35\n-2\n4\n'],
      packets: [p(35, '-2'), p(4)],
    },
    {
      name: 'a count of -1 counts as 0',
      chunks: ['35\n-1\n11\nx\n'],
      packets: [p(35, '-1'), p(11, 'x')],
    },
    {
      name: 'a negative scoreboard count counts as 0',
      chunks: ['26\n0\n-3\n4\n'],
      packets: [p(26, '0', '-3'), p(4)],
    },
    {
      name: 'a large negative count counts as 0',
      chunks: ['26\n1\n-999999\n', '11\nafter\n'],
      packets: [p(26, '1', '-999999'), p(11, 'after')],
    },
    {
      name: 'a count as large as a packet can hold waits for its lines',
      chunks: [`35\n${maxCountedLines}\na\nb\n`],
      packets: [],
      lines: ['35', String(maxCountedLines), 'a', 'b'],
    },
    {
      name: 'an examine count beyond what a packet can hold drops the packet, and the stream goes on',
      chunks: ['35\n999999999\nfirst\n', '11\nafter\n'],
      packets: [p(11, 'after')],
      warnings: [
        'Packet 35 announces 999999999 lines, more than a packet can hold; dropped.',
        'Unknown packet type: first',
      ],
    },
    {
      name: 'a scoreboard count one beyond the bound drops its three header lines',
      chunks: [`26\n0\n${maxCountedLines + 1}\n4\n`],
      packets: [p(4)],
      warnings: [`Packet 26 announces ${maxCountedLines + 1} lines, more than a packet can hold; dropped.`],
    },
    {
      name: 'one-value packets take one line each',
      chunks: ['45\n12\n76\nSlay the dragon\n63\n100\n'],
      packets: [p(45, '12'), p(76, 'Slay the dragon'), p(63, '100')],
    },
    {
      name: 'the player info packet takes 43 lines',
      chunks: [['33', ...Array.from({ length: 43 }, (_, i) => `f${i}`), '4', ''].join('\n')],
      packets: [p(33, ...Array.from({ length: 43 }, (_, i) => `f${i}`)), p(4)],
    },
  ])('$name', ({ chunks, packets, warnings = [], partial = '', lines = [] }) => {
    const result = feed(chunks);
    expect(result.packets).toEqual(packets);
    expect(result.warnings).toEqual(warnings);
    expect(result.framer.partial).toBe(partial);
    expect(result.framer.lines).toEqual(lines);
  });

  it('writes its warning to the console by default', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    try {
      expect(new PacketFramer().push('99\n')).toEqual([]);
      expect(warn).toHaveBeenCalledWith('Unknown packet type: 99');
    } finally {
      warn.mockRestore();
    }
  });

  it('cuts the stream the same way however it is chunked', () => {
    const stream = [
      '\r\n2\r\n',
      '11\r\nWelcome to the realm\r\n',
      '20\nFight\nRun\n\n\n\n\n\nWait\n',
      '35\n3\nBob the Bold\nLevel 12\n\n',
      '99\n',
      '26\n11\n2\nAlice 400\nBob 300\n',
      '35\n-4\n',
      '41\n0\n0\nThe Crossroads\n',
      '42\n100\n120\nNaN\n',
      '30\n[Tallowick] Hi\n',
      '\n  \n58\n',
      '76\nA quest\n',
    ].join('');
    const whole = feed([stream]);
    expect(whole.packets).toHaveLength(11);
    // a simple deterministic pseudo-random source, so a failure can be replayed
    let seed = 12345;
    const random = () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed / 2147483648;
    };
    for (let round = 0; round < 200; round += 1) {
      const chunks: string[] = [];
      for (let at = 0; at < stream.length; ) {
        const size = 1 + Math.floor(random() * 12);
        chunks.push(stream.slice(at, at + size));
        at += size;
      }
      const split = feed(chunks);
      expect(split.packets).toEqual(whole.packets);
      expect(split.warnings).toEqual(whole.warnings);
    }
    expect(feed([...stream]).packets).toEqual(whole.packets);
  });

  it.each([
    { name: 'letters: it is cut', fill: 'x', end: '', cut: true },
    { name: 'blanks: nothing of it is lost', fill: ' ', end: '', cut: false },
    { name: 'blanks and then one letter: it is cut', fill: ' ', end: 'y', cut: true },
  ])('takes a 20 MB line arriving in 16 KB pieces without scanning it again, and keeps its first 32 KiB; $name', ({ fill, end, cut }) => {
    // Searching the whole pending text on every piece made this quadratic: about twenty
    // seconds, far past the test's timeout. Only the new piece can hold the line end.
    const piece = fill.repeat(16 * 1024);
    const { framer: f, warnings } = framer();
    expect(f.push('11\nThe tale')).toEqual([]);
    for (let i = 0; i < 1280; i += 1) {
      expect(f.push(piece)).toEqual([]);
      expect(f.partial.length).toBeLessThanOrEqual(lineByteLimit + 1);
    }
    const [written, ...rest] = f.push(`${end}\n4\n`);
    expect(rest).toEqual([p(4)]);
    const kept = `The tale${fill.repeat(lineByteLimit - 8)}`;
    expect(written).toEqual(cut ? { ...p(11, kept), cut } : p(11, kept));
    expect(warnings).toEqual(cut ? [keptCutLineWarning(lineByteLimit)] : []);
  });
});

describe('a line from the realm, as the framer queues it', () => {
  const limit = lineByteLimit;
  const euro = '\u20AC'; // three bytes
  const dragon = '\u{1F409}'; // four bytes, two code units
  const marks = (n: number): string => '\u0301'.repeat(n);
  it.each<{ name: string; line: string; queued: string; cut?: boolean }>([
    { name: 'a line of exactly the limit stays whole', line: 'a'.repeat(limit), queued: 'a'.repeat(limit) },
    { name: 'with its carriage return too', line: `${'a'.repeat(limit)}\r`, queued: 'a'.repeat(limit) },
    { name: 'one byte more loses the last character', line: 'a'.repeat(limit + 1), queued: 'a'.repeat(limit), cut: true },
    {
      name: 'a character that would cross the limit goes whole',
      line: `${'a'.repeat(limit - 2)}${euro}b`,
      queued: 'a'.repeat(limit - 2),
      cut: true,
    },
    {
      name: 'a surrogate pair is never split',
      line: `${'a'.repeat(limit - 3)}${dragon}`,
      queued: 'a'.repeat(limit - 3),
      cut: true,
    },
    {
      name: 'a line of three-byte characters is cut by bytes, not characters',
      line: euro.repeat(limit),
      queued: euro.repeat(Math.floor(limit / 3)),
      cut: true,
    },
    { name: 'eight combining marks on a letter stay', line: `a${marks(8)}b`, queued: `a${marks(8)}b` },
    { name: 'more are cut to eight', line: `a${marks(10_000)}b${marks(9)}c`, queued: `a${marks(8)}b${marks(8)}c` },
    {
      name: 'a run of mixed marks, astral ones included, counts them all',
      line: `e${'\u0323\u0302\u{1D165}'.repeat(5)}`,
      queued: `e${'\u0323\u0302\u{1D165}'.repeat(2)}\u0323\u0302`,
    },
    { name: 'marks that are no run are untouched', line: `${'e\u0301'.repeat(1000)}`, queued: `${'e\u0301'.repeat(1000)}` },
    { name: 'a run of replacement characters is one', line: `a${'\uFFFD'.repeat(10_000)}b\uFFFDc`, queued: 'a\uFFFDb\uFFFDc' },
    { name: 'also past the limit', line: `a${'\uFFFD'.repeat(300_000)}b`, queued: 'a\uFFFD', cut: true },
    // The tags allow white space at their end: only more than white space past the limit is lost.
    { name: 'blanks past the limit are no loss', line: `${'a'.repeat(limit)}${' '.repeat(40_000)}`, queued: 'a'.repeat(limit) },
    {
      name: 'the part kept of a padded line may end in blanks',
      line: `${'a'.repeat(limit - 2)}${' '.repeat(40_000)}`,
      queued: `${'a'.repeat(limit - 2)}  `,
    },
    {
      name: 'tabs, carriage returns and wide spaces are white space too',
      line: `${'a'.repeat(limit - 1)}${'\t\r\u3000\u00A0'.repeat(10_000)}`,
      queued: `${'a'.repeat(limit - 1)}\t`,
    },
    {
      name: 'blanks and then one letter past the limit are a loss',
      line: `${'a'.repeat(limit)}${' '.repeat(40_000)}b`,
      queued: 'a'.repeat(limit),
      cut: true,
    },
    {
      name: 'a letter right past the limit, blanks after it, is a loss',
      line: `${'a'.repeat(limit)}b${' '.repeat(40_000)}`,
      queued: 'a'.repeat(limit),
      cut: true,
    },
    {
      name: 'a character that would cross the limit, blanks after it, is a loss',
      line: `${'a'.repeat(limit - 2)}${euro}${' '.repeat(40_000)}`,
      queued: 'a'.repeat(limit - 2),
      cut: true,
    },
  ])('$name', ({ line, queued, cut = false }) => {
    // Whole, and in pieces: a long line is cut as it arrives, the rest of it dropped as it comes.
    for (const size of [Infinity, 5000]) {
      const { framer: f, warnings } = framer();
      const packets = chunked(`11\n${line}\n`, size).flatMap((chunk) => f.push(chunk));
      expect(packets).toEqual([cut ? { ...p(11, queued), cut } : p(11, queued)]);
      expect(warnings).toEqual(cut ? [keptCutLineWarning(limit)] : []);
    }
  });

  it('cuts a line arriving in many pieces once, and reads the lines after it as before', () => {
    const { framer: f, warnings } = framer();
    const pieces = ['11\n', ...Array<string>(100).fill(`${euro}${'b'.repeat(999)}`), '\r\n11\nnext\n', '4', '\n'];
    const packets = pieces.flatMap((piece) => f.push(piece));
    expect(packets).toHaveLength(3);
    expect(new TextEncoder().encode(packets[0]?.args[0]).length).toBeLessThanOrEqual(limit);
    // 32 whole pieces of 1,002 bytes, then as much of the next as fits.
    expect(packets[0]?.args[0]).toBe(`${`${euro}${'b'.repeat(999)}`.repeat(32)}${euro}${'b'.repeat(701)}`);
    expect(packets.slice(1)).toEqual([p(11, 'next'), p(4)]);
    expect(warnings).toEqual([keptCutLineWarning(limit)]);
  });
});

describe('PacketFramer.reset', () => {
  it('forgets the incomplete line and the queued lines', () => {
    const { framer: f } = framer();
    expect(f.push('35\n5\na\nhalf a li')).toEqual([]);
    f.reset();
    expect(f.partial).toBe('');
    expect(f.lines).toEqual([]);
    expect(f.push('ne\n4\n')).toEqual([p(4)]);
  });
});

describe('argsNeeded', () => {
  const fixed: [number, number][] = [
    [2, 0], [3, 0], [4, 0], [5, 2], [6, 1], [7, 0], [8, 1], [10, 0], [11, 1], [20, 8], [21, 8], [22, 1], [23, 1], [24, 1],
    [25, 1], [27, 1], [30, 1], [31, 0], [32, 0], [33, 43], [34, 13], [40, 1], [41, 3], [42, 3], [43, 2], [44, 2], [48, 2],
    [58, 0],
  ];

  it.each(fixed)('packet %i takes %i argument lines', (type, count) => {
    expect(packetArgCounts.get(type)).toBe(count);
    expect(argsNeeded(type, [String(type)])).toBe(count);
  });

  it.each([
    [45, 'shield'], [46, 'sword'], [47, 'quicksilver'], [49, 'level'], [50, 'gold'], [51, 'gems'], [52, 'cloak'],
    [53, 'blessing'], [54, 'crown'], [55, 'palantir'], [56, 'ring'], [57, 'virgin'], [59, 'amulets'], [60, 'charms'],
    [61, 'tokens'], [62, 'staff'], [63, 'exp'], [74, 'poison'], [75, 'sin'], [76, 'questLine'],
  ])('packet %i carries the character field %s in one line', (type, field) => {
    expect(statPacketFields.get(type)).toBe(field);
    expect(argsNeeded(type, [String(type)])).toBe(1);
  });

  it('the two tables and the two counted packets cover the fifty packet numbers exactly', () => {
    const numbers = [...packetArgCounts.keys(), ...statPacketFields.keys(), 35, 26].sort((a, b) => a - b);
    expect(packetArgCounts.size).toBe(28);
    expect(statPacketFields.size).toBe(20);
    const configured = Object.entries(clientConfig)
      .filter(([name, value]) => name.endsWith('_PACKET') && typeof value === 'number')
      .map(([, value]) => value as number)
      .sort((a, b) => a - b);
    expect(numbers).toEqual(configured);
  });

  it.each([
    ['the count line has not arrived', 35, ['35'], null],
    ['the count gives the lines', 35, ['35', '4'], 5],
    ['a negative count is clamped', 35, ['35', '-2'], 1],
    ['a count that is no number is 0', 35, ['35', 'x'], 1],
    ['the scoreboard waits for its third line', 26, ['26', '0'], null],
    ['the scoreboard count is on the third line', 26, ['26', '9', '3'], 5],
    ['a negative scoreboard count is clamped', 26, ['26', '9', '-3'], 2],
    ['an examine of as many lines as a packet can hold', 35, ['35', String(maxCountedLines)], 1 + maxCountedLines],
    ['an examine count beyond the bound is no packet', 35, ['35', String(maxCountedLines + 1)], NOT_A_PACKET],
    ['a scoreboard count beyond the bound is no packet', 26, ['26', '0', '999999999'], NOT_A_PACKET],
  ])('counted packets: %s', (_name, type, lines, expected) => {
    expect(argsNeeded(type, lines)).toBe(expected);
  });

  it('never answers the no-packet sentinel for a counted packet within the bound', () => {
    for (const count of [-1, -2, -3, -100, 0, 7, maxCountedLines]) {
      expect(argsNeeded(35, ['35', String(count)])).toBeGreaterThanOrEqual(1);
      expect(argsNeeded(26, ['26', '0', String(count)])).toBeGreaterThanOrEqual(2);
    }
  });

  it.each([0, 1, 9, 12, 19, 28, 29, 36, 39, 64, 73, 77, 1000, -1, Number.NaN])('%d is no packet', (type) => {
    expect(argsNeeded(type, [String(type)])).toBe(NOT_A_PACKET);
  });

  it('the framer asks about its own queue', () => {
    const { framer: f } = framer();
    f.push('35\n');
    expect(f.argsNeeded(35)).toBeNull();
    f.push('2\n');
    expect(f.argsNeeded(35)).toBe(3);
    expect(f.argsNeeded(64)).toBe(-1);
  });
});

describe('readInteger', () => {
  it.each([
    ['11', 11],
    [' 11 ', 11],
    ['011', 11],
    ['-3', -3],
    ['+4', 4],
  ])('reads %j as %d', (line, value) => {
    expect(readInteger(line)).toBe(value);
  });

  it.each(['', ' ', '11 abc', '1.5', '1e3', '0x10', 'x', '- 3'])('reads %j as no number', (line) => {
    expect(readInteger(line)).toBeNaN();
  });
});

describe('packetFramer', () => {
  it('is the one framer of the page, empty at start', () => {
    expect(packetFramer).toBeInstanceOf(PacketFramer);
    expect(packetFramer.partial).toBe('');
    expect(packetFramer.lines).toEqual([]);
  });
});
