// A character left in the realm with nothing to choose: after 45 s of timed pings the stuck
// banner offers to bring the choices back. Time runs on the page's clock, not in real waits.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { handshaken, sceneForTests, startScene } from './harness.ts';
import type { ClientPage } from './harness.ts';
import type { RealmSession } from '../realm/fakeRealm.ts';

const scene = sceneForTests(startScene);

const bannerShown = (client: ClientPage) => client.page.evaluate(() => document.getElementById('morvendel-stuck') !== null);

/** Sends a timed ping and waits for its pong, so that the client has run its check. */
async function timedPing(session: RealmSession): Promise<void> {
  const pongs = session.packets.filter((p) => p.kind === 'pong').length;
  session.sendPacket(58);
  await session.waitFor((s) => s.packets.filter((p) => p.kind === 'pong').length > pongs, 5000, 'a pong');
}

test('45 s of timed pings with nothing to choose raise the stuck banner; new buttons remove it', async () => {
  const { client, session } = await handshaken(scene, { testClock: true });
  session.sendPacket(31);
  session.sendPacket(20, '', '', ' ', '', '', '', '', '');
  await client.waitForState((s) => s.chat.active, 'the character in the realm');

  await timedPing(session);
  for (const elapsed of [15_000, 30_000]) {
    await client.page.clock.runFor(15_000);
    await timedPing(session);
    assert.equal(await bannerShown(client), false, `no banner after ${elapsed} ms`);
  }
  await client.page.clock.runFor(15_000);
  await timedPing(session);
  assert.equal(await bannerShown(client), true, 'the banner after 45 s');
  assert.equal(
    await client.page.textContent('#morvendel-stuck'),
    'The realm is waiting for you, but your choices did not arrive.Bring them back',
  );

  session.sendPacket(20, '', '', '', '', '', '', '', '');
  await client.page.waitForSelector('#morvendel-stuck', { state: 'detached', timeout: 5000 });
  await client.page.close();
});

test('a screen with a choice never raises the banner', async () => {
  const { client, session } = await handshaken(scene, { testClock: true });
  session.sendPacket(31);
  session.sendPacket(20, '', 'Rest', '', '', '', '', '', '');
  await client.waitForState((s) => s.buttons[1] === 'Rest', 'the buttons');
  for (let i = 0; i < 5; i++) {
    await timedPing(session);
    await client.page.clock.runFor(15_000);
  }
  await timedPing(session);
  assert.equal(await bannerShown(client), false);
  await client.page.close();
});
