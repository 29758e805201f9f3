// The Legacy style played against the fake realm: story, answer buttons by click and key with
// their flash and throttle, the keypad compass, the stat bars' colours, the player list and
// chat, clock lines in the story, and screenshots (MORVENDEL_SHOTS names a folder for them).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import type { BrowserContextOptions, Page } from 'playwright-core';
import { answerChat, ledgerAnswers, sampleLedgerBook } from '../realm/ledgers.ts';
import { sendRealmClock } from '../realm/world.ts';
import { connected } from './harness.ts';
import type { Playing } from './harness.ts';
import { answersAfterHandshake, closeCleanly, enterRealm, scriptErrors, startModernScene, storeSettings } from './modernScene.ts';
import type { ModernScene } from './modernScene.ts';

let scene: ModernScene;
before(async () => {
  scene = await startModernScene();
});
after(async () => {
  await scene?.close();
});

/** A client in the Legacy style past its handshake, its character not yet in the realm. */
async function playingLegacy(options: BrowserContextOptions = {}): Promise<Playing> {
  const client = await scene.openClient(options, (page) => storeSettings(page, { uiStyle: 'legacy', equipmentIcons: 'classic' }));
  const handshaken = await connected(scene.realm, client);
  await client.page.locator('.ui-legacy .app-layout').waitFor();
  return handshaken;
}

const shots = process.env.MORVENDEL_SHOTS;

/** A keypad digit with Num Lock on (key code 96 + digit), which the page's keyboard does not send. */
async function keypad(page: Page, digit: number): Promise<void> {
  const cdp = await page.context().newCDPSession(page);
  const key = { windowsVirtualKeyCode: 96 + digit, code: `Numpad${digit}`, key: String(digit), location: 3 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  await cdp.detach();
}

test('the Legacy style plays: story, buttons by click and key, the keypad compass', async () => {
  const { client, session, page } = await playingLegacy();
  await page.getByText('Welcome to Morvendel!').waitFor();
  enterRealm(session);
  session.writeLine('You stand at the edge of the Old Forest.');
  await page.getByText('You stand at the edge of the Old Forest.').waitFor();
  await page.getByText('Thalion is in The Old Forest').waitFor();
  assert.ok(await page.getByText('(120, -45)').isVisible());
  assert.equal(await page.locator('img[src="images/classic/equipment/crown.Yes.gif"]').count(), 1, 'a worn crown, classic set');

  session.sendPacket(20, 'Attack', 'Flee', '', '', '', '', '', 'Rest');
  await page.getByRole('button', { name: 'Attack' }).click();
  await session.waitFor((s) => answersAfterHandshake(s).length === 1, 5000, 'the click');
  assert.deepEqual(answersAfterHandshake(session), ['0']);

  // Key 1 on an empty label flashes and sends nothing.
  session.sendPacket(20, '', 'Flee', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'Flee' }).waitFor();
  await page.keyboard.press('1');
  await page.locator('.action-btn button.active').first().waitFor();
  await page.waitForTimeout(250);
  assert.equal(answersAfterHandshake(session).length, 1);
  assert.equal(await page.locator('.action-btn button.active').count(), 0, 'the flash ends');
  // Key 2 answers; a second key within 100 ms sends nothing (the labels were cleared).
  await page.keyboard.press('2');
  await page.keyboard.press('8');
  await page.waitForTimeout(300);
  assert.deepEqual(answersAfterHandshake(session), ['0', '1']);

  // The trailing press of a burst does not answer buttons that arrived after its first press.
  session.sendPacket(20, 'Look', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'Look' }).waitFor();
  await page.keyboard.press('Space');
  await page.keyboard.press('1');
  session.sendPacket(20, 'Pay the toll', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'Pay the toll' }).waitFor();
  await page.waitForTimeout(300);
  assert.deepEqual(answersAfterHandshake(session), ['0', '1', '0'], 'Space answered Look; the late 1 answered nothing');

  // The compass: off, a keypad key flashes and sends nothing; on, it answers its direction.
  await keypad(page, 8);
  await page.locator('.compass-9.active').waitFor();
  await page.waitForTimeout(200);
  assert.equal(answersAfterHandshake(session).length, 3);
  session.sendPacket(21, 'Look', '', '', '', '', '', '', '');
  await page.locator('.compass-9:enabled').waitFor();
  // With Num Lock off the keypad sends navigation keys, which do nothing here.
  await page.keyboard.press('Numpad8');
  await page.waitForTimeout(200);
  assert.equal(answersAfterHandshake(session).length, 3);
  await keypad(page, 7);
  await session.waitFor((s) => answersAfterHandshake(s).length === 4, 5000, 'the keypad');
  assert.equal(answersAfterHandshake(session)[3], '8');
  assert.equal((await client.state()).compass, false);
  session.sendPacket(21, 'Look', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'SE', exact: true }).click();
  await session.waitFor((s) => answersAfterHandshake(s).length === 5, 5000, 'the click on SE');
  assert.equal(answersAfterHandshake(session)[4], '16');
  await closeCleanly(client);
});

