// The Modern style in Chromium: the time from loading the page to the first story line painted,
// the cost of 500 story lines arriving at once (milliseconds until painted, and frames longer
// than 16 ms), and the script bundle's size plain and compressed. Prints figures; judges nothing.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { testDist } from '../browser/harness.ts';
import { enterRealm } from '../realm/world.ts';
import { startModernScene } from '../browser/modernScene.ts';
import { benchCardStream } from './cardStreamBench.ts';

const runs = 3;
const burst = 500;

declare global {
  interface Window {
    __paint?: { longFrames: number; frames: number; done: number; start: number };
  }
}

const scene = await startModernScene();
try {
  for (let run = 1; run <= runs; run += 1) {
    const client = await scene.openClient();
    const session = await scene.realm.nextSession();
    await session.handshake();
    enterRealm(session);
    session.sendPacket(20, 'Look', '', '', '', '', '', '', '');
    session.writeLine('The first line of the story.');
    // Scripts for the page go as text: the runner's compiler would add helpers that the page lacks.
    const firstPaint = await client.page.evaluate<number>(`new Promise((resolve) => {
      const seen = () => document.body.innerText.includes('The first line of the story.');
      const painted = () => requestAnimationFrame(() => resolve(performance.now()));
      if (seen()) return painted();
      const watch = new MutationObserver(() => {
        if (!seen()) return;
        watch.disconnect();
        painted();
      });
      watch.observe(document.body, { childList: true, subtree: true, characterData: true });
    })`);

    // Watch frames from now until the last line of the burst is on screen.
    await client.page.evaluate(`(() => {
      const last = 'Burst line ${burst}.';
      const paint = { longFrames: 0, frames: 0, done: 0, start: performance.now() };
      window.__paint = paint;
      let previous = performance.now();
      const frame = (now) => {
        paint.frames += 1;
        if (now - previous > 16.7) paint.longFrames += 1;
        previous = now;
        if (document.body.innerText.includes(last)) {
          paint.done = now;
          return;
        }
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    })()`);
    session.send(
      Array.from({ length: burst }, (_, at) => `11\nBurst line ${at + 1}. The wind moves through the trees of the forest.\n`).join(''),
    );
    await client.page.waitForFunction(() => (window.__paint?.done ?? 0) > 0, undefined, { timeout: 30_000 });
    const paint = await client.page.evaluate(() => window.__paint!);
    console.log(
      `run ${run}: page load to first story line painted ${firstPaint.toFixed(0)} ms (the line is sent after the handshake); ` +
        `${burst} lines at once painted in ${(paint.done - paint.start).toFixed(0)} ms, ${paint.longFrames} of ${paint.frames} frames over 16 ms`,
    );
    await client.page.context().close();
  }
  await benchCardStream(scene, 2);
} finally {
  await scene.close();
}

const assets = join(testDist, 'assets');
for (const name of readdirSync(assets).filter((file) => file.endsWith('.js'))) {
  const plain = readFileSync(join(assets, name));
  const brotli = brotliCompressSync(plain, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  const gzip = gzipSync(plain, { level: 9 }).length;
  console.log(
    `script bundle ${name}: ${plain.length.toLocaleString('en')} bytes plain, ${brotli.toLocaleString('en')} Brotli, ${gzip.toLocaleString('en')} gzip`,
  );
}
