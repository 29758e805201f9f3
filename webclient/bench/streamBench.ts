// Packets per second and megabytes per second through the framer alone, and through framer,
// line router and store together, for a generated stream shaped like a long evening of play.
// Prints figures; judges none of them.
import { clientConfig as c } from '../src/config/clientConfig';
import { heraldRename } from '../src/features/players/heraldRename';
import { PacketFramer } from '../src/link/framer';
import { mapLineByteLimit } from '../src/link/realmLineText';
import { createLineRouter, type LineRouterDeps } from '../src/link/lineRouter';
import { createPacketDispatch } from '../src/link/packetDispatch';
import { seededRandom, type Random } from '../src/link/testing/seededRandom';
import { createClientStore } from '../src/store/clientStore';
import { best } from './bestOf';

const packetTarget = 120_000;
/** About the size of a relay frame carrying a burst of output. */
const chunkSize = 1400;

const packet = (type: number, ...args: string[]): string => [type, ...args].join('\n') + '\n';

const storyLines = [
  'You walk along the old road towards Bree.',
  'A cold wind blows from the Barrow-downs.',
  'You see a Wolf! It has 34 strength and 12 quickness.',
  'You hit the Wolf for 18 damage.',
  'The Wolf bites you for 4 damage.',
  'You killed it.',
  'You have earned 1,250 experience.',
  'Realm time: 14:05 (Day), Spring (Tuilë).',
];
const names = ['Ann', 'Bob', 'Celeborn', 'Dwalin', '__proto__', 'Eowyn'];

function nextPacket(random: Random, i: number): string {
  const roll = random.below(100);
  if (roll < 38) return packet(c.WRITE_LINE_PACKET, random.pick(storyLines));
  if (roll < 58) return packet(random.pick([c.GOLD_PACKET, c.EXP_PACKET, c.GEMS_PACKET, c.LEVEL_PACKET]), String(random.below(1e6)));
  if (roll < 64) return packet(c.ENERGY_PACKET, String(random.below(900)), '900', String(random.below(50)));
  if (roll < 68) return packet(c.LOCATION_PACKET, String(random.below(2000) - 1000), String(random.below(2000) - 1000), 'The Shire');
  if (roll < 76) return packet(c.BUTTONS_PACKET, 'Fight', 'Flee', 'Cast', '', '', '', '', 'Rest');
  if (roll < 78) return packet(c.FULL_BUTTONS_PACKET, '', '', '', '', '', '', '', '');
  if (roll < 85) return packet(c.CHAT_PACKET, `(3) - ${random.pick(names)}: well met, @Ann`);
  if (roll < 88) return packet(c.TIMED_PING_PACKET);
  if (roll < 90) return packet(c.ADD_PLAYER_PACKET, random.pick(names), 'W mk-3');
  if (roll < 92) return packet(c.REMOVE_PLAYER_PACKET, random.pick(names));
  if (roll < 94) return packet(c.WRITE_LINE_PACKET, `MORVENDEL_RAVENS:${random.below(9)}`);
  if (roll < 96) return packet(c.WRITE_LINE_PACKET, `MORVENDEL_ORDERS:${names.map((n, k) => `${n}=o${k}`).join(',')}`);
  if (roll < 97) return packet(c.WRITE_LINE_PACKET, `MORVENDEL_SIGN:${i}:${random.below(100)}:-5:Ann:Beware of trolls`);
  if (roll < 98) return packet(c.DIALOG_PACKET, 'The innkeeper nods.');
  return packet(c.CLEAR_PACKET);
}

function generateStream(): { text: string; packets: number } {
  const random = seededRandom(42);
  const parts: string[] = [];
  for (let i = 0; i < packetTarget; i += 1) parts.push(nextPacket(random, i));
  return { text: parts.join(''), packets: packetTarget };
}

function chunks(text: string): string[] {
  const out: string[] = [];
  for (let at = 0; at < text.length; at += chunkSize) out.push(text.slice(at, at + chunkSize));
  return out;
}

function report(label: string, packets: number, bytes: number, ms: number): void {
  const seconds = ms / 1000;
  console.log(
    `${label.padEnd(34)} ${ms.toFixed(1).padStart(8)} ms  ${Math.round(packets / seconds).toLocaleString('en').padStart(11)} packets/s  ${(bytes / 1e6 / seconds).toFixed(1).padStart(7)} MB/s`,
  );
}


const quiet = (): void => {};

