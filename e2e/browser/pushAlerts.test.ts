// Push alerts in a web build: the settings dialog's alerts panel turns them on (service worker,
// push subscription, the site's subscribe endpoint under the player's ticket), changes the
// categories and turns them off; before a login it says so. And the pages a web build opens in a
// new window: the one-time page, a hero's character page, the Farewell's website and the update
// notice's download page, with screenshots.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Page } from 'playwright-core';
import { PushSite } from '../realm/pushSite.ts';
import { addPlayer, examineAnswer } from '../realm/social.ts';
import { handshaken, sceneForTests, until } from './harness.ts';
import { closeCleanly } from './modernScene.ts';
import { shot } from './shots.ts';
import { startWebScene } from './webScene.ts';

const ticket = '9e'.repeat(32);

let site: PushSite;
const scene = sceneForTests(startWebScene, (started) => {
  site = new PushSite(started.realm);
});

const toastTitles = (page: Page) =>
  page.evaluate(() => Array.from(document.querySelectorAll('.chakra-alert__title'), (title) => title.textContent));

const panel = (page: Page) => page.locator('.alerts.settings-field');

async function openSoundTab(page: Page): Promise<void> {
  await page.click('.modern-corner .settings-btn');
  await page.getByRole('tab', { name: 'Sound' }).click();
  await panel(page).waitFor();
}

test('alerts in a web build: refused before a login, then on, re-subscribed for fewer categories, and off', async () => {
  const { client, session, page } = await handshaken(scene);
  await openSoundTab(page);
  assert.deepEqual(await panel(page).locator('label.chakra-checkbox').allTextContents(), [
    'Ravens (when someone sends you a raven)',
    'Bounties (when a bounty you posted is claimed)',
    'The realm (when the weekly realm goal is met)',
  ]);
  await shot(page, 'alerts-panel');

  await panel(page).getByRole('button', { name: 'Turn alerts on' }).click();
  await until(() => toastTitles(page), (titles) => titles.includes('Log in to the game first, then turn alerts on.'), 'the refusal');
  assert.ok(await panel(page).getByRole('button', { name: 'Turn alerts on' }).isVisible(), 'still off');
  assert.equal(site.requests.length, 0, 'the site is not asked');

  session.writeLine(`MORVENDEL_PUSHTOKEN:${ticket}`);
  session.writeLine('You are in.');
  await client.waitForState((state) => state.messages.includes('You are in.'), 'the line after the ticket');
  assert.ok(!(await client.state()).messages.some((line) => line.startsWith('MORVENDEL_PUSHTOKEN')), 'the ticket line is consumed');

  await panel(page).getByRole('button', { name: 'Turn alerts on' }).click();
  await until(() => toastTitles(page), (titles) => titles.includes('Alerts are on for this device'), 'alerts on');
  await panel(page).getByRole('button', { name: 'Turn alerts off' }).waitFor();
  assert.deepEqual([...site.subscriptions.values()], [{ ticket, categories: ['ravens', 'bounties', 'realm'] }]);
  assert.deepEqual(
    site.requests.map((request) => `${request.method} ${request.name}`),
    ['GET key', 'POST subscribe'],
  );
  const worker = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration('/web-client/');
    return { scope: registration?.scope, script: registration?.active?.scriptURL };
  });
  assert.deepEqual(worker, { scope: `${scene.origin}/web-client/`, script: `${scene.origin}/web-client/sw.js` });
  const asked = await page.evaluate(() => JSON.parse(sessionStorage.getItem('test.pushAsked') ?? '[]') as { userVisibleOnly: boolean; key: number[] }[]);
  assert.equal(asked.length, 1);
  assert.equal(asked[0]?.userVisibleOnly, true);
  assert.equal(asked[0]?.key.length, 65, 'the site key decoded to its 65 bytes');
  assert.equal(await page.evaluate(() => localStorage.getItem('morvendel.alerts')), '["ravens","bounties","realm"]');
  await shot(page, 'alerts-on');

  await panel(page).getByText('Bounties').click();
  await until(() => [...site.subscriptions.values()][0]?.categories, (categories) => categories?.join() === 'ravens,realm', 'the shorter list');
  await until(() => toastTitles(page), (titles) => titles.includes('Alerts updated'), 'the update notice');
  assert.equal(site.requests.filter((request) => request.name === 'key').length, 1, 'the subscription is kept, not made anew');

  await panel(page).getByRole('button', { name: 'Turn alerts off' }).click();
  await until(() => toastTitles(page), (titles) => titles.includes('Alerts are off on this device'), 'alerts off');
  await panel(page).getByRole('button', { name: 'Turn alerts on' }).waitFor();
  assert.equal(site.subscriptions.size, 0);
  assert.deepEqual(site.requests.at(-1)?.body, { endpoint: 'https://push.example.test/send/1' });

  await panel(page).getByText('Ravens').click();
  await panel(page).getByText('The realm').click();
  assert.ok(await panel(page).getByRole('button', { name: 'Turn alerts on' }).isDisabled(), 'no category: nothing to turn on');
  await closeCleanly(client);
});

