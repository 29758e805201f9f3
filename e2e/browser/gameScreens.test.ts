// The realm's small games against the fake realm: encounters answered through their own
// screens, the riddle against the clock and the smoke-ring contest, with the exact answers
// sent. Time runs on the page's clock where the games' windows matter.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sceneForTests } from './harness.ts';
import { answersAfterHandshake, closeCleanly, playing, startModernScene, waitForAnswers } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

test('an ent saying is put in order word by word, a repeated word needing both copies', async () => {
  const { client, session, page } = await playing(scene);
  session.writeLine('MORVENDEL_ENCOUNTER:ent:60:the old tree the');
  session.sendPacket(22, 'Say the old saying.');
  const dialog = page.getByRole('dialog', { name: "The Ent's Question" });
  await dialog.waitFor();
  assert.ok(await page.getByText('Tap the words in order').isVisible());
  const speak = dialog.getByRole('button', { name: 'Speak' });
  const words = dialog.getByLabel('Words');
  await words.getByRole('button', { name: 'old' }).click();
  await words.getByRole('button', { name: 'the' }).first().click();
  await words.getByRole('button', { name: 'tree' }).click();
  assert.equal(await speak.isDisabled(), true, 'one "the" is still below the tray');
  // A word tapped in the tray goes back below.
  await dialog.getByLabel('Your saying').getByRole('button', { name: 'old' }).click();
  await words.getByRole('button', { name: 'the' }).click();
  await words.getByRole('button', { name: 'old' }).click();
  await shot(page, 'screen-ent');
  await speak.click();
  assert.deepEqual(await waitForAnswers(session, 1), ['the tree the old']);
  await dialog.waitFor({ state: 'detached' });
  const state = await client.state();
  assert.equal(state.dialog.type, undefined);
  assert.equal((state.dialog as { encounter?: unknown }).encounter, undefined);
  await closeCleanly(client);
});

test('a dwarven lock is opened by its three dials, sending the words as the server wrote them', async () => {
  const { client, session, page } = await playing(scene);
  session.writeLine('MORVENDEL_ENCOUNTER:lock:90:mellon,edro;durin,moria,khazad;door:Speak, friend|and enter: the gate');
  session.sendPacket(22, 'The lock waits.');
  const dialog = page.getByRole('dialog', { name: "The Dwarf's Lock" });
  await dialog.waitFor();
  assert.ok(await dialog.getByText('and enter: the gate').isVisible());
  assert.equal(await dialog.locator('.dial-word').first().textContent(), 'Mellon');
  const dial = (n: number) => dialog.getByRole('group', { name: `Dial ${n}` });
  await dial(1).getByRole('button', { name: 'turn up' }).click();
  await dial(2).getByRole('button', { name: 'turn up' }).click();
  await dial(3).getByRole('button', { name: 'turn down' }).click();
  assert.deepEqual(await dialog.locator('.dial-word').allTextContents(), ['Edro', 'Khazad', 'Door']);
  await shot(page, 'screen-lock');
  await dialog.getByRole('button', { name: 'Try the Door' }).click();
  assert.deepEqual(await waitForAnswers(session, 1), ['edro khazad door']);
  assert.deepEqual(session.upstream.at(-1), '1\0edro khazad door\0');
  await closeCleanly(client);
});

test('a typed encounter answers through its screen for its seconds plus 15, then the plain prompt asks', async () => {
  const { client, session, page } = await playing(scene, { stillClock: true });
  session.writeLine('MORVENDEL_ENCOUNTER:ent:60:oak ash');
  await client.waitForState((s) => (s.dialog as { encounter?: unknown }).encounter !== undefined, 'the encounter');
  await page.clock.runFor(75_000);
  session.sendPacket(22, 'Speak the saying.');
  const dialog = page.getByRole('dialog', { name: "The Ent's Question" });
  await dialog.waitFor();
  await dialog.getByRole('button', { name: "I don't know" }).click();
  assert.deepEqual(await waitForAnswers(session, 1), ['']);

  session.writeLine('MORVENDEL_ENCOUNTER:ent:60:oak ash');
  await client.waitForState((s) => (s.dialog as { encounter?: unknown }).encounter !== undefined, 'the second encounter');
  await page.clock.runFor(76_000);
  session.sendPacket(22, 'Speak the saying.');
  await page.getByLabel('Speak the saying.').fill('oak ash');
  assert.equal(await page.getByRole('dialog', { name: "The Ent's Question" }).count(), 0);
  await page.getByRole('button', { name: 'Ok' }).click();
  assert.deepEqual(await waitForAnswers(session, 2), ['', 'oak ash']);
  await closeCleanly(client);
});