function fullLink() {
  const store = createClientStore({ settings: { equipmentIcons: 'modern', realm: 'main' } });
  const hooks: LineRouterDeps = {
    dispatch: store.dispatch,
    settings: () => store.getState().settings,
    now: () => Date.now(),
    currentRealm: () => 'main',
    drawAttention: quiet,
    openExternal: quiet,
    webSiteBuild: false,
    readsRavenReceipts: true,
    resumeLine: () => false,
    signinLine: () => false,
    handleCardLine: () => false,
    feedStoryCard: () => false,
    parseOpenPageUrl: () => undefined,
    setStaffDevice: quiet,
    parseRealmLine: () => undefined,
    setPushTicket: quiet,
    noteMention: quiet,
    parseSentRaven: () => undefined,
    markAwaySupported: quiet,
    rememberCharacter: quiet,
    parseEncounter: () => undefined,
    parseWeatherLine: () => undefined,
    parseFxLine: () => undefined,
    parseRealmGoal: () => undefined,
    parseRealmClockLine: () => undefined,
  };
  let batches = 0;
  const dispatch = createPacketDispatch({
    dispatch: store.dispatch,
    getState: store.getState,
    connection: { sendHandshake: quiet, sendPing: quiet, sendPong: quiet, sendPingRequest: quiet, sendResponse: quiet },
    framer: new PacketFramer(quiet),
    routeLine: createLineRouter(hooks),
    now: () => Date.now(),
    batch: (work) => {
      batches += 1;
      work();
    },
    console: { error: console.error, debug: quiet },
    drawAttention: quiet,
    showStuckBanner: quiet,
    resumeShutdown: () => false,
    resumeLeftRealm: quiet,
    handleAccountSwitch: () => false,
    rememberLoginChoice: quiet,
    answerLoginPrompt: quiet,
    showScoreboard: quiet,
    heraldRename,
  });
  return { store, dispatch, batches: () => batches };
}

const { text, packets } = generateStream();
const bytes = new TextEncoder().encode(text).length;
const pieces = chunks(text);
console.log(
  `stream: ${packets.toLocaleString('en')} packets, ${(bytes / 1e6).toFixed(2)} MB, ${pieces.length.toLocaleString('en')} chunks of ${chunkSize} characters (store checks: ${process.env.NODE_ENV === 'production' ? 'off, as players run it' : 'on'})`,
);

let framed = 0;
const framerMs = best(5, () => {
  const framer = new PacketFramer(quiet);
  framed = 0;
  for (const piece of pieces) framed += framer.push(piece).length;
});
report('framer', framed, bytes, framerMs);

let perChunk = 0;
const linkMs = best(3, () => {
  const link = fullLink();
  for (const piece of pieces) link.dispatch.receiveGameData(piece);
  perChunk = link.batches();
});
report('framer + router + store', packets, bytes, linkMs);
console.log(`batched updates: ${perChunk.toLocaleString('en')} (one per chunk that completed a packet; ${(packets / perChunk).toFixed(1)} packets each)`);

// The realm's maps: one line per map, one entry per character of the realm (or per order, for
// the banners), read whole up to its own limit. Each line goes in relay-sized chunks through
// framer, router and store.
const mapChunk = (line: string): string[] => chunks(packet(c.WRITE_LINE_PACKET, line));
const longName = (n: number): string => `Ælfwine ${n} `.padEnd(63, 'é');
const mapLines: readonly { label: string; line: string }[] = [
  {
    label: 'titles of 5,000 characters',
    line: `MORVENDEL_TITLES:${Array.from({ length: 5000 }, (_, n) => `${longName(n)}=the Keeper of the ${n}th Gate under the Misty Mountains`).join(',')}`,
  },
  { label: 'orders of 5,000 characters', line: `MORVENDEL_ORDERS:${Array.from({ length: 5000 }, (_, n) => `${longName(n)}=O${n % 97}`).join(',')}` },
  {
    label: 'banners at the limit (tiny entries)',
    line: `MORVENDEL_BANNERS:${Array.from({ length: 230_000 }, (_, n) => `B${n}=#a0b0c0`).join(',')}`.slice(0, mapLineByteLimit),
  },
  { label: 'titles past the limit (dropped)', line: `MORVENDEL_TITLES:${'Ann=the Bold,'.repeat(400_000)}` },
];
for (const { label, line } of mapLines) {
  const linePieces = mapChunk(line);
  let kept = 0;
  const ms = best(5, () => {
    const link = fullLink();
    for (const piece of linePieces) link.dispatch.receiveGameData(piece);
    kept = Object.keys(link.store.getState().deeds.titles).length + Object.keys(link.store.getState().deeds.orders).length + Object.keys(link.store.getState().deeds.banners).length;
  });
  console.log(`${label.padEnd(38)} ${(new TextEncoder().encode(line).length / 1e6).toFixed(2).padStart(5)} MB ${ms.toFixed(1).padStart(8)} ms  ${kept.toLocaleString('en').padStart(7)} entries kept`);
}
