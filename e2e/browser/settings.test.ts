// The settings dialog in the client as the program runs it: the style and the appearance change
// live, keep playing tells the shell, a kept account is forgotten only when the credential store
// lets it go, and a staff device's realm change waits for Save, with screenshots.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Page } from 'playwright-core';
import { PushSite } from '../realm/pushSite.ts';
import { stubCalls } from './desktopStub.ts';
import { sceneForTests, until } from './harness.ts';
import type { ClientPage } from './harness.ts';
import { closeCleanly, entered, playing } from './modernScene.ts';
import { startSessionScene } from './sessionScene.ts';
import { shot } from './shots.ts';

const wrenKey = '1'.repeat(64);
const ashKey = '2'.repeat(64);

let push: PushSite;
const scene = sceneForTests(startSessionScene, (started) => {
  push = new PushSite(started.realm);
});

const accountsDoc = (...accounts: [string, string, number][]): string =>
  JSON.stringify({ v: 2, accounts: accounts.map(([name, key, used]) => ({ name, key, used })) });

/** Opens the client, lets the realm in, and opens the settings dialog on a tab. */
async function openSettings(prepare?: (page: Page) => Promise<void>): Promise<ClientPage> {
  const { client } = await playing(scene, prepare ? { prepare } : {});
  await client.page.click('.modern-corner .settings-btn');
  await client.page.getByRole('dialog', { name: 'Settings' }).waitFor();
  return client;
}

const storedSettings = (page: Page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem('morvendel.desktop.settings') ?? 'null') as Record<string, unknown> | null);

const dialog = (page: Page) => page.getByRole('dialog', { name: 'Settings' });

/** The texts of the fields of the open tab, label first. */
const fieldLabels = (page: Page) =>
  page.evaluate(() =>
    Array.from(document.querySelectorAll('.settings-panel [role="tabpanel"]:not([hidden]) .settings-field'), (field) =>
      field.firstElementChild?.textContent?.trim(),
    ),
  );

const toastTitles = (page: Page) =>
  page.evaluate(() => Array.from(document.querySelectorAll('.chakra-alert__title'), (title) => title.textContent));

/** Waits until the notice titled `title` has faded fully in (for a screenshot). */
const noticeShown = (page: Page, title: string) =>
  page.waitForFunction((wanted) => {
    const alert = Array.from(document.querySelectorAll('.chakra-alert')).find((el) => el.querySelector('.chakra-alert__title')?.textContent === wanted);
    for (let el: Element | null = alert ?? null; el; el = el.parentElement) if (getComputedStyle(el).opacity !== '1') return false;
    return alert !== undefined;
  }, title);

test('the style changes live for every style and the Look tab offers what that style has', async () => {
  const client = await openSettings();
  const { page } = client;
  assert.deepEqual(await page.evaluate(() => Array.from(document.querySelectorAll('[role="tab"]'), (tab) => tab.textContent)), [
    'Look',
    'Sound',
    'Weather',
    'Device',
  ]);
  assert.deepEqual(await fieldLabels(page), ['Style', 'Appearance', 'Story cards', 'Pictures']);
  await shot(page, 'settings-look-modern');

  const looks: Record<string, string[]> = {
    legacy: ['Style', 'Equipment icons'],
    terminal: ['Style'],
    java: ['Style'],
    original: ['Style', 'Screen'],
    modern: ['Style', 'Appearance', 'Story cards', 'Pictures'],
  };
  for (const [style, fields] of Object.entries(looks)) {
    await page.selectOption('select[name="uiStyle"]', style);
    await until(() => page.evaluate(() => document.querySelector('#root > div')?.className), (name) => name === `ui-${style}`, `the ${style} wrapper`);
    assert.equal((await storedSettings(page))?.uiStyle, style);
    assert.equal(((await client.state()).settings as { uiStyle?: unknown }).uiStyle, style);
    // The style's own settings button: opened again if the new tree brought a closed one. The
    // Original style keeps it out of sight and opens it from its footer, so it is pressed as
    // the footer does.
    if (!(await dialog(page).isVisible())) {
      await page.locator('.settings-btn').dispatchEvent('click');
      await dialog(page).waitFor();
    }
    assert.deepEqual(await fieldLabels(page), fields, `the Look tab of ${style}`);
  }

  // Story cards off hides Pictures at once.
  await page.locator('.settings-field', { hasText: 'Story cards' }).locator('.chakra-switch').click();
  assert.deepEqual(await fieldLabels(page), ['Style', 'Appearance', 'Story cards']);
  assert.equal((await storedSettings(page))?.storyCards, false);

  await page.selectOption('select[name="appearance"]', 'khazad');
  await until(() => page.evaluate(() => document.documentElement.getAttribute('data-appearance')), (look) => look === 'khazad', 'the Khazad-dûm look');
  assert.equal(await dialog(page).locator('.settings-field', { hasText: 'Appearance' }).locator('.settings-hint').textContent(), 'carved stone and gold veins');
  await shot(page, 'settings-look-khazad');
  assert.equal(scene.realm.sessions.at(-1)?.socket !== null, true, 'the connection stays');
  await closeCleanly(client);
});

