// A fresh relay session: the client's nine handshake answers, byte for byte, one message each.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { handshakeProblems } from '../realm/clientPackets.ts';
import { clientVersion, handshaken, sceneForTests, startScene } from './harness.ts';

const scene = sceneForTests(startScene);

test('a fresh session gets the nine handshake answers, each one message of exact bytes', async () => {
  const before = Date.now();
  const client = await scene.openClient();
  const session = await scene.realm.nextSession();
  const answers = await session.handshake();
  const after = Date.now();

  assert.deepEqual(handshakeProblems(answers, clientVersion), []);
  const [, , , number, visitor, time, resume, device, signin] = answers;
  assert.ok(Number(time) >= before && Number(time) <= after, `time ${time} lies in the test's span`);
  assert.equal(number, String(parseInt(visitor!.slice(0, 6), 16)));
  assert.equal(resume, '');
  assert.equal(signin, '');
  const expected = [
    'BETA',
    '1.010',
    clientVersion,
    number,
    visitor,
    time,
    '',
    device,
    '',
  ].map((value) => `1\0${value}\0`);
  assert.deepEqual(session.upstream.slice(0, 9), expected);

  const connection = scene.realm.connections[0]!;
  assert.equal(connection.url, `/web-client/ws/main?session=${session.id}`);
  assert.match(session.id, /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/);
  assert.deepEqual(client.consoleErrors, []);

  // A second page starts another relay session; the browser's visitor id stays the same.
  const second = await scene.openClient();
  const secondSession = await scene.realm.nextSession();
  const secondAnswers = await secondSession.handshake();
  assert.notEqual(secondSession.id, session.id);
  assert.equal(secondAnswers[4], visitor);
  await second.page.close();
  await client.page.close();
});

test('the client answers pings and timed pings, and pairs a ping request with its gap', async () => {
  const { client, session } = await handshaken(scene, { testClock: true });
  session.sendPacket(4);
  session.sendPacket(58);
  await session.waitFor((s) => s.packets.some((p) => p.kind === 'pong') && s.packets.some((p) => p.kind === 'ping'), 5000, 'ping and pong');
  session.writeLine('first flow packet');
  await client.waitForState((state) => state.messages.includes('first flow packet'), 'the first line');
  await client.page.clock.runFor(6000);
  session.writeLine('six seconds later');
  const request = await session.waitFor((s) => s.packets.find((p) => p.kind === 'pingRequest'), 5000, 'a ping request');
  assert.ok(request.kind === 'pingRequest' && Number(request.gap) >= 6000, `gap ${JSON.stringify(request)}`);
  assert.equal(session.packets.filter((p) => p.kind === 'unknown').length, 0);
  await client.page.close();
});
