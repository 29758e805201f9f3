// The lines of the long-run benchmarks (Chromium and the real program): a story or chat line of
// one run with no place to wrap, filling a given number of bytes.

/** The runs measured: digits, and Arabic letters (which the browser must reshape at a break). */
export const longRuns = [
  { name: 'digits', letter: '7' },
  { name: 'Arabic letters', letter: '\u0628' },
] as const;

export const longRunKibs = [8, 16, 32] as const;

const chatPrefix = '(3) - Bob: ';

/** The run of `letter` that fills `kib` KiB with the place's prefix, and the packet that carries it. */
export function longRunLine(place: 'story' | 'chat', kib: number, letter: string): { run: string; packet: [number, string] } {
  const room = kib * 1024 - (place === 'chat' ? chatPrefix.length : 0);
  const run = letter.repeat(Math.floor(room / Buffer.byteLength(letter)));
  return { run, packet: place === 'story' ? [11, run] : [30, `${chatPrefix}${run}`] };
}
