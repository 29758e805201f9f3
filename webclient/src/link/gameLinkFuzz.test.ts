import { describe, expect, it } from 'vitest';
import { clientConfig as c } from '../config/clientConfig';
import { packetArgCounts, statPacketFields } from './framer';
import { dispatchHarness, packet } from './testing/dispatchHarness';
import { seededRandom, type Random } from './testing/seededRandom';

const tags = [
  'MORVENDEL_RESUME:', 'MORVENDEL_RESTARTING:', 'MORVENDEL_SIGNIN_KEY:', 'MORVENDEL_CARD|', 'MORVENDEL_OPEN:',
  'MORVENDEL_PASSKEY:login:', 'MORVENDEL_MFA_SETUP:', 'MORVENDEL_ISLE:', 'MORVENDEL_CLIENT:', 'MORVENDEL_REALMS:',
  'MORVENDEL_REALM:', 'MORVENDEL_PUSHTOKEN:', 'MORVENDEL_REACT:', 'MORVENDEL_ORDERS:', 'MORVENDEL_BANNERS:',
  'MORVENDEL_TITLES:', 'MORVENDEL_DEED:', 'MORVENDEL_DEEDS_NOTE:', 'MORVENDEL_DEEDS_END:', 'MORVENDEL_SIGN:',
  'MORVENDEL_SIGN_REMOVE:', 'MORVENDEL_RAVENS:', 'MORVENDEL_RAVEN:', 'MORVENDEL_RAVEN_RESULT:', 'MORVENDEL_RAVEN_END',
  'MORVENDEL_MENTION:', 'MORVENDEL_RAVEN_CAPS:', 'MORVENDEL_RAVEN_SENT:', 'MORVENDEL_RAVEN_SENT_END', 'MORVENDEL_AWAY:1',
  'MORVENDEL_AWAY_SIGNED_OUT', 'MORVENDEL_RIDDLE:', 'MORVENDEL_SMOKE:', 'MORVENDEL_ENCOUNTER:', 'MORVENDEL_WEATHER:',
  'MORVENDEL_FX:', 'MORVENDEL_GOAL:', 'Realm time: ', '',
];
const fieldPieces = ['0', '7', '-3', '99999999999999999999', ':', ',', '=', '#abcdef', '|', ' ', '\t', '__proto__', 'constructor', 'é', '\u0001CARD{', '\r', 'x'];

/** A line that often looks like an in-band tag, with random fields after it. */
function randomLine(random: Random): string {
  let line = random.pick(tags);
  for (let i = random.below(8); i > 0; i -= 1) line += random.pick(fieldPieces);
  return line;
}

const packetNumbers = [...packetArgCounts.keys(), ...statPacketFields.keys()];

/** A stream of packets that look like the server's, some with random counts and lines. */
function randomStream(random: Random, packets: number): string {
  let text = '';
  for (let i = 0; i < packets; i += 1) {
    const roll = random.below(20);
    if (roll === 0) {
      text += packet(c.OPEN_EXAMINE_PACKET, String(random.below(4) - 1), randomLine(random), randomLine(random));
    } else if (roll === 1) {
      text += packet(c.SCOREBOARD_DIALOG_PACKET, randomLine(random), String(random.below(3)), 'a', 'b');
    } else if (roll === 2) {
      text += `${random.below(100)}\n`;
    } else {
      const type = random.pick(packetNumbers);
      const count = packetArgCounts.get(type) ?? 1;
      text += packet(type, ...Array.from({ length: count }, () => randomLine(random)));
    }
  }
  return text;
}

/** Random bytes, drawn mostly from the characters that matter to the framer. */
function randomBytes(random: Random, length: number): Uint8Array {
  const likely = [0x0a, 0x0d, 0x20, 0x2d, 0x31, 0x31, 0x32, 0x30, 0x34, 0x35, 0x38];
  return Uint8Array.from({ length }, () => (random.below(3) === 0 ? random.below(256) : random.pick(likely)));
}

/** Feeds the text in chunks of random length. */
function feedInPieces(random: Random, text: string, receive: (chunk: string) => void): void {
  for (let at = 0; at < text.length; ) {
    const size = 1 + random.below(200);
    receive(text.slice(at, at + size));
    at += size;
  }
}

// A seed takes about a second alone, several while other test runs share the machine.
describe('game link under random input', { timeout: 30_000 }, () => {
  it.each([1, 2, 3, 4, 5])('random server-like streams never escape receiveGameData (seed %i)', (seed) => {
    const random = seededRandom(seed);
    let now = 0;
    const harness = dispatchHarness({ now: () => (now += 1000) });
    // A tail of story lines longer than any packet: however the random part ended, the stream
    // finds its step again and its last line arrives.
    const tail = packet(c.WRITE_LINE_PACKET, 'the end').repeat(50);
    feedInPieces(random, randomStream(random, 3000) + tail, (chunk) => harness.dispatch.receiveGameData(chunk));
    expect(harness.errors).toEqual([]);
    const state = harness.store.getState();
    expect(state.buttons).toHaveLength(8);
    expect(state.messages.length).toBeLessThanOrEqual(500);
    expect(state.messages.at(-1)).toBe('the end');
  });

  it.each([11, 12, 13])('random bytes never escape receiveGameData (seed %i)', (seed) => {
    const random = seededRandom(seed);
    const harness = dispatchHarness({ now: () => 0 });
    const decoder = new TextDecoder();
    const bytes = randomBytes(random, 200_000);
    for (let at = 0; at < bytes.length; ) {
      const size = 1 + random.below(500);
      harness.dispatch.receiveGameData(decoder.decode(bytes.subarray(at, at + size), { stream: true }));
      at += size;
    }
    expect(harness.errors).toEqual([]);
  });
});
