// The Modern chat in Chromium: 1,000 chat lines arriving at once (milliseconds until the last is
// painted, frames over 16 ms, store renders per frame), then 20 lines a second for a minute
// (the same figures), and the page's heap once the chat holds its cap of 1,000 messages.
// Prints figures; judges nothing.
import { enterRealm, startModernScene } from '../browser/modernScene.ts';
import { addPlayer, chatActivate } from '../realm/social.ts';

const burst = 1000;
const steadyPerSecond = 20;
const steadySeconds = Number(process.env.MORVENDEL_CHAT_BENCH_SECONDS ?? 60);

declare global {
  interface Window {
    __watch?: { frames: number; longFrames: number; start: number; done: number; renders0: number; renders: number };
    __renders?: () => number;
  }
}

const chatPacket = (n: number): string =>
  `30\n(3) - ${n % 3 === 0 ? 'Alan' : 'Bea'}: line ${n}, well met at the ford; see https://example.org/${n} or **this**\n`;

const scene = await startModernScene();
try {
  const client = await scene.openClient();
  const { page } = client;
  const session = await scene.realm.nextSession();
  await session.handshake();
  enterRealm(session);
  chatActivate(session);
  addPlayer(session, 'Alan', 'F-3');
  addPlayer(session, 'Bea', 'E-3');
  await page.getByPlaceholder('Say something…').waitFor();
  await page.evaluate('window.__renders = window.__MORVENDEL_TEST__.mountRenderProbe()');

  // Scripts for the page go as text: the runner's compiler would add helpers that the page lacks.
  const watch = (last: string): Promise<unknown> =>
    page.evaluate(`(() => {
      const w = { frames: 0, longFrames: 0, start: performance.now(), done: 0, renders0: window.__renders(), renders: 0 };
      window.__watch = w;
      let previous = performance.now();
      const log = document.querySelector('[aria-label="Chat"]');
      const frame = (now) => {
        w.frames += 1;
        if (now - previous > 16.7) w.longFrames += 1;
        previous = now;
        if (log && log.lastElementChild && log.innerText.includes(${JSON.stringify(last)})) {
          w.done = now;
          w.renders = window.__renders() - w.renders0;
          return;
        }
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    })()`);
  const result = async () => {
    await page.waitForFunction(() => (window.__watch?.done ?? 0) > 0, undefined, { timeout: 120_000 });
    return page.evaluate(() => window.__watch!);
  };

  await watch(`line ${burst},`);
  session.send(Array.from({ length: burst }, (_, at) => chatPacket(at + 1)).join(''));
  const once = await result();
  console.log(
    `${burst} chat lines at once: painted in ${(once.done - once.start).toFixed(0)} ms, ` +
      `${once.longFrames} of ${once.frames} frames over 16 ms, ${once.renders} store renders (${(once.renders / once.frames).toFixed(2)} per frame)`,
  );

  const total = steadyPerSecond * steadySeconds;
  const lastSteady = burst + total;
  await watch(`line ${lastSteady},`);
  for (let n = burst + 1; n <= lastSteady; n += 1) {
    session.send(chatPacket(n));
    await new Promise((resolve) => setTimeout(resolve, 1000 / steadyPerSecond));
  }
  const steady = await result();
  console.log(
    `${steadyPerSecond} lines a second for ${steadySeconds} s: last line painted ${(steady.done - steady.start - steadySeconds * 1000).toFixed(0)} ms after the stream's end, ` +
      `${steady.longFrames} of ${steady.frames} frames over 16 ms, ${steady.renders} store renders (${(steady.renders / steady.frames).toFixed(2)} per frame)`,
  );

  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = (await cdp.send('Runtime.getHeapUsage')) as { usedSize: number; totalSize: number };
  const kept = await page.evaluate(() => (window.__MORVENDEL_TEST__!.store.getState() as { chat: { messages: unknown[] } }).chat.messages.length);
  console.log(
    `heap with ${kept} chat messages kept: ${(heap.usedSize / 1048576).toFixed(1)} MiB used of ${(heap.totalSize / 1048576).toFixed(1)} MiB`,
  );
  await page.context().close();
} finally {
  await scene.close();
}
