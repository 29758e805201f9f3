// The lines of the long-run benchmarks (Chromium and the real program): a story or chat line of
// one run without blanks, filling a given number of bytes.

/**
 * The runs measured, each a unit repeated: digits and Arabic letters, with no place to wrap (the
 * browser must reshape Arabic at a break); words joined by hyphens and Thai words, which wrap
 * where they always did.
 */
export const longRuns = [
  { name: 'digits', unit: '7' },
  { name: 'Arabic letters', unit: '\u0628' },
  { name: 'words joined by hyphens', unit: 'word-' },
  { name: 'Thai words', unit: 'ภาษาไทยเป็นภาษาที่สวยงาม' },
] as const;

export const longRunKibs = [8, 16, 32] as const;

const chatPrefix = '(3) - Bob: ';

/** The run of `unit` that fills `kib` KiB with the place's prefix, and the packet that carries it. */
export function longRunLine(place: 'story' | 'chat', kib: number, unit: string): { run: string; packet: [number, string] } {
  const room = kib * 1024 - (place === 'chat' ? chatPrefix.length : 0);
  const run = unit.repeat(Math.floor(room / Buffer.byteLength(unit)));
  return { run, packet: place === 'story' ? [11, run] : [30, `${chatPrefix}${run}`] };
}