test('stat bars, players, chat and clock lines', async () => {
  const { client, session, page } = await playingLegacy();
  enterRealm(session);
  await page.getByText('Thalion is in The Old Forest').waitFor();
  const energy = page.getByRole('progressbar', { name: 'Energy' });
  const look = async () =>
    energy.evaluate((bar) => {
      // The named progress bar is the filled part; its parent is the whole bar.
      const whole = bar.parentElement as HTMLElement;
      return { width: Math.round((bar.getBoundingClientRect().width / whole.getBoundingClientRect().width) * 100), colour: getComputedStyle(bar).backgroundColor };
    });
  for (const [value, colour] of [
    ['100', 'rgb(56, 161, 105)'],
    ['50', 'rgb(221, 107, 32)'],
    ['10', 'rgb(229, 62, 62)'],
  ] as const) {
    session.sendPacket(42, value, '100', '0');
    await page.waitForFunction((v) => document.querySelector('[aria-label="Energy"]')?.getAttribute('aria-valuenow') === v, value);
    await page.waitForTimeout(400);
    const bar = await look();
    assert.ok(Math.abs(bar.width - Number(value)) <= 2, `energy ${value}: width ${bar.width} %`);
    assert.equal(bar.colour, colour, `energy ${value}`);
  }

  session.sendPacket(5, 'Ann', 'FWK-3');
  session.sendPacket(5, 'Bob', 'M-7');
  const ann = page.locator('.player-list-container li', { hasText: 'Ann' });
  await ann.waitFor();
  assert.match(await ann.innerText(), /FWK-3- Ann/);
  assert.deepEqual(await ann.locator('i').evaluateAll((icons) => icons.map((icon) => icon.getAttribute('title'))), ['Wizard', 'King', 'Fighter']);
  await ann.click();
  await session.waitFor((s) => s.packets.some((p) => p.kind === 'examine' && p.value === 'Ann'), 5000, 'the examine request');

  session.sendPacket(31);
  session.sendPacket(30, 'Bob: well met');
  await page.getByText('well met').waitFor();
  const field = page.getByLabel('Chat message');
  await field.fill('hail Bob');
  await field.press('Enter');
  await session.waitFor((s) => s.packets.some((p) => p.kind === 'chat' && p.value.includes('hail Bob')), 5000, 'the chat line');

  // The Legacy style shows the realm clock's lines in the story.
  sendRealmClock(session, { time: '21:40', night: true, season: 'Deep Winter' });
  await page.getByText('Realm time: 21:40 (Night), Deep Winter.').waitFor();
  assert.equal(((await client.state()).realmClock as { minute?: number }).minute, 21 * 60 + 40);

  session.sendPacket(20, 'Attack', 'Move To', 'Look around', 'Rest', 'Flee', 'Talk', 'Trade', 'Pray');
  session.sendPacket(42, '35', '100', '2.5');
  await page.getByRole('button', { name: 'Pray' }).waitFor();
  if (shots) await page.screenshot({ path: join(shots, 'legacy-1320.png') });
  await closeCleanly(client);
});

test('the Legacy layout stacks on a small screen', async () => {
  const { client, session, page } = await playingLegacy({ viewport: { width: 420, height: 560 } });
  enterRealm(session);
  session.sendPacket(5, 'Ann', 'FWK-3');
  session.sendPacket(20, 'Attack', 'Move To', 'Look', 'Rest', '', '', '', 'Flee');
  session.writeLine('A narrow path winds between the hills.');
  await page.getByRole('button', { name: 'Flee' }).waitFor();
  const boxes = await page.locator('.action-btn button').evaluateAll((buttons) =>
    buttons.map((button) => {
      const box = button.getBoundingClientRect();
      return { top: Math.round(box.top), height: box.height };
    }),
  );
  assert.equal(new Set(boxes.map((box) => box.top)).size, 2, 'two rows of four');
  assert.ok(boxes.every((box) => box.height >= 48), 'every answer button is at least 48 high');
  if (shots) await page.screenshot({ path: join(shots, 'legacy-420.png'), fullPage: true });
  await closeCleanly(client);
});

test('the ravens and the ledger open from the Legacy corner in their legacy look', async () => {
  const { client, session, page } = await playingLegacy();
  enterRealm(session);
  session.sendPacket(31);
  const realm = answerChat(session, ledgerAnswers(sampleLedgerBook()));
  try {
    await page.getByRole('button', { name: 'Ravens', exact: true }).click();
    const ravens = page.getByRole('dialog');
    await ravens.getByText('Meet me at the Prancing Pony.').waitFor();
    assert.ok(realm.commands.includes('/ravens'));
    await page.keyboard.press('Escape');
    await ravens.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'Deeds and titles' }).click();
    await page.getByRole('dialog').getByText('Dragonbane').waitFor();
    assert.ok(realm.commands.includes('/deedcards'));
    assert.deepEqual(scriptErrors(client), []);
  } finally {
    realm.stop();
    await page.context().close();
  }
});
