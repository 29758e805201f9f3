// The weather overlay in Chromium: frames per second and main-thread time per frame (the
// animation-frame callbacks, the overlay's drawing among them) for the heaviest presets and the
// clamp limits, at 1320x860 and 1920x1080. Prints figures; judges nothing.
import { enterRealm, sendWeather } from '../realm/world.ts';
import { startModernScene } from '../browser/modernScene.ts';

const seconds = Number(process.env.MORVENDEL_BENCH_SECONDS ?? 5);

const cases: Array<[string, string, number?, object?]> = [
  ['storm at strength 1 (preset)', 'storm', 1],
  ['mist at strength 1 (preset)', 'mist', 1],
  ['rain at strength 1 (preset)', 'rain', 1],
  ['dots: density 600, size 300', 'custom', 1, { shape: 'dot', density: 600, size: [300, 300] }],
  ['blobs: density 600, size 300', 'custom', 1, { shape: 'blob', density: 600, size: [300, 300], alpha: [0.05, 0.1] }],
  ['glows: density 600, size 300', 'custom', 1, { shape: 'glow', density: 600, size: [300, 300], alpha: [0.05, 0.1] }],
  ['streaks: density 600, size 300, speed 1200', 'custom', 1, { shape: 'streak', density: 600, size: [300, 300], speed: [1200, 1200] }],
  ['small dots: density 600, size 0.5', 'custom', 1, { shape: 'dot', density: 600, size: [0.5, 0.5] }],
];

declare global {
  interface Window {
    __frames?: { count: number; busy: number; long: number; start: number };
  }
}

// Times every animation-frame callback, so the figure is the page's own work per frame.
const frameClock = `(() => {
  const frames = { count: 0, busy: 0, long: 0, start: 0 };
  window.__frames = frames;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const started = performance.now();
    try { callback(time); } finally {
      const spent = performance.now() - started;
      frames.busy += spent;
      if (spent > 16) frames.long += 1;
    }
  });
  const tick = () => { frames.count += 1; request(tick); };
  request(tick);
})()`;

const scene = await startModernScene();
try {
  for (const viewport of [
    { width: 1320, height: 860 },
    { width: 1920, height: 1080 },
  ]) {
    console.log(`--- Chromium, ${viewport.width}x${viewport.height}`);
    for (const [label, name, strength, spec] of cases) {
      const client = await scene.openClient({ viewport }, async (page) => {
        await page.addInitScript(frameClock);
      });
      const session = await scene.realm.nextSession();
      await session.handshake();
      enterRealm(session);
      sendWeather(session, name, strength, spec);
      await client.page.locator('canvas.weather-particles').waitFor();
      await client.page.waitForTimeout(1000);
      await client.page.evaluate(() => {
        const frames = window.__frames;
        if (frames) Object.assign(frames, { count: 0, busy: 0, long: 0, start: performance.now() });
      });
      await client.page.waitForTimeout(seconds * 1000);
      const figures = await client.page.evaluate(() => {
        const frames = window.__frames ?? { count: 0, busy: 0, long: 0, start: 0 };
        const elapsed = (performance.now() - frames.start) / 1000;
        return { fps: frames.count / elapsed, perFrame: frames.busy / Math.max(1, frames.count), long: frames.long };
      });
      console.log(
        `${label}: ${figures.fps.toFixed(1)} frames/s, ${figures.perFrame.toFixed(2)} ms main-thread time per frame, ${figures.long} frames over 16 ms`,
      );
      await client.page.context().close();
    }
  }
} finally {
  await scene.close();
}
