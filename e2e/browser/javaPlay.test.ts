// Playing in the Java style: the status strip, the story, the grey answer buttons and their
// keys, the style's own prompt windows (the game's keys off while one is open), the error and
// scoreboard windows, chat, the users list with examine, and the map.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { addPlayer, chatActivate, chatLine, chatSent, examined, scoreboardPage } from '../realm/social.ts';
import { answersAfterHandshake, closeCleanly, lockPasses, playing, startModernScene } from './modernScene.ts';
import type { ModernScene } from './modernScene.ts';

let scene: ModernScene;
before(async () => {
  scene = await startModernScene();
});
after(async () => {
  await scene?.close();
});



test('the Java window plays: status, story, buttons, its own prompt windows', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'java' } });
  session.writeLine('The **old** road winds on.');
  await page.locator('.morj-msgs').getByText('The old road winds on.').waitFor();
  await page.locator('.morj-title .t1').getByText('Thalion is in The Old Forest').waitFor();
  assert.equal(await page.locator('.morj-title .t2').textContent(), '( 120 , -45 )');
  assert.equal(await page.locator('.modern-story').count(), 0, 'no Modern tree in its place');
  const energyFill = await page.locator('.morj-stat').first().locator('.fill').evaluate((fill) => getComputedStyle(fill).backgroundColor);
  assert.equal(energyFill, 'rgb(255, 255, 0)', 'an energy bar 70 % full is yellow');

  session.sendPacket(20, 'Fight', 'A long way round', '', '', '', '', '', '');
  const fight = page.getByRole('button', { name: 'Fight' });
  await fight.waitFor();
  assert.equal(await page.locator('.morj-btn.long').count(), 1, 'a 16-character label is drawn smaller');
  await page.keyboard.press('2');
  await session.waitFor((s) => answersAfterHandshake(s).length === 1, 5000, 'the key');
  assert.deepEqual(answersAfterHandshake(session), ['1']);
  await lockPasses(client);

  // A text prompt in the style's window: neither the game's keys nor the answer buttons send
  // anything while it waits, so a number never goes out as the prompt's answer.
  session.sendPacket(20, 'Fight', '', '', '', '', '', '', '');
  session.sendPacket(22, 'Your battle cry?');
  const window = page.getByRole('dialog', { name: 'Dialog' });
  await window.getByText('Your battle cry?').waitFor();
  await page.locator('body').press('1');
  assert.ok(await fight.isDisabled(), 'the answer buttons are inert while the prompt waits');
  await fight.click({ force: true });
  await page.waitForTimeout(300);
  assert.equal(answersAfterHandshake(session).length, 1, 'neither a digit nor a click answered while the window is open');
  await window.getByLabel('Your battle cry?').fill('For the Shire!');
  await window.getByLabel('Your battle cry?').press('Enter');
  await session.waitFor((s) => answersAfterHandshake(s).at(-1) === 'For the Shire!', 5000, 'the prompt');
  await window.waitFor({ state: 'detached' });

  // The account question remembers the name in lower case, once.
  session.sendPacket(22, 'What is the name of your account?');
  await window.getByLabel('What is the name of your account?').fill('Bob');
  await window.getByRole('button', { name: 'OK' }).click();
  await session.waitFor((s) => answersAfterHandshake(s).at(-1) === 'Bob', 5000, 'the account');
  const stored = await page.evaluate(() => localStorage.getItem('morvendel.desktop.accounts'));
  assert.deepEqual(JSON.parse(stored ?? 'null'), [{ name: 'bob' }]);

  // Coordinates, then a cancel.
  session.sendPacket(23, 'Where to?');
  await window.getByRole('textbox').first().fill('12');
  await window.getByRole('textbox').nth(1).fill('-34');
  await window.getByRole('textbox').nth(1).press('Enter');
  await session.waitFor((s) => answersAfterHandshake(s).slice(-2).join(',') === '12,-34', 5000, 'the coordinates');
  session.sendPacket(24, 'Whom?');
  await window.getByRole('button', { name: 'Cancel' }).click();
  await session.waitFor((s) => s.upstream.at(-1) === '2\0', 5000, 'the cancel');
  await page.screenshot({ path: '/tmp/morvendel-java.png' });
  await closeCleanly(client);
});

test('the error and scoreboard windows, chat, users and the map', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'java' } });
  const marker = await page.evaluate(() => ((window as unknown as { marker: number }).marker = 42));
  session.sendPacket(8, 'Something went wrong.');
  const errorWindow = page.getByRole('dialog', { name: 'Dialog' });
  await errorWindow.getByText('Something went wrong.').waitFor();
  await errorWindow.getByRole('button', { name: 'OK' }).click();
  await errorWindow.waitFor({ state: 'detached' });
  assert.equal(await page.evaluate(() => (window as unknown as { marker?: number }).marker), marker, 'the page was not reloaded');

  scoreboardPage(session, '0', ['1. Ann 100', '2. Bob 90', 'No entry.']);
  const scores = page.getByRole('dialog', { name: 'Scoreboard' });
  await scores.getByText('1. Ann 100', { exact: false }).waitFor();
  assert.equal(await scores.getByText('No entry.').count(), 0);
  assert.ok(await scores.getByRole('button', { name: 'Next' }).isDisabled());
  assert.ok(await scores.getByRole('button', { name: 'Prev' }).isDisabled());
  await scores.getByRole('button', { name: 'OK' }).click();
  await scores.waitFor({ state: 'detached' });

  addPlayer(session, 'Ann', 'Wizard -3');
  chatActivate(session);
  chatLine(session, '(3) - Ann: well met, @Thalion');
  const line = page.locator('.morj-chat .morj-ta').getByText('(3) - Ann: well met, @Thalion');
  await line.waitFor();
  assert.equal(await line.getAttribute('class'), 'morj-mention');
  await page.getByLabel('Chat').fill('hail');
  await page.getByRole('button', { name: 'Send' }).click();
  await session.waitFor((s) => chatSent(s).includes('hail'), 5000, 'the chat line');
  await page.getByRole('option', { name: 'Wizard - 3 - Ann' }).dblclick();
  await session.waitFor((s) => examined(s).includes('Ann'), 5000, 'the examine');
  await page.getByRole('button', { name: 'Map', exact: true }).click();
  await page.locator('[role="dialog"]').first().waitFor();
  await page.keyboard.press('Escape');
  await page.setViewportSize({ width: 420, height: 560 });
  await page.screenshot({ path: '/tmp/morvendel-java-small.png' });
  await closeCleanly(client);
});
