// The sky and the realm clock against the fake realm: the weather canvas and its effects, what
// reduced motion and the flashes setting stop, the clock pill and the weekly goal.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Page } from 'playwright-core';
import { sendFx, sendRealmClock, sendRealmGoal, sendWeather } from '../realm/world.ts';
import type { ClientSetUp, Playing } from './harness.ts';
import { sceneForTests } from './harness.ts';
import { closeCleanly, playing, startModernScene } from './modernScene.ts';

const scene = sceneForTests(startModernScene);

declare global {
  interface Window {
    __sky?: { bolts: number; flashes: number };
  }
}

/** Counts the bolts stroked (the only 2.5-wide strokes) and the flash layer's animations. */
async function watchSky(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const sky = { bolts: 0, flashes: 0 };
    window.__sky = sky;
    const stroke = CanvasRenderingContext2D.prototype.stroke;
    CanvasRenderingContext2D.prototype.stroke = function (this: CanvasRenderingContext2D, path?: Path2D) {
      if (this.lineWidth === 2.5) sky.bolts += 1;
      Reflect.apply(stroke, this, path ? [path] : []);
    };
    const animate = Element.prototype.animate;
    Element.prototype.animate = function (this: Element, ...args: Parameters<Element['animate']>) {
      if (this.classList.contains('weather-flash')) sky.flashes += 1;
      return animate.apply(this, args);
    };
  });
}

/** A client in the realm whose sky is watched; its settings are stored, none unless given. */
const playingUnderSky = (how: ClientSetUp = {}): Promise<Playing> => playing(scene, { settings: {}, ...how, prepare: watchSky });

const sky = (page: Page) => page.evaluate(() => window.__sky ?? { bolts: -1, flashes: -1 });
const particles = (page: Page) => page.locator('canvas.weather-particles');

test('the weather draws on a canvas above the page; lines that are no weather stay story', async () => {
  const { client, session, page } = await playingUnderSky();
  assert.equal(await particles(page).count(), 0, 'no canvas under a clear sky');
  sendWeather(session, 'snow');
  await particles(page).waitFor();
  const look = await particles(page).evaluate((canvas) => {
    const style = getComputedStyle(canvas);
    return { z: style.zIndex, position: style.position, opacity: style.opacity, events: style.pointerEvents };
  });
  assert.deepEqual(look, { z: '900', position: 'fixed', opacity: '0.85', events: 'none' });

  session.writeLine('MORVENDEL_WEATHER:snow:x');
  session.writeLine('MORVENDEL_FX:nova');
  session.writeLine('After the weather.');
  await page.getByText('After the weather.').waitFor();
  assert.ok(await page.getByText('MORVENDEL_WEATHER:snow:x').isVisible(), 'a malformed weather line is a story line');
  assert.equal(await page.getByText('MORVENDEL_FX').count(), 0, 'every effect line is taken');

  sendWeather(session, 'clear');
  await particles(page).waitFor({ state: 'detached' });

  // Fireworks bring the canvas for their sparks, and take it away with the last one.
  sendFx(session, 'fireworks');
  await particles(page).waitFor();
  await particles(page).waitFor({ state: 'detached', timeout: 8000 });
  await closeCleanly(client);
});

test('flashes are spaced two seconds apart, and lightning draws a bolt', async () => {
  const { client, session, page } = await playingUnderSky();
  sendFx(session, 'lightning');
  await page.waitForFunction(() => (window.__sky?.bolts ?? 0) === 1);
  // The bolt's own flash.
  assert.equal((await sky(page)).flashes, 1);
  await page.waitForTimeout(1500);
  sendFx(session, 'flash');
  await page.waitForTimeout(700);
  assert.equal((await sky(page)).flashes, 1, 'a flash 1.5 s after the last is skipped');
  sendFx(session, 'flash', '#ffeecc');
  await page.waitForFunction(() => (window.__sky?.flashes ?? 0) === 2);
  // A tint is no flash: it plays at once.
  sendFx(session, 'tint', '#300', 1);
  await page.waitForFunction(() => (window.__sky?.flashes ?? 0) === 3);
  await page.context().close();
});