test('framed encounters show over the answer buttons and send their numbers', async () => {
  const { client, session, page } = await playing(scene);
  session.writeLine('MORVENDEL_ENCOUNTER:marsh:');
  session.sendPacket(20, '', 'More', '', 'Turn back', '', '', '', '');
  const marsh = page.getByRole('dialog', { name: 'Lights in the Marshes' });
  await marsh.waitFor();
  assert.deepEqual(await marsh.getByRole('button').allTextContents(), ['Continue', 'Turn back']);
  await shot(page, 'screen-marsh');
  await marsh.getByRole('button', { name: 'Turn back' }).click();
  assert.deepEqual(await waitForAnswers(session, 1), ['3']);
  await marsh.waitFor({ state: 'detached' });

  session.writeLine('MORVENDEL_ENCOUNTER:fragment:3:4:120:-45:Beneath the leaning stone: dig');
  session.sendPacket(20, 'Dig', '', '', '', '', '', '', '');
  const fragment = page.getByRole('dialog', { name: 'A Map Fragment' });
  await fragment.waitFor();
  assert.ok(await fragment.getByText('Beneath the leaning stone: dig').isVisible());
  assert.ok(await fragment.getByText('Type /fragment to read it again.').isVisible());
  await shot(page, 'screen-fragment');
  await page.waitForTimeout(250);
  await fragment.getByRole('button', { name: 'Dig' }).click();
  assert.deepEqual(await waitForAnswers(session, 2), ['3', '0']);

  session.writeLine('MORVENDEL_ENCOUNTER:palantir:1:A tower burns in the west.');
  session.sendPacket(20, 'Look away', '', '', '', '', '', '', '');
  const stone = page.getByRole('dialog', { name: 'A Seeing-Stone' });
  await stone.waitFor();
  assert.ok(await stone.getByText('Look longer, and the stone will take its price.').isVisible());
  await shot(page, 'screen-palantir');
  // Buttons taken away by the server take the screen with them, and bring it back with them.
  session.sendPacket(20, '', '', '', '', '', '', '', '');
  await stone.waitFor({ state: 'detached' });
  session.sendPacket(20, 'Look away', '', '', '', '', '', '', '');
  await stone.waitFor();
  await closeCleanly(client);
});

test('a riddle is answered, and another given up with Escape', async () => {
  const { client, session, page } = await playing(scene, { stillClock: true });
  session.writeLine('MORVENDEL_RIDDLE:60');
  session.sendPacket(22, 'What has roots as nobody sees, is taller than trees? (You have one minute.)');
  const card = page.getByRole('dialog', { name: 'Riddles in the Dark' });
  await card.waitFor();
  assert.ok(await card.getByText('What has roots as nobody sees, is taller than trees?', { exact: true }).isVisible());
  await page.clock.runFor(51_500);
  assert.equal(await card.getByRole('timer').textContent(), '9');
  await shot(page, 'screen-riddle');
  await card.getByPlaceholder('Your answer...').fill('A mountain');
  await card.getByPlaceholder('Your answer...').press('Enter');
  assert.deepEqual(await waitForAnswers(session, 1), ['A mountain']);
  await card.waitFor({ state: 'detached' });

  // A riddle of no time draws no ring, and Escape gives up with the empty answer.
  session.writeLine('MORVENDEL_RIDDLE:0');
  session.sendPacket(22, 'Thirty white horses on a red hill.');
  await card.waitFor();
  assert.equal(await card.getByRole('timer').count(), 0);
  await page.keyboard.press('Escape');
  assert.deepEqual(await waitForAnswers(session, 2), ['A mountain', '']);
  const state = await client.state();
  assert.equal((state.dialog as { riddle?: unknown }).riddle, undefined);
  await closeCleanly(client);
});

test('a smoke ring is puffed at its size; a key after the burst sends 100; a missed one sends 0', async () => {
  const { client, session, page } = await playing(scene, { stillClock: true });
  session.writeLine('MORVENDEL_SMOKE:ring:1:3:40:2000');
  session.sendPacket(22, 'Blow your ring through his. The best ring is near 40. Go!');
  const game = page.getByRole('dialog', { name: 'The Smoke-Ring Contest' });
  await game.waitFor();
  assert.ok(await game.getByText('Blow your ring through his.', { exact: true }).isVisible());
  const puff = game.getByRole('button', { name: 'Puff!' });
  // The ring grows from the tag's arrival: 800 ms of 2,000 is 40 %.
  await page.clock.runFor(800);
  assert.equal(await puff.getAttribute('data-near'), 'true');
  await shot(page, 'screen-smoke');
  await page.clock.runFor(468);
  await page.keyboard.press('Space');
  const [first] = await waitForAnswers(session, 1);
  assert.equal(first, '63', 'a puff at 63.4 % of the time');
  await game.waitFor({ state: 'detached' });

  session.writeLine('MORVENDEL_SMOKE:ship:2:3:50:1000');
  session.sendPacket(22, 'Loose the ship.');
  const ship = page.getByRole('dialog', { name: "A Wizard's Smoke-Ship" });
  await ship.waitFor();
  await page.clock.runFor(1100);
  await ship.getByText('The ship drifts past the ring...').waitFor();
  assert.equal(await ship.getByRole('button', { name: 'Loose it!' }).isDisabled(), true);
  await shot(page, 'screen-ship');
  // The button is spent with the ring, but the keys puff at full size until the missed puff goes.
  await page.keyboard.press('Enter');
  await page.keyboard.press('Space');
  assert.deepEqual(await waitForAnswers(session, 2), [first, '100']);
  await ship.waitFor({ state: 'detached' });

  // Nobody puffs: 900 ms after the burst "0" goes, and a key then sends nothing more.
  session.writeLine('MORVENDEL_SMOKE:ring:3:3:50:1000');
  session.sendPacket(22, 'The last ring.');
  await game.waitFor();
  // The ring is drawn once a frame: the first frame after the burst shows it.
  await page.clock.runFor(1020);
  await game.getByText('Pop! The ring bursts.').waitFor();
  await page.clock.runFor(879);
  assert.equal(answersAfterHandshake(session).length, 2, 'nothing before the 900 ms');
  await page.clock.runFor(1);
  assert.deepEqual(await waitForAnswers(session, 3), [first, '100', '0']);
  await game.waitFor({ state: 'detached' });
  await page.keyboard.press('Space');
  await page.waitForTimeout(200);
  assert.equal(answersAfterHandshake(session).length, 3, 'nothing after the missed puff');
  await closeCleanly(client);
});
