// A dropped relay connection is resumed after the bytes already received: nothing is lost,
// nothing comes twice, and writes made meanwhile go out on the resumed socket.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { packetText } from '../realm/fakeRealm.ts';
import { handshaken, sceneForTests, startScene } from './harness.ts';

const scene = sceneForTests(startScene);

const pillShown = (page: import('playwright-core').Page) => page.evaluate(() => document.getElementById('morvendel-reconnecting') !== null);

test('a dropped connection resumes with got and the stream goes on without loss or repetition', async () => {
  const { client, session } = await handshaken(scene);
  for (let i = 0; i < 5; i++) session.writeLine(`before ${i} é€😀`);
  await client.waitForState((s) => s.messages.includes('before 4 é€😀'), 'the lines before the drop');
  const received = session.downBytes;

  session.drop();
  await client.page.waitForSelector('#morvendel-reconnecting', { timeout: 5000 });
  assert.equal(await client.page.textContent('#morvendel-reconnecting'), 'Reconnecting to the realm…');
  // While the client is away the realm goes on; a ping asks for an answer on the resumed socket.
  for (let i = 0; i < 5; i++) session.writeLine(`during ${i} ✓`);
  session.sendPacket(4);

  await scene.realm.connectionCount(2);
  const resume = scene.realm.connections[1]!;
  assert.equal(resume.url, `/web-client/ws/main?session=${session.id}&resume=1&got=${received}`);
  assert.equal(resume.outcome, 'resumed');
  for (let i = 0; i < 5; i++) session.writeLine(`after ${i}`);

  const state = await client.waitForState((s) => s.messages.includes('after 4'), 'the lines after the resume');
  const expected = [0, 1, 2, 3, 4].flatMap((i) => [`before ${i} é€😀`]).concat(
    [0, 1, 2, 3, 4].map((i) => `during ${i} ✓`),
    [0, 1, 2, 3, 4].map((i) => `after ${i}`),
  );
  assert.deepEqual(state.messages, expected);
  await session.waitFor((s) => s.packets.some((p) => p.kind === 'ping'), 5000, 'the ping answer');
  assert.equal(await pillShown(client.page), false);
  assert.equal(state.dialog.type, undefined);
  await client.page.close();
});

test('a character cut by the drop is decoded whole after the resume', async () => {
  const { client, session } = await handshaken(scene);
  const bytes = Buffer.from(packetText(11, 'seen first') + packetText(11, 'cut here: 😀 and on'), 'utf8');
  const inside = bytes.indexOf(Buffer.from('😀', 'utf8')) + 2;
  // One frame that ends inside the emoji: once its first line shows, the client holds the cut bytes.
  session.sendBytes(bytes.subarray(0, inside));
  await client.waitForState((s) => s.messages.includes('seen first'), 'the line before the cut');
  const received = session.downBytes;
  session.drop();
  session.sendBytes(bytes.subarray(inside));
  session.writeLine('after the cut');
  const state = await client.waitForState((s) => s.messages.includes('after the cut'), 'the line after the cut');
  assert.deepEqual(state.messages.slice(-2), ['cut here: 😀 and on', 'after the cut']);
  const resume = scene.realm.connections.at(-1)!;
  assert.equal(resume.outcome, 'resumed');
  assert.equal(resume.got, received);
  await client.page.close();
});

test('a resume that the relay refuses with 4004 ends in Connection Failed', async () => {
  const { client, session } = await handshaken(scene);
  session.writeLine('still here');
  await client.waitForState((s) => s.messages.includes('still here'), 'the first line');
  const count = scene.realm.connections.length;
  session.drop({ end: true });
  const state = await client.waitForState((s) => s.dialog.type === 'connectionFailed', 'the Connection Failed dialog');
  assert.equal(scene.realm.connections.length, count + 1);
  assert.equal(scene.realm.connections.at(-1)!.outcome, 'refused');
  assert.equal(state.dialog.data, null);
  assert.equal(await pillShown(client.page), false);
  await client.page.close();
});

test('a normal close (1000) ends in the Farewell dialog with the character cleared', async () => {
  const { client, session } = await handshaken(scene);
  session.sendPacket(40, 'Aragorn');
  session.sendPacket(50, '77');
  await client.waitForState((s) => s.character.name === 'Aragorn', 'the character');
  session.close(1000, 'goodbye');
  const state = await client.waitForState((s) => s.dialog.type === 'connectionClosed', 'the Farewell dialog');
  assert.equal(state.character.name, undefined);
  assert.equal(state.character.gold, undefined);
  assert.deepEqual(client.consoleErrors, []);
  // The relay is not asked to resume a session that ended normally.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(scene.realm.connections.filter((c) => c.session === session.id).length, 1);
  await client.page.close();
});

test('a relay silent for 150 s is closed with 4001 "Silent" and resumed at once', async () => {
  const { client, session } = await handshaken(scene, { testClock: true });
  session.writeLine('then nothing');
  await client.waitForState((s) => s.messages.includes('then nothing'), 'the last line');
  const silent = scene.realm.connections.find((c) => c.session === session.id)!;
  const received = session.downBytes;
  await client.page.clock.runFor(181_000);
  await session.waitFor(() => silent.clientClose ?? undefined, 5000, 'the silence close');
  assert.deepEqual(silent.clientClose, { code: 4001, reason: 'Silent' });
  await client.page.clock.runFor(100);
  await scene.realm.connectionCount(scene.realm.connections.indexOf(silent) + 2);
  const resume = scene.realm.connections.at(-1)!;
  assert.equal(resume.url, `/web-client/ws/main?session=${session.id}&resume=1&got=${received}`);
  assert.equal(resume.outcome, 'resumed');
  session.writeLine('back again');
  const state = await client.waitForState((s) => s.messages.includes('back again'), 'the line after the resume');
  assert.deepEqual(state.messages.slice(-2), ['then nothing', 'back again']);
  await client.page.close();
});
