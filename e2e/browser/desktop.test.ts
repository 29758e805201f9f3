// The client as the program runs it: the bridge installed over the command channel, what it
// tells the shell at start, the update check's fallback, and the leaving handshake.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clientVersion, sceneForTests, startScene } from './harness.ts';
import { handshakeProblems } from '../realm/clientPackets.ts';
import { emitDesktopEvent, installDesktopStub, stubCalls } from './desktopStub.ts';
import type { StubAnswer } from './desktopStub.ts';

const scene = sceneForTests(startScene);

const updaterOffline: Record<string, StubAnswer> = {
  'plugin:updater|check': { error: 'no update endpoint answered' },
  'plugin:app|version': { value: '1.6.19' },
};

test('the bridge starts: window.electron, the keep-playing choice, the tray status and a kept device id', async () => {
  const client = await scene.openClient(async (page) => {
    await installDesktopStub(page, { 'plugin:updater|check': { value: null } });
    await page.addInitScript({ content: `localStorage.setItem('morvendel.desktop.settings', '{"keepPlaying":false,"realm":"main"}')` });
  });
  const session = await scene.realm.nextSession();
  const answers = await session.handshake();
  assert.deepEqual(handshakeProblems(answers, clientVersion), []);

  const members = await client.page.evaluate(() => Object.keys((window as { electron?: object }).electron ?? {}));
  assert.deepEqual(members, [
    'openExternal', 'store', 'socket', 'onUpdateRequired', 'onUpdateAvailable', 'canInstallUpdate',
    'installUpdate', 'sendActionIndicator', 'signinKey', 'signinKeys', 'keepPlaying',
  ]);
  const calls = await stubCalls(client.page);
  const commands = calls.map((call) => call.cmd);
  assert.deepEqual(calls.find((call) => call.cmd === 'keep_playing_set')?.args, { on: false });
  assert.ok(commands.indexOf('plugin:event|listen') < commands.indexOf('keep_playing_set'), commands.join(', '));
  assert.deepEqual(calls.find((call) => call.cmd === 'tray_status')?.args, { name: null });
  assert.ok(commands.includes('plugin:updater|check'));
  assert.equal(scene.realm.versionFileRequests, 0, 'a check that answers is not second-guessed');

  // The device id is kept in the bridge store: the next page of this device sends the same.
  const stored = await client.page.evaluate(() => localStorage.getItem('morvendel.desktop.deviceId'));
  assert.equal(`MORVENDEL_DEVICE:${JSON.parse(stored ?? 'null')}`, answers[7]);
  await client.page.close();
  const again = await scene.openClient((page) => installDesktopStub(page));
  const againSession = await scene.realm.nextSession();
  assert.equal((await againSession.handshake())[7], answers[7]);
  await again.page.close();
});

test('damaged stored settings do not stop the start: the defaults apply', async () => {
  const client = await scene.openClient(async (page) => {
    await installDesktopStub(page, updaterOffline);
    await page.addInitScript({ content: `localStorage.setItem('morvendel.desktop.settings', '{not json')` });
  });
  const session = await scene.realm.nextSession();
  await session.handshake();
  const calls = await stubCalls(client.page);
  assert.deepEqual(calls.find((call) => call.cmd === 'keep_playing_set')?.args, { on: true });
  const state = await client.state();
  assert.equal(state.settings && (state.settings as Record<string, unknown>).realm, 'main');
  await client.page.close();
});

test('a failed update check falls back to the published version and offers the update', async () => {
  scene.realm.versionFile = { status: 200, body: JSON.stringify({ version: '1.6.20' }) };
  const requests = scene.realm.versionFileRequests;
  const client = await scene.openClient((page) => installDesktopStub(page, updaterOffline));
  await (await scene.realm.nextSession()).handshake();
  const state = await client.waitForState((s) => s.dialog.type === 'updateAvailable', 'the update dialog');
  assert.equal(state.dialog.data, null);
  assert.equal(scene.realm.versionFileRequests, requests + 1);
  assert.equal(await client.page.evaluate(() => (window as { electron?: { canInstallUpdate(): boolean } }).electron?.canInstallUpdate()), false);
  scene.realm.versionFile = null;
  await client.page.close();
});

test('morvendel-leaving closes the socket with 4000 "Leaving", then invokes leaving_done', async () => {
  const client = await scene.openClient((page) => installDesktopStub(page, updaterOffline));
  const session = await scene.realm.nextSession();
  await session.handshake();
  const connection = scene.realm.connections.find((c) => c.session === session.id)!;
  const asked = Date.now();
  await emitDesktopEvent(client.page, 'morvendel-leaving');
  const done = await (async () => {
    for (let tries = 0; tries < 100; tries++) {
      const call = (await stubCalls(client.page)).find((c) => c.cmd === 'leaving_done');
      if (call) return call;
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    throw new Error('leaving_done was never invoked');
  })();
  assert.deepEqual(done.args, {});
  assert.ok(done.at - asked < 700, `leaving_done ${done.at - asked} ms after the event`);
  await session.waitFor(() => connection.clientClose ?? undefined, 5000, 'the client close');
  assert.deepEqual(connection.clientClose, { code: 4000, reason: 'Leaving' });
  // Nothing tries to resume a session the client left.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(scene.realm.connections.filter((c) => c.session === session.id).length, 1);
  await client.page.close();
});
