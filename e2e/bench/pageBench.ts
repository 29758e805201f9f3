// The game link in Chromium through the real page: a long generated stream sent by the fake
// relay in frames of 1,400 characters, from the first frame until its last line is in the
// store. Prints packets and megabytes per second and renders per frame; judges nothing.
import { Buffer } from 'node:buffer';
import { startScene } from '../browser/harness.ts';
import { endOfStream, eveningStream, textPieces } from '../realm/scenarios.ts';

const packets = 120_000;
const frameSize = 1400;
const runs = Number(process.env.MORVENDEL_BENCH_RUNS ?? 2);

declare global {
  interface Window {
    __bench?: { start: number; end: number; renders: () => number };
  }
}

const stream = eveningStream(packets);
const pieces = textPieces(stream, frameSize);
const bytes = Buffer.byteLength(stream, 'utf8');
console.log(
  `stream: ${packets.toLocaleString('en')} packets, ${(bytes / 1e6).toFixed(2)} MB, ${pieces.length.toLocaleString('en')} text frames of ${frameSize} characters`,
);

const scene = await startScene();
try {
  for (let run = 1; run <= runs; run++) {
    const client = await scene.openClient();
    const session = await scene.realm.nextSession();
    await session.handshake();
    await client.page.evaluate((end) => {
      const hook = window.__MORVENDEL_TEST__ as unknown as {
        store: { getState(): { messages: readonly string[] }; subscribe(listener: () => void): () => void };
        mountRenderProbe(): () => number;
      };
      const bench = { start: performance.now(), end: 0, renders: hook.mountRenderProbe() };
      window.__bench = bench;
      const stop = hook.store.subscribe(() => {
        if (hook.store.getState().messages.at(-1) !== end) return;
        bench.end = performance.now();
        stop();
      });
    }, endOfStream);
    const rendersBefore = await client.page.evaluate(() => window.__bench?.renders() ?? 0);
    await client.page.evaluate(() => {
      if (window.__bench) window.__bench.start = performance.now();
    });
    for (const piece of pieces) session.send(piece);
    await client.page.waitForFunction(() => (window.__bench?.end ?? 0) > 0, undefined, { timeout: 120_000, polling: 50 });
    const result = await client.page.evaluate(() => ({ ms: window.__bench!.end - window.__bench!.start, renders: window.__bench!.renders() }));
    const seconds = result.ms / 1000;
    const renders = result.renders - rendersBefore;
    console.log(
      `chromium page, run ${run}: ${result.ms.toFixed(0).padStart(6)} ms  ${Math.round(packets / seconds).toLocaleString('en').padStart(9)} packets/s  ${(bytes / 1e6 / seconds).toFixed(2).padStart(6)} MB/s  ${(renders / pieces.length).toFixed(2)} renders per frame (${renders.toLocaleString('en')} renders)`,
    );
    await client.page.close();
  }
} finally {
  await scene.close();
}
