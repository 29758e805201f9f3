// The realm maps against the fake realm: walking to a picked point through Move To and the
// coordinates question, the refusal without Move To, the one-isle-per-voyage rule, and a
// screenshot of every realm's map (MORVENDEL_SHOTS names a folder to keep them in).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Locator, Page } from 'playwright-core';
import { askCoordinates, sendLocation, sendRealm, sendSignpost, sendWalkingButtons } from '../realm/world.ts';
import { sceneForTests } from './harness.ts';
import { answersAfterHandshake, closeCleanly, playing, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

/** The client point over a drawing point of a map drawn `size` units wide. */
async function pointer(map: Locator, size: number, [px, py]: [number, number]): Promise<{ x: number; y: number }> {
  const box = await map.boundingBox();
  assert.ok(box, 'the map is on screen');
  return { x: box.x + (px / size) * box.width, y: box.y + (py / size) * box.height };
}

/** A linear map's drawing point: `k` units per realm unit around the centre. */
const linear = (size: number, k: number, x: number, y: number): [number, number] => [size / 2 + x * k, size / 2 - y * k];

const smallMap = (page: Page) => page.getByRole('img', { name: /^Realm map|^Map of/ }).first();

test('"Walk there" answers Move To and then the coordinates question by itself', async () => {
  const { client, session, page } = await playing(scene);
  sendSignpost(session, { id: 1, x: 300, y: 200, author: 'Ann', text: '<b>Wolves</b> ahead' });
  sendWalkingButtons(session);
  await page.getByRole('button', { name: 'Move To' }).waitFor();
  const map = smallMap(page);
  await map.waitFor();
  assert.match((await map.getAttribute('aria-label')) ?? '', /^Realm map\. You are in The Old Forest at 120, -45$/);
  await page.getByRole('button', { name: 'Near me' }).click();
  // Near me: 500 units per R (R = 124 drawing units) around (120, -45).
  const k = 124 / 500;
  const target = await pointer(map, 280, linear(280, k, 300 - 120, 200 + 45));
  await page.mouse.move(target.x, target.y);
  const tooltip = page.locator('.map-tooltip');
  await tooltip.waitFor();
  assert.match(await tooltip.innerText(), /\(300, 200\) · circle 3\nNearest post: 2 at \(400, 400\)/);
  assert.match(await tooltip.innerText(), /⚑ Ann: “<b>Wolves<\/b> ahead”/, 'a signpost is shown as plain text');
  await page.mouse.click(target.x, target.y);
  const panel = page.locator('.map-pick-panel');
  await panel.waitFor();
  const [, x, y] = /\((-?[\d,]+), (-?[\d,]+)\)/.exec(await panel.innerText()) ?? [];
  assert.ok(x && y, 'the pick shows its coordinates');
  assert.match(await panel.innerText(), /about \d+ steps/);
  await panel.getByRole('button', { name: 'Walk there' }).click();
  await session.waitFor((s) => answersAfterHandshake(s).length === 1, 5000, 'the Move To answer');
  assert.deepEqual(answersAfterHandshake(session), ['1']);
  assert.deepEqual((await client.state()).buttons, ['', '', '', '', '', '', '', '']);
  await panel.waitFor({ state: 'detached' });

  askCoordinates(session);
  await session.waitFor((s) => answersAfterHandshake(s).length === 3, 5000, 'the coordinates');
  assert.deepEqual(answersAfterHandshake(session).slice(1), [x.replace(/,/g, ''), y.replace(/,/g, '')]);
  assert.equal(await page.getByRole('dialog').count(), 0, 'the question was answered without a dialog');

  // Without Move To the error shows and nothing is sent.
  sendWalkingButtons(session, ['Remove torch', 'Attack', '', '', '', '', '', '']);
  await page.getByRole('button', { name: 'Remove torch' }).waitFor();
  await page.mouse.click(target.x, target.y);
  await panel.getByRole('button', { name: 'Walk there' }).click();
  await page.getByText("Move To isn't available right now (finish what you're doing first).").waitFor();
  await page.waitForTimeout(300);
  assert.equal(answersAfterHandshake(session).length, 3);
  await closeCleanly(client);
});

test('on the Isles of the West only the isle of this voyage can be picked', async () => {
  const { client, session, page } = await playing(scene);
  sendRealm(session, 6);
  sendLocation(session, 21, 21, 'The Shingle of Himling');
  await page.getByRole('img', { name: /^Map of the Isles of the West/ }).first().waitFor();
  await page.getByRole('button', { name: 'Open the full map' }).click();
  const dialog = page.getByRole('dialog');
  await dialog.getByText('The Isles of the West', { exact: true }).first().waitFor();
  const map = dialog.getByRole('img', { name: /^Map of the Isles of the West/ });
  await map.waitFor();
  const k = (0.9 * (340 - 26)) / 70;
  const at = (x: number, y: number) => pointer(map, 680, linear(680, k, x, y));
  const tooltip = dialog.locator('.map-tooltip');

  const tolFuin = await at(30, -19);
  await page.mouse.move(tolFuin.x, tolFuin.y);
  await tooltip.getByText('Tol Fuin (not this voyage)').waitFor();
  const sea = await at(-10, -30);
  await page.mouse.move(sea.x, sea.y);
  await tooltip.getByText('The open sea').waitFor();

  const himling = await at(20, 28);
  await page.mouse.click(himling.x, himling.y);
  const panel = dialog.locator('.map-pick-panel');
  await panel.getByText('The Fallen Walls of Himring').waitFor();
  await page.mouse.click(tolFuin.x, tolFuin.y);
  await panel.waitFor({ state: 'detached' });
  assert.ok(await dialog.getByText('TOL FUIN · another week').isVisible());
  assert.equal(await dialog.getByText('The Black Pines').count(), 0, 'only this isle is labelled');
  await closeCleanly(client);
});

test('every realm has its map', async () => {
  const { client, session, page } = await playing(scene);
  const places: Array<[number, number, number, string, RegExp]> = [
    [0, 1000, -1000, 'Dagorlad', /^Realm map\. You are in Dagorlad/],
    [1, 300, 300, 'The Tower of Avallone', /^Map of Tol Eressea\. You are in The Tower of Avallónë/],
    [2, -550, 0, 'Ezellohar', /^Map of Valinor\. You are in Ezellohar/],
    [3, 20, 0, 'The Banks of Anduin', /^Map of Cair Andros\. You are in The Banks of Anduin at 20, 0/],
    [4, 12, -22, 'The Corsair Camp', /^Map of Tolfalas/],
    [5, 26, 24, 'The Isle of Ashes', /^Map of the Sea of Rhûn/],
    [6, -48, 4, 'The Stone of the Hapless', /^Map of the Isles of the West/],
    [7, 24, 4, "The King's Treasury", /^Map of drowned Númenor/],
  ];
  for (const [realm, x, y, place, name] of places) {
    sendRealm(session, realm);
    sendLocation(session, x, y, place);
    await page.getByRole('img', { name }).first().waitFor();
    await shot(page.locator('.modern-panel', { has: page.getByRole('img', { name }) }), `map-${realm}-small`);
    await page.getByRole('button', { name: 'Open the full map' }).click();
    const dialog = page.getByRole('dialog');
    const map = dialog.getByRole('img', { name });
    await map.waitFor();
    await shot(dialog, `map-${realm}-full`);
    await dialog.getByRole('button', { name: 'Close' }).last().click();
    await dialog.waitFor({ state: 'detached' });
  }
  await closeCleanly(client);
});
