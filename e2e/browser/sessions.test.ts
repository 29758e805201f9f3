// Sessions that survive, in the client as the program runs it: a realm restart ridden out with
// the resume pass (also across a reload), the kept key in the handshake, the account picker, the
// server's account switch, and a refused key removed from the credential store.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Page } from 'playwright-core';
import { clientVersion, sceneForTests, until } from './harness.ts';
import { enterRealm } from '../realm/world.ts';
import { closeCleanly } from './modernScene.ts';
import { resumeNoteText, startSessionScene } from './sessionScene.ts';
import { handshakeProblems } from '../realm/clientPackets.ts';

const pass = 'a1'.repeat(32);
const freshPass = 'b2'.repeat(32);
const wrenKey = '1'.repeat(64);
const ashKey = '2'.repeat(64);
const unnamedKey = '3'.repeat(64);
const rowanKey = '4'.repeat(64);

const accountsDoc = (...accounts: [string, string, number][]): string =>
  JSON.stringify({ v: 2, accounts: accounts.map(([name, key, used]) => ({ name, key, used })) });

const scene = sceneForTests(startSessionScene);

const waitForNote = (page: Page, text: string | null) => until(() => resumeNoteText(page), (shown) => shown === text, `the notice ${JSON.stringify(text)}`);

/** The picker's title, text and buttons as shown, or null while it is not. */
function picker(page: Page) {
  return page.evaluate(() => {
    const column = document.querySelector('.account-picker');
    const dialog = column?.closest('[role="dialog"]');
    if (!column || !dialog) return null;
    return {
      title: dialog.querySelector('header')?.textContent ?? null,
      text: dialog.querySelector('p')?.textContent ?? null,
      buttons: Array.from(column.querySelectorAll('button'), (button) => button.textContent),
      focused: document.activeElement?.textContent ?? null,
    };
  });
}

const storedPass = (page: Page) =>
  page.evaluate(() => [sessionStorage.getItem('morvendel.resume.pass'), sessionStorage.getItem('morvendel.resume.since')]);

/** Every value the page keeps in its local and session storage. */
const pageStorage = (page: Page) =>
  page.evaluate(() => [localStorage, sessionStorage].flatMap((store) => Object.keys(store).map((key) => `${key}=${store.getItem(key)}`)));

test('a realm restart is ridden out: pass, restarting notice, close, one refused session, then back with the pass', async () => {
  const client = await scene.openClient();
  const first = await scene.realm.nextSession();
  const answers = await first.handshake();
  assert.deepEqual(handshakeProblems(answers, clientVersion), []);
  assert.equal(answers[6], '', 'no pass before the realm gave one');
  enterRealm(first);
  first.writeLine(`MORVENDEL_RESUME:${pass}`);
  first.writeLine('Thalion waits by the gate.');
  await client.waitForState((s) => s.messages.includes('Thalion waits by the gate.'), 'the story');
  assert.deepEqual(await storedPass(client.page), [pass, null]);

  first.writeLine('MORVENDEL_RESTARTING:1');
  await waitForNote(client.page, 'The realm blinks for a new version…');
  scene.refuseSessions = 1;
  const refusedBefore = scene.refused;
  first.sendPacket(3);
  first.close(1000);

  const second = await scene.realm.nextSession(15_000);
  assert.equal(scene.refused - refusedBefore, 1, 'the first attempt met a refused session');
  const resumed = await second.handshake();
  assert.deepEqual(handshakeProblems(resumed, clientVersion), []);
  assert.equal(resumed[6], `MORVENDEL_RESUME_WITH:${pass}`);
  assert.equal(await resumeNoteText(client.page), 'The realm blinks for a new version… coming back');

  second.writeLine(`MORVENDEL_RESUME:${freshPass}`);
  await waitForNote(client.page, 'Back in the realm.');
  const note = await client.page.evaluate(() => {
    const element = document.getElementById('morvendel-resume');
    return element && { role: element.getAttribute('role'), radius: element.style.borderRadius, pointer: element.style.pointerEvents };
  });
  assert.deepEqual(note, { role: 'status', radius: '999px', pointer: 'none' });
  const state = await client.state();
  assert.equal(state.dialog.type, undefined, 'no Farewell and no Connection Failed');
  assert.equal(state.character.name, 'Thalion', 'the character stays on screen');
  assert.ok(state.messages.includes('Thalion waits by the gate.'), 'the story stays on screen');
  assert.deepEqual(await storedPass(client.page), [freshPass, null]);
  await waitForNote(client.page, null);
  await closeCleanly(client);
});

test('a reload while the realm restarts carries the resume on: the new page sends the pass', async () => {
  const client = await scene.openClient();
  const first = await scene.realm.nextSession();
  await first.handshake();
  enterRealm(first);
  first.writeLine(`MORVENDEL_RESUME:${pass}`);
  first.writeLine('MORVENDEL_RESTARTING:15');
  await waitForNote(client.page, 'The realm blinks for a new version…');
  first.close(1000);
  await until(() => storedPass(client.page), ([, since]) => since !== null, 'the resume start kept in the tab');
  await client.page.reload();
  const next = await scene.realm.nextSession();
  assert.equal((await next.handshake())[6], `MORVENDEL_RESUME_WITH:${pass}`);
  next.writeLine(`MORVENDEL_RESUME:${freshPass}`);
  await waitForNote(client.page, 'Back in the realm.');
  await closeCleanly(client);
});