type Colour = [number, number, number, number];

const parseColour = (text: string): Colour => {
  const [r = 0, g = 0, b = 0, a = 1] = (text.match(/[\d.]+/g) ?? []).map(Number);
  return [r, g, b, text.startsWith('rgba') ? a : 1];
};

const colourOver = (top: Colour, below: Colour, alpha = top[3]): Colour => [
  top[0] * alpha + below[0] * (1 - alpha),
  top[1] * alpha + below[1] * (1 - alpha),
  top[2] * alpha + below[2] * (1 - alpha),
  1,
];

const luminance = ([r, g, b]: Colour): number => {
  const linear = (channel: number): number => {
    const c = channel / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
};

/**
 * The contrast of each tab's text with what lies behind it (the tab's opacity, and every
 * translucent layer down to the first solid one, taken into account), by the usual
 * relative-luminance formula: 1 to 21.
 */
async function tabContrasts(page: Page): Promise<{ tab: string; selected: boolean; contrast: number }[]> {
  const tabs = await page.locator('.settings-panel [role="tab"]').evaluateAll((elements) =>
    elements.map((tab) => {
      const backgrounds: string[] = [];
      for (let element: Element | null = tab; element; element = element.parentElement) backgrounds.push(getComputedStyle(element).backgroundColor);
      const style = getComputedStyle(tab);
      return { tab: tab.textContent ?? '', selected: tab.getAttribute('aria-selected') === 'true', colour: style.color, opacity: Number(style.opacity), backgrounds };
    }),
  );
  return tabs.map(({ tab, selected, colour, opacity, backgrounds }) => {
    const layers = backgrounds.map(parseColour);
    layers[0] = [...layers[0]!.slice(0, 3), layers[0]![3] * opacity] as Colour;
    const solid = layers.findIndex((layer) => layer[3] === 1);
    const behind = layers.slice(0, solid === -1 ? undefined : solid + 1).reduceRight<Colour>((below, layer) => colourOver(layer, below), [255, 255, 255, 1]);
    const text = parseColour(colour);
    const [a, b] = [luminance(colourOver(text, behind, text[3] * opacity)), luminance(behind)];
    return { tab, selected, contrast: (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05) };
  });
}

test("every style's settings tabs read on its own dialog, selected or not", async () => {
  for (const style of ['legacy', 'java', 'terminal', 'original', 'modern']) {
    const { client, page } = await playing(scene, { settings: { uiStyle: style } });
    await page.locator('.settings-btn').dispatchEvent('click');
    await dialog(page).waitFor();
    const tabs = dialog(page).getByRole('tab');
    for (let at = 0; at < (await tabs.count()); at += 1) {
      await tabs.nth(at).click();
      // Measured once the tabs' colour fades have ended.
      await page.waitForFunction(() => document.querySelector('.settings-panel')?.getAnimations({ subtree: true }).length === 0);
      for (const { tab, selected, contrast } of await tabContrasts(page)) {
        assert.ok(contrast >= 4.5, `${style}: the ${selected ? 'selected' : 'unselected'} tab ${tab} reads at ${contrast.toFixed(2)}:1`);
      }
    }
    if (style === 'legacy' || style === 'java') {
      await tabs.first().click();
      await page.waitForFunction(() => document.querySelector('.settings-panel')?.getAnimations({ subtree: true }).length === 0);
      await shot(page, `settings-${style}-1320`);
      await page.setViewportSize({ width: 420, height: 560 });
      await shot(page, `settings-${style}-420`);
    }
    await closeCleanly(client);
  }
});

test('keep playing: the hint flips at once, the shell is told and the choice is stored', async () => {
  const client = await openSettings();
  const { page } = client;
  await page.getByRole('tab', { name: 'Device' }).click();
  const field = page.locator('.settings-field', { hasText: 'Keep playing when the window is closed' });
  assert.match((await field.locator('.settings-hint').textContent()) ?? '', /^Closing the window hides it/);
  const toldBefore = (await stubCalls(page)).filter((call) => call.cmd === 'keep_playing_set').length;
  await field.locator('.chakra-switch').click();
  assert.equal(await field.locator('.settings-hint').textContent(), 'Closing the window quits the app and leaves the realm.');
  const told = (await stubCalls(page)).filter((call) => call.cmd === 'keep_playing_set');
  assert.equal(told.length, toldBefore + 1);
  assert.deepEqual(told.at(-1)?.args, { on: false });
  assert.equal((await storedSettings(page))?.keepPlaying, false);
  await shot(page, 'settings-device');

  // The tab outlives a reload within the tab.
  await page.reload();
  await (await scene.realm.nextSession()).handshake();
  await page.click('.settings-btn');
  assert.equal(await page.getByRole('tab', { selected: true }).textContent(), 'Device');
  await closeCleanly(client);
});

test('forgetting a kept account: a failing credential store says so and keeps it; then it goes', async () => {
  scene.vault.docs.set('main', accountsDoc(['Wren', wrenKey, 1_700_000_900_000], ['Ash', ashKey, 1_700_000_500_000]));
  const client = await scene.openClient();
  await client.page.click('.account-picker button:has-text("Wren")');
  const { page } = await entered(scene.realm, client);
  await page.click('.settings-btn');
  await page.getByRole('tab', { name: 'Device' }).click();
  const accounts = page.locator('.kept-accounts');
  await accounts.waitFor();
  assert.deepEqual(await accounts.locator('p').allTextContents(), ['Wren', 'Ash']);
  assert.equal(await accounts.getByRole('button', { name: 'Forget All' }).count(), 1);

  scene.vault.failWrites = 'The credential store is locked.';
  await accounts.getByRole('button', { name: 'Forget Ash' }).click();
  await until(() => toastTitles(page), (titles) => titles.includes('Ash could not be forgotten'), 'the failure notice');
  assert.ok(await page.getByText('The credential store is locked.').isVisible());
  assert.deepEqual(await accounts.locator('p').allTextContents(), ['Wren', 'Ash'], 'Ash stays listed');
  assert.deepEqual(scene.vault.names(), ['Wren', 'Ash'], 'and kept');
  await noticeShown(page, 'Ash could not be forgotten');
  await shot(page, 'settings-forget-failed');

  scene.vault.failWrites = null;
  await accounts.getByRole('button', { name: 'Forget Ash' }).click();
  await until(() => toastTitles(page), (titles) => titles.includes('Ash forgotten on this device'), 'the success notice');
  assert.deepEqual(scene.vault.names(), ['Wren']);
  assert.deepEqual(await accounts.locator('p').allTextContents(), ['Wren']);
  assert.equal(await accounts.getByRole('button', { name: 'Forget All' }).count(), 0, 'one account: no Forget All');
  await closeCleanly(client);
  scene.vault.docs.clear();
});

test("a staff device's realm change waits for Save: Close forgets it, Save reloads into the test realm", async () => {
  const client = await openSettings(async (page) => {
    await page.addInitScript(() => localStorage.setItem('morvendel.realms', 'staff'));
  });
  const { page } = client;
  await page.getByRole('tab', { name: 'Staff' }).click();
  await page.selectOption('select[name="realm"]', 'test');
  await page.getByRole('button', { name: 'Close' }).click();
  await dialog(page).waitFor({ state: 'hidden' });

  await page.click('.settings-btn');
  assert.equal(await page.locator('select[name="realm"]').inputValue(), 'main', 'a fresh copy after Close');
  await page.getByRole('tab', { name: 'Weather' }).click();
  await page.locator('.settings-field', { hasText: 'Lightning and flashes' }).locator('.chakra-switch').click();
  assert.deepEqual(
    { realm: (await storedSettings(page))?.realm, flashes: (await storedSettings(page))?.flashes },
    { realm: 'main', flashes: false },
  );

  await page.getByRole('tab', { name: 'Staff' }).click();
  await page.selectOption('select[name="realm"]', 'test');
  const connections = scene.realm.connections.length;
  await page.getByRole('button', { name: 'Save' }).click();
  const next = await scene.realm.nextSession();
  await next.handshake();
  assert.equal(next.realm, 'test');
  assert.equal(scene.realm.connections.at(-1)?.url.startsWith('/web-client/ws/test?'), true);
  assert.ok(scene.realm.connections.length > connections);
  assert.equal((await storedSettings(page))?.realm, 'test');
  await closeCleanly(client);
});

test('the desktop program offers no push alerts: the Sound tab has the mention sound alone, and a push ticket calls nothing', async () => {
  const client = await openSettings();
  const { page } = client;
  await page.getByRole('tab', { name: 'Sound' }).click();
  assert.deepEqual(await fieldLabels(page), ['Mention sound']);
  const session = scene.realm.sessions.at(-1);
  session?.writeLine(`MORVENDEL_PUSHTOKEN:${'9e'.repeat(32)}`);
  session?.writeLine('The raven post is closed.');
  await client.waitForState((state) => state.messages.includes('The raven post is closed.'), 'the line after the ticket');
  assert.ok(!(await client.state()).messages.some((line) => line.startsWith('MORVENDEL_PUSHTOKEN')), 'the ticket line is consumed');
  assert.deepEqual(push.requests, [], 'no push endpoint is called');
  assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistrations().then((all) => all.length)), 0, 'no service worker');
  await closeCleanly(client);
});
