// Streams and steps that the realm plays in tests.
import { packetText } from './fakeRealm.ts';
import { seededRandom } from './frames.ts';

/** Story lines with characters of one to four UTF-8 bytes, so that cuts land inside them. */
const lines = [
  'You stand at the gates of Minas Tirith.',
  'Éowyn rides past — “Hail, traveller!”',
  'A sign reads: 歡迎來到中土 (welcome).',
  'The torch flickers… 🔥 and a ring glints 💍.',
  'Ünïcödé ñames: Þórin, Ǽlfwine, Œdric.',
  '',
  '   indented line with trailing blanks   ',
];

/**
 * A stream of `rounds` screens, each with story lines, statistics, players, chat and buttons;
 * it ends with the story line "END OF STREAM".
 */
export function realisticStream(rounds: number): string {
  const parts: string[] = [packetText(10), packetText(31), packetText(40, 'Aragorn'), packetText(41, '12', '-7', 'Osgiliath ruins')];
  for (let round = 0; round < rounds; round++) {
    for (const line of lines) parts.push(packetText(11, `${round}: ${line}`));
    parts.push(packetText(50, String(1000 + round)));
    parts.push(packetText(42, String(50 + (round % 7)), '100', round % 2 ? '3.5' : 'n/a'));
    parts.push(packetText(43, '17', '20'));
    parts.push(packetText(5, `Walker${round % 5}`, `F tx-${round % 9}`));
    if (round % 3 === 0) parts.push(packetText(6, `Walker${(round + 2) % 5}`));
    parts.push(packetText(30, `Legolas: round ${round} ✓ ${'é'.repeat(round % 4)}`));
    parts.push(packetText(20, 'North', 'South', round % 2 ? '' : 'Fight', '', '', '', '', 'Flee 🏃'));
  }
  parts.push(packetText(11, 'END OF STREAM'));
  return parts.join('');
}

/** The story line that closes `realisticStream`. */
export const endOfStream = 'END OF STREAM';

/**
 * A long evening of play for the benchmark: `count` packets of story, statistics, buttons,
 * chat, players, timed pings and in-band lines in proportions like a real session's, ending
 * with the story line "END OF STREAM". Seeded, so every run sends the same bytes.
 */
export function eveningStream(count: number, seed = 42): string {
  const random = seededRandom(seed);
  const below = (n: number) => Math.floor(random() * n);
  const pick = <T>(items: readonly T[]): T => items[below(items.length)] as T;
  const names = ['Ann', 'Bob', 'Celeborn', 'Dwalin', '__proto__', 'Éowyn'];
  const story = [
    'You walk along the old road towards Bree.',
    'A cold wind blows from the Barrow-downs…',
    'You see a Wolf! It has 34 strength and 12 quickness.',
    'You hit the Wolf for 18 damage.',
    'The Wolf bites you for 4 damage.',
    'You killed it.',
    'You have earned 1,250 experience.',
  ];
  const parts: string[] = [packetText(31), packetText(40, 'Aragorn')];
  for (let i = parts.length; i < count - 1; i++) {
    const roll = below(100);
    if (roll < 38) parts.push(packetText(11, pick(story)));
    else if (roll < 58) parts.push(packetText(pick([50, 63, 51, 49]), String(below(1e6))));
    else if (roll < 64) parts.push(packetText(42, String(below(900)), '900', String(below(50))));
    else if (roll < 68) parts.push(packetText(41, String(below(2000) - 1000), String(below(2000) - 1000), 'The Shire'));
    else if (roll < 78) parts.push(packetText(20, 'Fight', 'Flee', 'Cast', '', '', '', '', 'Rest'));
    else if (roll < 85) parts.push(packetText(30, `(3) - ${pick(names)}: well met, @Ann ✓`));
    else if (roll < 88) parts.push(packetText(58));
    else if (roll < 91) parts.push(packetText(5, pick(names), 'W mk-3'));
    else if (roll < 94) parts.push(packetText(6, pick(names)));
    else if (roll < 96) parts.push(packetText(11, `MORVENDEL_RAVENS:${below(9)}`));
    else if (roll < 98) parts.push(packetText(11, `MORVENDEL_ORDERS:${names.map((n, k) => `${n}=o${k}`).join(',')}`));
    else parts.push(packetText(27, 'The innkeeper nods.'));
  }
  parts.push(packetText(11, endOfStream));
  return parts.join('');
}

/** Cuts `text` into pieces of about `size` characters, never inside a surrogate pair. */
export function textPieces(text: string, size: number): string[] {
  const pieces: string[] = [];
  for (let at = 0; at < text.length; ) {
    let end = Math.min(text.length, at + size);
    const last = text.charCodeAt(end - 1);
    if (end < text.length && last >= 0xd800 && last <= 0xdbff) end += 1;
    pieces.push(text.slice(at, end));
    at = end;
  }
  return pieces;
}
