// The same stream leaves the same store however the relay cuts it into frames.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { FrameMode } from '../realm/frames.ts';
import { endOfStream, realisticStream } from '../realm/scenarios.ts';
import { handshaken, sceneForTests, startScene } from './harness.ts';
import type { ClientState } from './harness.ts';

const scene = sceneForTests(startScene);

const stream = realisticStream(40);

/** What the stream decides in the store; chat entries without their arrival times and ids. */
function streamResult(state: ClientState) {
  return {
    messages: state.messages,
    character: state.character,
    buttons: state.buttons,
    compass: state.compass,
    players: state.players,
    chat: state.chat.messages.map((message) => message.text),
    chatActive: state.chat.active,
  };
}

async function storeAfter(frames: FrameMode) {
  const { client, session } = await handshaken(scene);
  session.setFrames(frames);
  session.send(stream);
  const state = await client.waitForState((s) => s.messages.at(-1) === endOfStream, 'the end of the stream');
  assert.deepEqual(client.consoleErrors, []);
  await client.page.close();
  return streamResult(state);
}

test('whole, randomly cut and byte-cut binary deliveries leave the same store', async () => {
  const whole = await storeAfter({ kind: 'whole' });
  // What the stream says, read back from the store.
  assert.equal(whole.character.name, 'Aragorn');
  assert.equal(whole.character.gold, '1039');
  assert.deepEqual(whole.buttons, ['North', 'South', '', '', '', '', '', 'Flee 🏃']);
  assert.ok(whole.messages.includes('39: The torch flickers… 🔥 and a ring glints 💍.'));
  assert.ok(whole.messages.includes('39: A sign reads: 歡迎來到中土 (welcome).'));
  assert.ok(whole.messages.includes('39:    indented line with trailing blanks   '));
  assert.ok(whole.chat.includes('round 39 ✓ ééé'));
  assert.equal(whole.messages.length, 40 * 7 + 1);

  for (const seed of [1, 2, 3]) {
    assert.deepEqual(await storeAfter({ kind: 'text-cut', seed, longest: 40 }), whole, `text cut, seed ${seed}`);
    assert.deepEqual(await storeAfter({ kind: 'binary-cut', seed, longest: 7 }), whole, `binary cut, seed ${seed}`);
  }
});