test('with flashes off a storm rains but shows no bolt', async () => {
  const { client, session, page } = await playingUnderSky({ settings: { flashes: false } });
  sendWeather(session, 'custom', 1, { shape: 'streak', density: 200, lightning: 3, tint: '#0b1220', tintAlpha: 0.2 });
  await particles(page).waitFor();
  sendFx(session, 'lightning');
  sendFx(session, 'flash');
  // Longer than the first strike of a 3-second lightning can wait.
  await page.waitForTimeout(3300);
  assert.deepEqual(await sky(page), { bolts: 0, flashes: 0 });
  assert.equal(await particles(page).count(), 1, 'the rain still falls');
  await page.context().close();
});

test('with reduced motion nothing is drawn, whatever arrives', async () => {
  const { client, session, page } = await playingUnderSky({ context: { reducedMotion: 'reduce' } });
  sendWeather(session, 'storm', 1);
  sendFx(session, 'lightning');
  sendFx(session, 'fireworks');
  sendFx(session, 'burst', 5, { shape: 'ring', density: 100 });
  session.writeLine('The storm breaks.');
  await page.getByText('The storm breaks.').waitFor();
  await page.waitForTimeout(300);
  assert.equal(await particles(page).count(), 0);
  assert.deepEqual(await sky(page), { bolts: 0, flashes: 0 });
  assert.equal((await client.state()).season && ((await client.state()).season as { weather: { name: string } }).weather.name, 'storm');
  await page.context().close();
});

test('the realm clock pill and the weekly goal panel', async () => {
  const { client, session, page } = await playingUnderSky();
  sendRealmClock(session, {
    time: '7:05',
    season: 'Late Spring (Tuilë)',
    date: '3rd of Lótessë, Year 1042',
    effects: ['more herbs', 'fewer wolves'],
    event: ['Harvest Moon', '+5% gold'],
  });
  const pill = page.getByRole('button', { name: 'Realm time and season' });
  await pill.waitFor();
  const text = await pill.innerText();
  assert.match(text, /07:0[5-6]/);
  assert.match(text, /3rd of Lótessë, Y\. 1042/, 'the wide layout shows the shortened date');
  assert.match(text, /Late Spring/);
  assert.ok(await pill.locator('.ra-sprout').count(), 'the spring icon');
  await pill.hover();
  await page.getByText('(Tuilë)').waitFor();
  assert.ok(await page.getByText('Fewer wolves').isVisible());
  assert.ok(await page.getByText('Harvest Moon').isVisible());
  assert.equal(await page.getByText('Realm time: 7:05').count(), 0, 'the Modern style keeps clock lines out of the story');

  const ends = Math.floor(Date.now() / 1000) + 2 * 86400 + 3 * 3600 + 60;
  sendRealmGoal(session, { progress: 120, target: 500, ends, top: [['Ann', 40], ['Bob', 12]] });
  const goal = page.getByRole('button', { name: 'Weekly realm goal' });
  await goal.waitFor();
  assert.match(await goal.innerText(), /120 \/ 500 monsters slain this week/);
  assert.match(await goal.innerText(), /2d 3h left/);
  await page.waitForTimeout(700);
  const fill = await goal.locator('.realm-goal-fill').evaluate((bar) => bar.getBoundingClientRect().width / (bar.parentElement?.getBoundingClientRect().width ?? 1));
  assert.ok(Math.abs(fill - 0.24) < 0.01, `the bar is 24 % full, not ${fill}`);
  await goal.click();
  await page.getByText('Top hunters').waitFor();
  assert.ok(await page.getByText('1. Ann').isVisible());

  sendRealmGoal(session, { progress: 0, target: 0, ends });
  await goal.waitFor({ state: 'detached' });
  session.writeLine('Realm time unavailable.');
  await pill.waitFor({ state: 'detached' });
  await closeCleanly(client);
});