test('the one kept account signs in with its key: the ninth handshake response carries it, and no picker asks', async () => {
  scene.vault.docs.set('main', accountsDoc(['Wren', wrenKey, 1_700_000_000_000]));
  const client = await scene.openClient();
  const session = await scene.realm.nextSession();
  const answers = await session.handshake();
  assert.deepEqual(handshakeProblems(answers, clientVersion), []);
  assert.equal(answers[8], `MORVENDEL_SIGNIN_WITH:${wrenKey}`);
  assert.equal(await picker(client.page), null);
  await closeCleanly(client);
  scene.vault.docs.clear();
});

test('two kept accounts: the picker asks before connecting, and the key of the one picked is sent', async () => {
  scene.vault.docs.set('main', accountsDoc(['', unnamedKey, 1_700_000_000_000], ['Wren', wrenKey, 1_700_000_500_000]));
  const sessionsBefore = scene.realm.sessions.length;
  const client = await scene.openClient();
  const shown = await until(() => picker(client.page), (seen) => seen !== null, 'the account picker');
  assert.deepEqual(shown, {
    title: 'Which account?',
    text: 'This device stays signed in to more than one account. Choose one to play.',
    buttons: ['Wren', 'Your account', 'Another account'],
    focused: 'Wren',
  });
  await client.page.keyboard.press('Escape');
  assert.notEqual(await picker(client.page), null, 'Escape does not close it');
  assert.equal(scene.realm.sessions.length, sessionsBefore, 'no connection before the choice');

  await client.page.click('.account-picker button:has-text("Your account")');
  const session = await scene.realm.nextSession();
  assert.equal((await session.handshake())[8], `MORVENDEL_SIGNIN_WITH:${unnamedKey}`);
  await until(() => picker(client.page), (seen) => seen === null, 'the picker to close');
  await closeCleanly(client);
  scene.vault.docs.clear();
});

test('the server switches accounts: no Farewell, the picker offers the other named account, and its key is sent', async () => {
  scene.vault.docs.set(
    'main',
    accountsDoc(['Wren', wrenKey, 1_700_000_900_000], ['Ash', ashKey, 1_700_000_500_000], ['', unnamedKey, 1_700_000_000_000]),
  );
  const client = await scene.openClient();
  await until(() => picker(client.page), (seen) => seen !== null, 'the account picker');
  await client.page.click('.account-picker button:has-text("Wren")');
  const first = await scene.realm.nextSession();
  assert.equal((await first.handshake())[8], `MORVENDEL_SIGNIN_WITH:${wrenKey}`);
  enterRealm(first);
  first.writeLine('Wren has played enough for today.');
  await client.waitForState((s) => s.messages.includes('Wren has played enough for today.'), 'the story');

  first.writeLine('MORVENDEL_SIGNIN_SWITCH:Wren');
  first.sendPacket(3);
  first.close(1000);
  const shown = await until(() => picker(client.page), (seen) => seen?.title === 'Switch account', 'the switch picker');
  assert.deepEqual(shown, {
    title: 'Switch account',
    text: 'You have left Wren. Choose another account kept on this device, or sign in to a different one.',
    buttons: ['Ash', 'Another account'],
    focused: 'Ash',
  });
  const state = await client.state();
  assert.equal(state.dialog.type, undefined, 'no Farewell dialog');
  assert.deepEqual(state.messages, []);
  assert.equal(state.character.name, undefined);

  await client.page.click('.account-picker button:has-text("Ash")');
  const second = await scene.realm.nextSession();
  assert.equal((await second.handshake())[8], `MORVENDEL_SIGNIN_WITH:${ashKey}`);
  await closeCleanly(client);
  scene.vault.docs.clear();
});

test('a refused key is removed from the credential store; a new key is kept there and never in the page', async () => {
  scene.vault.docs.set('main', accountsDoc(['Wren', wrenKey, 1_700_000_000_000]));
  const client = await scene.openClient();
  const first = await scene.realm.nextSession();
  assert.equal((await first.handshake())[8], `MORVENDEL_SIGNIN_WITH:${wrenKey}`);
  first.writeLine('MORVENDEL_SIGNIN_FAILED');
  await until(async () => scene.vault.docs.has('main'), (held) => !held, 'the refused account removed');

  first.writeLine(`MORVENDEL_SIGNIN_KEY:${rowanKey}:Rowan`);
  await until(async () => scene.vault.names(), (names) => names?.join() === 'Rowan', 'the new account kept');
  const kept = await pageStorage(client.page);
  assert.ok(!kept.some((item) => item.includes(rowanKey) || item.includes(wrenKey)), kept.join('\n'));

  await client.page.reload();
  const next = await scene.realm.nextSession();
  assert.equal((await next.handshake())[8], `MORVENDEL_SIGNIN_WITH:${rowanKey}`);
  await closeCleanly(client);
  scene.vault.docs.clear();
});
