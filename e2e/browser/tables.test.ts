// The gambler's table and the smith's forge against the fake realm: the table's state lines,
// moves and wager prompt, and the forge's offer wired to the realm's own buttons.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sceneForTests } from './harness.ts';
import { answersAfterHandshake, closeCleanly, lockPasses, playing, startModernScene, waitForAnswers } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

test('a hand of blackjack from the wager to the result, its own lines kept out of the story', async () => {
  const { client, session, page } = await playing(scene);
  session.writeLine('MORVENDEL_BJ|||0||0|500|wager||0');
  session.sendPacket(22, 'How much will you put on the crate? (10 to 1,000 gold)');
  const table = page.getByRole('dialog', { name: "The Gambler's Table" });
  await table.waitFor();
  assert.ok(await table.getByText('Closest to twenty-one wins.', { exact: false }).isVisible());
  assert.deepEqual(await table.getByRole('button').allTextContents(), ['Wager', 'Leave', '10', '100', '500', '1,000']);
  const field = table.getByLabel('Wager', { exact: true });
  await field.pressSequentially('a2b5');
  assert.equal(await field.inputValue(), '25');
  await table.getByRole('button', { name: '100', exact: true }).click();
  assert.equal(await field.inputValue(), '100');
  await field.press('Enter');
  assert.deepEqual(await waitForAnswers(session, 1), ['100']);
  assert.equal((await client.state()).dialog.type, undefined, 'the wager prompt is closed');

  session.writeLine('You put 100 gold on the crate.');
  session.writeLine('Your hand: 10h 7s');
  session.writeLine('MORVENDEL_BJ|10h.7s|9c.?|17|?|100|400|play||0');
  session.writeLine('The gambler grins through his beard.');
  session.sendPacket(20, 'Hit', 'Stand', '', '', '', '', '', '');
  await table.getByRole('button', { name: 'Stand' }).waitFor();
  assert.equal(await table.getByText('The gambler grins through his beard.').count(), 1);
  assert.deepEqual(await table.locator('.hand-total').allTextContents(), ['?', '17']);
  assert.equal(await table.getByRole('img', { name: 'a card face down' }).count(), 1);
  assert.equal(await table.getByRole('img', { name: '10 of hearts' }).count(), 1);
  assert.ok(await table.getByText('Wager: 100 gold').isVisible());
  await shot(page, 'table-blackjack');
  await table.getByRole('button', { name: 'Stand' }).click();
  assert.deepEqual(await waitForAnswers(session, 2), ['100', '1']);

  session.writeLine('MORVENDEL_BJ|10h.7s|9c.6d.Kh|17|25|100|600|done|dealer-bust|200');
  await table.getByText('The gambler busts: you win').waitFor();
  assert.ok(await table.getByText('+100 gold').isVisible());
  await shot(page, 'table-blackjack-won');
  session.writeLine('MORVENDEL_BJ_END');
  await table.waitFor({ state: 'detached' });
  session.writeLine('You walk away richer.');
  const state = await client.waitForState((s) => s.messages.includes('You walk away richer.'), 'the story after the table');
  for (const line of ['You put 100 gold on the crate.', 'Your hand: 10h 7s', 'The gambler grins through his beard.']) {
    assert.ok(!state.messages.includes(line), `${line} stayed out of the story`);
  }
  await closeCleanly(client);
});

test('a table whose end line was lost goes with the connection, and the story flows again', async () => {
  const { client, session, page } = await playing(scene);
  session.writeLine(`MORVENDEL_RESUME:${'a1'.repeat(32)}`);
  session.writeLine('MORVENDEL_BJ|10h|9c.?|10|?|50|450|play||0');
  const table = page.getByRole('dialog', { name: "The Gambler's Table" });
  await table.waitFor();
  session.writeLine('MORVENDEL_RESTARTING:1');
  session.sendPacket(3);
  session.close(1000);
  const next = await scene.realm.nextSession(15_000);
  await next.handshake();
  await table.waitFor({ state: 'detached' });
  next.writeLine('The realm is back.');
  await client.waitForState((s) => s.messages.includes('The realm is back.'), 'the story after the new connection');
  await closeCleanly(client);
});

test("the forge's offer is wired to the realm's buttons; the work ends with new buttons or its result", async () => {
  const { client, session, page } = await playing(scene);
  session.writeLine('MORVENDEL_FORGE|Sword~12~15|Shield~1000~2500|Broken~3|Helm~8~3');
  session.sendPacket(20, ' sword ', 'Helm', 'Cancel', '', '', '', '', '');
  const forge = page.getByRole('dialog', { name: 'The Dwarven Forge' });
  await forge.waitFor();
  const rows = forge.locator('.forge-piece');
  assert.equal(await rows.count(), 3, 'the piece of two parts is dropped');
  assert.ok(await rows.filter({ hasText: 'Shield' }).getByText('+1,500').isVisible());
  assert.ok(await rows.filter({ hasText: 'Helm' }).getByText('-5', { exact: true }).isVisible());
  assert.equal(await rows.filter({ hasText: 'Shield' }).getByRole('button', { name: 'Improve' }).isDisabled(), true);
  await shot(page, 'table-forge');
  await rows.filter({ hasText: 'Sword' }).getByRole('button', { name: 'Improve' }).click();
  assert.deepEqual(await waitForAnswers(session, 1), ['0']);
  await forge.getByText('The hammer rings on the anvil...').waitFor();
  session.sendPacket(20, 'Onward', '', '', '', '', '', '', '');
  await forge.waitFor({ state: 'detached' });

  await lockPasses(client);
  session.writeLine('MORVENDEL_FORGE|Sword~15~18');
  session.sendPacket(20, 'Sword', 'Cancel', '', '', '', '', '', '');
  await forge.getByRole('button', { name: 'Improve' }).click();
  assert.deepEqual(await waitForAnswers(session, 2), ['0', '0']);
  session.writeLine('MORVENDEL_CARD_END|g+3 strength');
  await forge.getByText('The hammer rings, and the work is done.').waitFor();
  assert.ok(await forge.getByText('+3 strength').isVisible());
  await shot(page, 'table-forge-done');
  await forge.getByRole('button', { name: 'Continue' }).click();
  await forge.waitFor({ state: 'detached' });

  // Without the realm's Cancel, "Not today" still lets the player go, sending nothing.
  await lockPasses(client);
  session.writeLine('MORVENDEL_FORGE|Sword~15~18');
  session.sendPacket(20, 'Sword', '', '', '', '', '', '', '');
  await forge.getByRole('button', { name: 'Not today' }).click();
  await forge.waitFor({ state: 'detached' });
  assert.equal(answersAfterHandshake(session).length, 2);
  await closeCleanly(client);
});

test('the forge at work goes after four seconds when the realm says nothing more', async () => {
  const { client, session, page } = await playing(scene, { stillClock: true });
  session.writeLine('MORVENDEL_FORGE|Sword~12~15');
  session.sendPacket(20, 'Sword', 'Cancel', '', '', '', '', '', '');
  const forge = page.getByRole('dialog', { name: 'The Dwarven Forge' });
  await forge.getByRole('button', { name: 'Not today' }).click();
  assert.deepEqual(await waitForAnswers(session, 1), ['1']);
  await forge.getByText('The hammer rings on the anvil...').waitFor();
  await page.clock.runFor(3_900);
  assert.ok(await forge.isVisible());
  await page.clock.runFor(100);
  await forge.waitFor({ state: 'detached' });
  await closeCleanly(client);
});
