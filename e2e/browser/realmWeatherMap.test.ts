// The realm's weather map against the fake web site: asked for when opened and every 30 s while
// open (never while closed), failures before and after a document, a quiet realm, and an answer
// that comes after the map closed. Time runs on the page's clock.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { busySky, SkySite } from '../realm/realmSky.ts';
import { handshaken, sceneForTests, startScene } from './harness.ts';
import type { ClientPage } from './harness.ts';
import { shot } from './shots.ts';

let sky: SkySite;
const scene = sceneForTests(startScene, (started) => {
  sky = new SkySite(started.realm);
});

async function requestCount(client: ClientPage, count: number): Promise<void> {
  const until = Date.now() + 5000;
  while (sky.requests.length < count) {
    if (Date.now() > until) throw new Error(`expected ${count} sky requests, saw ${sky.requests.length}`);
    await client.page.waitForTimeout(20);
  }
  // Nothing further arrives on its own.
  await client.page.waitForTimeout(100);
  assert.equal(sky.requests.length, count);
}

test('the map polls while open, keeps its document through failures, and goes quiet', async () => {
  const { client, page } = await handshaken(scene, { prepare: (page) => page.clock.install() });
  const button = page.getByRole('button', { name: "The realm's weather and heroes" });
  await button.waitFor();
  await page.clock.runFor(60_000);
  assert.equal(sky.requests.length, 0, 'nothing is asked while the map is closed');

  // A failure before any document.
  sky.answer = { kind: 'status', status: 500 };
  await button.click();
  await requestCount(client, 1);
  assert.equal(sky.requests[0]!.query, '?map=1');
  assert.equal(sky.requests[0]!.headers['cache-control'], 'no-cache', 'the browser cache is bypassed');
  assert.equal(sky.requests[0]!.headers.cookie, undefined);
  await page.getByText('The map could not be fetched just now. Try again in a moment.').waitFor();

  // A document 30 s later.
  sky.answer = { kind: 'document', body: busySky };
  await page.clock.runFor(30_000);
  await requestCount(client, 2);
  const chart = page.getByRole('img', { name: 'The realm map' });
  await chart.waitFor();
  await page
    .getByText(
      '6 heroes are out in Middle-earth now. 🐉 The Shadow of Ancalagon is abroad in Umbar, at (-310, 420). ⭐ A fallen star lies unfound in the Brown Lands: /star shows the way.',
    )
    .waitFor();
  const list = await page.locator('.realm-sky-heroes li').allTextContents();
  assert.deepEqual(list, [
    '☀️ The heart of the realm: 1 hero, under clear skies',
    '🌫️ The Dead Marshes: 2 heroes, under mist',
    '🌨️ Angmar: 3 heroes, under a whiteout',
  ]);
  assert.equal(await page.locator('[data-land="Umbar"] title').textContent(), 'Umbar: the Shadow’s dark sky');
  await shot(page, 'morvendel-realm-weather-map');

  // A failure after it keeps the map.
  sky.answer = { kind: 'status', status: 500 };
  await page.clock.runFor(30_000);
  await requestCount(client, 3);
  assert.ok(await chart.isVisible());
  assert.equal(await page.getByText('The map could not be fetched just now.', { exact: false }).count(), 0);

  // Closed: no requests, however long; reopened: the last map at once, and a new request.
  await page.getByRole('button', { name: 'Close' }).click();
  await chart.waitFor({ state: 'detached' });
  await page.clock.runFor(120_000);
  assert.equal(sky.requests.length, 3);
  sky.answer = { kind: 'never' };
  await button.click();
  await chart.waitFor();
  await requestCount(client, 4);

  // A document without lands: the quiet text.
  sky.answer = { kind: 'document', body: { lands: [] } };
  await page.clock.runFor(30_000);
  await page.getByText('The realm is quiet: the map shows when the game is running.').waitFor();

  // An answer that arrives after the map closed changes nothing.
  sky.answer = { kind: 'held', body: busySky };
  await page.clock.runFor(30_000);
  await requestCount(client, 6);
  await page.getByRole('button', { name: 'Close' }).click();
  await page.getByText('The realm is quiet', { exact: false }).waitFor({ state: 'detached' });
  sky.release();
  await page.waitForTimeout(200);
  sky.answer = { kind: 'never' };
  await button.click();
  await page.getByText('The realm is quiet: the map shows when the game is running.').waitFor();
  assert.equal(await chart.count(), 0);
  await page.close();
});