test('a stored choice that is not a list counts as all three categories', async () => {
  const client = await scene.openClient((page) => page.addInitScript(() => localStorage.setItem('morvendel.alerts', '{"ravens":false}')).then(() => {}));
  await (await scene.realm.nextSession()).handshake();
  await openSoundTab(client.page);
  const ticked = await panel(client.page).locator('input[type="checkbox"]').evaluateAll((boxes) => boxes.map((box) => (box as HTMLInputElement).checked));
  assert.deepEqual(ticked, [true, true, true]);
  await closeCleanly(client);
});

test("a web build's one-time page waits for the player's click and opens once, without opener", async () => {
  const { client, session, page } = await handshaken(scene);
  const address = `${scene.origin}/account-reset.php?t=${ticket}`;
  scene.realm.siteRoutes.set('/account-reset.php', (_request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' }).end('<p>Choose a new password.</p>');
  });
  session.writeLine(`MORVENDEL_OPEN:${address}`);
  const dialog = page.getByRole('dialog', { name: 'Your page is ready' });
  await dialog.waitFor();
  assert.ok(await dialog.getByText('It opens in a new window, once, within five minutes.').isVisible());
  await shot(page, 'one-time-page');
  const [popup] = await Promise.all([page.context().waitForEvent('page'), dialog.getByRole('button', { name: 'Open the page' }).click()]);
  await popup.waitForLoadState('domcontentloaded');
  assert.equal(popup.url(), address);
  assert.equal(await popup.evaluate(() => window.opener), null);
  await dialog.waitFor({ state: 'hidden' });
  assert.equal(((await client.state()).dialog as { openPage?: unknown }).openPage, undefined);
  await closeCleanly(client);
});

test("a web build opens the hero card's character page in a new window, without opener or referrer", async () => {
  const { client, session, page } = await handshaken(scene);
  scene.realm.siteRoutes.set('/hero/Ann%20Smith', (_request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' }).end('<p>Ann Smith, Fighter.</p>');
  });
  addPlayer(session, 'Ann Smith', 'F-3');
  examineAnswer(session, ['Ann Smith the Bold', 'Level: 10', 'Account: player']);
  const card = page.locator('.hero-card');
  await card.getByText('Ann Smith the Bold').waitFor();
  const [popup] = await Promise.all([page.context().waitForEvent('page'), card.getByRole('button', { name: 'Character page ↗' }).click()]);
  await popup.waitForLoadState('domcontentloaded');
  assert.equal(popup.url(), `${scene.origin}/hero/Ann%20Smith`);
  assert.deepEqual(await popup.evaluate(() => [window.opener, document.referrer]), [null, '']);
  assert.ok(await card.isVisible(), 'the hero card stays open');
  await closeCleanly(client);
});

/** Serves a page of the site at `path`; answers its address. */
function sitePage(path: string, text: string): string {
  scene.realm.siteRoutes.set(path, (_request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' }).end(`<p>${text}</p>`);
  });
  return `${scene.origin}${path}`;
}

/** Runs `click` and checks that it opened `address` in a new window that knows neither opener nor referrer. */
async function opensNewWindow(page: Page, click: () => Promise<void>, address: string): Promise<void> {
  const [opened] = await Promise.all([page.context().waitForEvent('page'), click()]);
  await opened.waitForLoadState('domcontentloaded');
  assert.equal(opened.url(), address);
  assert.deepEqual(await opened.evaluate(() => [window.opener, document.referrer]), [null, '']);
  await opened.close();
}

test("a web build opens the Farewell's website and the update notice's download page in a new window", async () => {
  const { client, session, page } = await handshaken(scene);
  const game = page.url();
  const home = sitePage('/', 'Morvendel');
  const play = sitePage('/play', 'Download Morvendel');
  session.close(1000);
  const farewell = page.getByRole('dialog');
  await farewell.getByText('You have left the realm.').waitFor();
  await opensNewWindow(page, () => farewell.getByRole('button', { name: 'Website' }).click(), home);
  await shot(page, 'farewell-web');
  assert.ok(await farewell.getByText('You have left the realm.').isVisible(), 'the Farewell stays');

  await page.evaluate(() => {
    const hook = window.__MORVENDEL_TEST__ as unknown as { store: { dispatch(action: unknown): void } };
    hook.store.dispatch({ type: 'dialog/setCurrent', payload: { type: 'updateAvailable', data: null } });
  });
  const update = page.getByRole('dialog', { name: 'Update Available' });
  await update.getByText('A new update is available!').waitFor();
  const link = update.getByRole('link', { name: `${new URL(scene.origin).host}/play` });
  await opensNewWindow(page, () => link.click(), play);
  await shot(page, 'update-available-web');
  assert.equal(page.url(), game, 'the game stays where it was');
  await closeCleanly(client);
});
