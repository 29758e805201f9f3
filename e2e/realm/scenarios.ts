// Streams and steps that the realm plays in tests.
import { packetText } from './fakeRealm.ts';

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
