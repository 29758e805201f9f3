// Story cards through the real Modern page: 2,000 story lines, once as plain story and once
// bearing story cards (fights, finds, victories, one-line cards and their twin lines), sent by
// the fake relay in frames of 1,400 characters. Prints packets per second until the last line
// is in the store and painted, and store-driven renders per frame; judges nothing.
import { packetText } from '../realm/fakeRealm.ts';
import { textPieces } from '../realm/scenarios.ts';
import type { ModernScene } from '../browser/modernScene.ts';
import { enterRealm } from '../realm/world.ts';

const lineCount = 2000;
const frameSize = 1400;
const lastLine = 'The evening ends.';

/** `lineCount` story lines, the last one `lastLine`. */
function plainLines(): string[] {
  const story = ['You walk along the old road towards Bree.', 'You hit the Wolf for 18 damage.', 'The Wolf bites you for 4 damage.', 'A cold wind blows.'];
  return [...Array.from({ length: lineCount - 1 }, (_, i) => `${story[i % story.length]} (${i})`), lastLine];
}

/** `lineCount` lines in which card tags open, fill and end cards all evening. */
function cardLines(): string[] {
  const out: string[] = [];
  for (let round = 0; out.length + 15 <= lineCount - 1; round += 1) {
    out.push(
      'MORVENDEL_CARD|monster|monster|A Wolf',
      `A wolf bares its teeth (${round}).`,
      'MORVENDEL_CARD_END|iIt circles you',
      'MORVENDEL_CARD|fight|fight|The fight with a wolf',
      'You hit the wolf for 18 damage.',
      'The wolf hits you for 4.',
      'You cast a Magic Bolt.',
      'You killed it.',
      'MORVENDEL_CARD_END|g+120 experience',
      'MORVENDEL_CARD|victory|victory|Victory!',
      'The wolf lies still.',
      `MORVENDEL_CARD_END|g+${1000 + round} gold~iLevel ${round}|${round}~${round % 100}`,
      `MORVENDEL_CARD_ONE|find|find|A find||g+${round + 2} gold|`,
      `You find ${round + 2} gold.`,
      'You walk on towards Bree.',
    );
  }
  while (out.length < lineCount - 1) out.push('The road goes ever on.');
  return [...out, lastLine];
}

declare global {
  interface Window {
    __cardBench?: { start: number; stored: number; painted: number; renders: () => number };
  }
}

async function run(scene: ModernScene, label: string, lines: readonly string[]): Promise<void> {
  const client = await scene.openClient();
  const session = await scene.realm.nextSession();
  await session.handshake();
  enterRealm(session);
  await client.page.getByText('Thalion').first().waitFor();
  await client.page.evaluate((last) => {
    const hook = window.__MORVENDEL_TEST__ as unknown as {
      store: { getState(): { messages: readonly string[] }; subscribe(listener: () => void): () => void };
      mountRenderProbe(): () => number;
    };
    const bench = { start: 0, stored: 0, painted: 0, renders: hook.mountRenderProbe() };
    window.__cardBench = bench;
    const stop = hook.store.subscribe(() => {
      if (hook.store.getState().messages.at(-1) !== last) return;
      bench.stored = performance.now();
      stop();
      requestAnimationFrame(() => {
        bench.painted = performance.now();
      });
    });
  }, lastLine);
  const pieces = textPieces(lines.map((line) => packetText(11, line)).join(''), frameSize);
  const rendersBefore = await client.page.evaluate(() => {
    const bench = window.__cardBench!;
    bench.start = performance.now();
    return bench.renders();
  });
  for (const piece of pieces) session.send(piece);
  await client.page.waitForFunction(() => (window.__cardBench?.painted ?? 0) > 0, undefined, { timeout: 120_000, polling: 50 });
  const result = await client.page.evaluate(() => {
    const bench = window.__cardBench!;
    return { stored: bench.stored - bench.start, painted: bench.painted - bench.start, renders: bench.renders() };
  });
  const cards = await client.page.evaluate(() => document.querySelectorAll('.card-small, .card-big').length);
  const renders = result.renders - rendersBefore;
  console.log(
    `${label}: ${lines.length.toLocaleString('en')} lines in ${pieces.length} frames, stored in ${result.stored.toFixed(0)} ms ` +
      `(${Math.round(lines.length / (result.stored / 1000)).toLocaleString('en')} packets/s), painted at ${result.painted.toFixed(0)} ms, ` +
      `${(renders / pieces.length).toFixed(2)} renders per frame (${renders} renders), ${cards} cards on screen`,
  );
  await client.page.context().close();
}

/** Runs the plain and the card-bearing stream `runs` times each in the scene. */
export async function benchCardStream(scene: ModernScene, runs: number): Promise<void> {
  for (let round = 1; round <= runs; round += 1) {
    await run(scene, `run ${round}, plain story`, plainLines());
    await run(scene, `run ${round}, story cards`, cardLines());
  }
}
