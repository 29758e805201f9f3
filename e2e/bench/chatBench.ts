// The Modern chat in Chromium: 1,000 chat lines arriving at once (milliseconds from the first
// line's arrival until the frame that shows them is painted), then 20 lines a second for a minute
// (the same figure per line, mean and worst), with frames over 16 ms, frames that missed a display
// frame and store renders per frame for each (both frame counts for a quiet page first), and the
// page's heap once the chat holds its cap of 1,000 messages.
// Prints figures; judges nothing.
import { enterRealm } from '../realm/world.ts';
import { startModernScene } from '../browser/modernScene.ts';
import { addPlayer, chatActivate } from '../realm/social.ts';

const burst = 1000;
const steadyPerSecond = 20;
const steadySeconds = Number(process.env.MORVENDEL_CHAT_BENCH_SECONDS ?? 60);

interface Phase {
  readonly latencies: number[];
  frames: number;
  longFrames: number;
  /** Frames more than 25 ms after the one before: at 60 frames a second, a display frame missed. */
  missedFrames: number;
  renders: number;
}

const chatPacket = (n: number): string =>
  `30\n(3) - ${n % 3 === 0 ? 'Alan' : 'Bea'}: line ${n}, well met at the ford; see https://example.org/${n} or **this**\n`;

// Scripts for the page go as text: the runner's compiler would add helpers that the page lacks.
// Each new newest message starts a wait that ends once the next frame is painted; frames and the
// store renders of a probe component are counted while a phase runs.
const instrument = `(() => {
  const hook = window.__MORVENDEL_TEST__;
  const renders = hook.mountRenderProbe();
  const store = hook.store;
  let lastId = 0;
  let pending = 0;
  let phase = null;
  let previous = 0;
  window.__chatBench = {
    start() {
      phase = { latencies: [], frames: 0, longFrames: 0, missedFrames: 0, renders: renders() };
      previous = performance.now();
      const frame = (now) => {
        if (!phase) return;
        phase.frames += 1;
        if (now - previous > 16.7) phase.longFrames += 1;
        if (now - previous > 25) phase.missedFrames += 1;
        previous = now;
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    },
    stop() {
      const done = phase;
      phase = null;
      done.renders = renders() - done.renders;
      return done;
    },
    lines: () => store.getState().chat.messages.length,
  };
  store.subscribe(() => {
    const messages = store.getState().chat.messages;
    const id = messages.length ? messages[messages.length - 1].id : 0;
    if (id === lastId || !phase) return;
    lastId = id;
    if (pending) return;
    pending = performance.now();
    // A task queued from the frame's callback runs once that frame is painted.
    requestAnimationFrame(() => setTimeout(() => {
      if (phase) phase.latencies.push(performance.now() - pending);
      pending = 0;
    }, 0));
  });
})()`;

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
  await page.evaluate(instrument);

  const run = async (send: () => Promise<void>, until: string): Promise<Phase> => {
    await page.evaluate('window.__chatBench.start()');
    await send();
    await page.getByText(until).waitFor({ timeout: 120_000 });
    await page.waitForTimeout(200);
    return page.evaluate('window.__chatBench.stop()') as Promise<Phase>;
  };
  const perFrame = (phase: Phase): string => `${phase.renders} store renders over ${phase.frames} frames (${(phase.renders / Math.max(1, phase.frames)).toFixed(2)} per frame)`;
  const missed = (phase: Phase): string => `${phase.missedFrames} over 25 ms (a display frame missed)`;

  // The floor: at 60 frames a second a frame's gap sits at 16.7 ms, so some count as over 16 ms
  // with nothing to draw; the missed frames show what the page itself costs.
  await page.evaluate('window.__chatBench.start()');
  await page.waitForTimeout(5000);
  const idle = (await page.evaluate('window.__chatBench.stop()')) as Phase;
  console.log(`no chat for 5 s: ${idle.longFrames} of ${idle.frames} frames over 16 ms; ${missed(idle)}`);

  const once = await run(async () => session.send(Array.from({ length: burst }, (_, at) => chatPacket(at + 1)).join('')), `line ${burst},`);
  console.log(
    `${burst} chat lines at once: shown ${(once.latencies[0] ?? Number.NaN).toFixed(0)} ms after the first arrived; ` +
      `${once.longFrames} frames over 16 ms, ${missed(once)}; ${perFrame(once)}`,
  );

  const last = burst + steadyPerSecond * steadySeconds;
  const steady = await run(async () => {
    for (let n = burst + 1; n <= last; n += 1) {
      session.send(chatPacket(n));
      await new Promise((resolve) => setTimeout(resolve, 1000 / steadyPerSecond));
    }
  }, `line ${last},`);
  const mean = steady.latencies.reduce((sum, ms) => sum + ms, 0) / Math.max(1, steady.latencies.length);
  console.log(
    `${steadyPerSecond} lines a second for ${steadySeconds} s, 1,000 kept: a line is shown ${mean.toFixed(1)} ms after it arrives ` +
      `(worst ${Math.max(...steady.latencies).toFixed(1)} ms); ${steady.longFrames} of ${steady.frames} frames over 16 ms, ${missed(steady)}; ${perFrame(steady)}`,
  );

  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = (await cdp.send('Runtime.getHeapUsage')) as { usedSize: number; totalSize: number };
  const kept = await page.evaluate('window.__chatBench.lines()');
  console.log(`page heap with ${String(kept)} chat messages kept: ${(heap.usedSize / 1048576).toFixed(1)} MiB used of ${(heap.totalSize / 1048576).toFixed(1)} MiB`);
  await page.context().close();
} finally {
  await scene.close();
}
