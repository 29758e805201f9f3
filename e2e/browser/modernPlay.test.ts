// Playing in the Modern style against the fake realm: the login prompts, story lines, answers
// by click and by key with their exact bytes, the compass, and the prompts' answers and cancel.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { handshaken, sceneForTests } from './harness.ts';
import { enterRealm } from '../realm/world.ts';
import { answersAfterHandshake, closeCleanly, lockPasses, playing, startModernScene } from './modernScene.ts';

const scene = sceneForTests(startModernScene);

/** A client past its handshake, its character not yet in the realm. */
/** The upstream messages after the nine handshake answers. */
const afterHandshake = (session: RealmSession): string[] => session.upstream.slice(9);

test('a login through the account-name and password prompts', async () => {
  const { client, session, page } = await handshaken(scene);
  await page.evaluate(() => localStorage.setItem('morvendel.desktop.accounts', JSON.stringify([{ name: 'alice' }])));

  session.sendPacket(22, 'What is the name of your account?');
  const field = page.getByPlaceholder('Or use a different account');
  await field.waitFor();
  assert.ok(await page.getByRole('combobox').isVisible(), 'the remembered names are offered');
  await field.fill('Bob ');
  await page.getByRole('button', { name: 'Ok' }).click();
  await session.waitFor((s) => answersAfterHandshake(s).length === 1, 5000, 'the account name');
  assert.deepEqual(afterHandshake(session), ['1\0Bob \0']);
  const remembered = await page.evaluate(() => localStorage.getItem('morvendel.desktop.accounts'));
  assert.deepEqual(JSON.parse(remembered ?? 'null'), [{ name: 'alice' }, { name: 'bob ' }]);

  session.sendPacket(25, 'Password:');
  const password = page.getByLabel('Password:');
  await password.waitFor();
  assert.equal(await password.getAttribute('type'), 'password');
  await password.fill('s3cret');
  await password.press('Enter');
  await session.waitFor((s) => answersAfterHandshake(s).length === 2, 5000, 'the password');
  assert.deepEqual(afterHandshake(session), ['1\0Bob \0', '1\0s3cret\0']);
  await page.getByLabel('Password:').waitFor({ state: 'detached' });
  assert.equal((await client.state()).dialog.type, undefined);

  // A remembered name chosen from the list is sent as remembered; Enter in the list answers.
  session.sendPacket(22, 'What is the name of your account?');
  const names = page.getByRole('combobox');
  await names.waitFor();
  await names.selectOption('bob ');
  await names.press('Enter');
  await session.waitFor((s) => answersAfterHandshake(s).length === 3, 5000, 'the chosen account name');
  assert.deepEqual(afterHandshake(session).at(-1), '1\0bob \0');
  await names.waitFor({ state: 'detached' });

  // The same question as a password prompt is a plain prompt, not the account picker.
  session.sendPacket(25, 'What is the name of your account?');
  await page.getByLabel('What is the name of your account?').waitFor();
  assert.equal(await page.getByPlaceholder('Or use a different account').count(), 0);
  await closeCleanly(client);
});

test('story lines show, and buttons answer by click and by key with exact bytes', async () => {
  const { client, session, page } = await playing(scene);
  session.writeLine('You stand at the edge of the Old Forest.');
  session.writeLine('A path leads north.');
  await page.getByText('A path leads north.').waitFor();
  assert.ok(await page.getByText('You stand at the edge of the Old Forest.').isVisible());

  session.sendPacket(20, 'Attack', 'Flee', '', '', '', '', '', 'Rest');
  await page.getByRole('button', { name: 'Attack' }).click();
  await session.waitFor((s) => afterHandshake(s).length === 1, 5000, 'the click');
  assert.deepEqual(afterHandshake(session), ['1\x000\0']);
  // The answer took the labels away at once.
  assert.deepEqual((await client.state()).buttons, ['', '', '', '', '', '', '', '']);

  await lockPasses(client);
  session.sendPacket(20, 'Attack', 'Flee', '', '', '', '', '', 'Rest');
  await page.getByRole('button', { name: 'Flee' }).waitFor();
  await page.keyboard.press('2');
  await session.waitFor((s) => afterHandshake(s).length === 2, 5000, 'the key');
  assert.deepEqual(afterHandshake(session).slice(1), ['1\x001\0']);

  // A key for an empty label, a second press within the lock and a double click send nothing more.
  session.sendPacket(20, 'Attack', 'Flee', '', '', '', '', '', 'Rest');
  await page.getByRole('button', { name: 'Rest' }).waitFor();
  await lockPasses(client);
  await page.keyboard.press('3');
  await page.keyboard.press('8');
  await page.keyboard.press('1');
  await session.waitFor((s) => afterHandshake(s).length === 3, 5000, 'the eighth button');
  await lockPasses(client);
  session.sendPacket(20, 'Attack', 'Flee', '', '', '', '', '', 'Rest');
  await page.getByRole('button', { name: 'Attack' }).dblclick();
  await page.waitForTimeout(400);
  assert.deepEqual(afterHandshake(session).slice(2), ['1\x007\0', '1\x000\0']);

  // Space answers the first labelled button.
  await lockPasses(client);
  session.sendPacket(20, '', 'Look', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'Look' }).waitFor();
  await page.keyboard.press('Space');
  await session.waitFor((s) => afterHandshake(s).length === 5, 5000, 'the Space key');
  assert.equal(afterHandshake(session)[4], '1\x001\0');
  await closeCleanly(client);
});

test('compass moves by arrow key, keypad and click, and nothing while it is off', async () => {
  const { client, session, page } = await playing(scene);
  session.sendPacket(20, 'Look', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'Look' }).waitFor();
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Numpad6');
  await page.waitForTimeout(300);
  assert.deepEqual(afterHandshake(session), [], 'no move while the compass is off');

  session.sendPacket(21, 'Look', '', '', '', '', '', '', '');
  // The wide layout's side panel shows the realm map until its move view is chosen.
  await page.getByRole('button', { name: 'Move', exact: true }).click();
  await page.getByRole('button', { name: 'North', exact: true }).and(page.locator(':enabled')).waitFor();
  await page.keyboard.press('ArrowUp');
  await session.waitFor((s) => afterHandshake(s).length === 1, 5000, 'the arrow');
  assert.deepEqual((await client.state()).compass, false);
  await lockPasses(client);

  session.sendPacket(21, '', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'East', exact: true }).and(page.locator(':enabled')).click();
  await session.waitFor((s) => afterHandshake(s).length === 2, 5000, 'the click');
  await lockPasses(client);

  session.sendPacket(21, '', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'Southwest' }).and(page.locator(':enabled')).waitFor();
  await page.keyboard.press('Numpad1');
  await session.waitFor((s) => afterHandshake(s).length === 3, 5000, 'the keypad');
  assert.deepEqual(afterHandshake(session), ['1\x009\0', '1\x0013\0', '1\x0014\0']);
  await page.context().close();
});

test('a player prompt, a coordinates prompt, and a cancelled question', async () => {
  const { client, session, page } = await playing(scene);
  session.sendPacket(5, 'Aragorn', 'F-3');
  session.sendPacket(5, 'Legolas', 'E-7');
  session.sendPacket(5, 'Aragorn', 'F-3');
  session.sendPacket(24, 'Whom do you want to trade with?');
  const choice = page.getByLabel('Whom do you want to trade with?');
  await choice.waitFor();
  assert.deepEqual(await choice.locator('option').allTextContents(), ['Aragorn', 'Legolas']);
  assert.equal(await choice.inputValue(), 'Aragorn');
  await choice.selectOption('Legolas');
  // Enter in the list answers, as it does in a text field.
  await choice.press('Enter');
  await session.waitFor((s) => afterHandshake(s).length === 1, 5000, 'the player');

  session.sendPacket(23, 'Where do you want to go?');
  await page.getByText('Where do you want to go?').waitFor();
  await page.getByLabel('X', { exact: true }).fill('-120');
  await page.getByLabel('Y', { exact: true }).fill('45');
  await page.getByLabel('Y', { exact: true }).press('Enter');
  await session.waitFor((s) => afterHandshake(s).length === 3, 5000, 'the coordinates');

  // Keys typed into a prompt are the prompt's, never the game's.
  session.sendPacket(20, 'Attack', '', '', '', '', '', '', '');
  session.sendPacket(22, 'How many arrows?');
  const count = page.getByLabel('How many arrows?');
  await count.waitFor();
  await count.press('1');
  await page.getByRole('button', { name: 'Close' }).click();
  await session.waitFor((s) => afterHandshake(s).length === 4, 5000, 'the cancel');
  assert.deepEqual(afterHandshake(session), ['1\0Legolas\0', '1\0-120\0', '1\x0045\0', '2\0']);
  assert.equal((await client.state()).dialog.type, undefined);
  await page.context().close();
});

test('an error packet shows its text and closing it reloads the page', async () => {
  const { client, session, page } = await handshaken(scene);
  session.sendPacket(8, 'The realm is closed for repairs.');
  const dialog = page.getByRole('dialog');
  await dialog.getByText('The realm is closed for repairs.').waitFor();
  assert.equal(await dialog.locator('header').textContent(), 'Error');
  await page.getByRole('button', { name: 'Close' }).click();
  const again = await scene.realm.nextSession();
  await again.handshake();
  assert.notEqual(again.id, session.id);
  await page.context().close();
});

test('a farewell and a connection failure are notices that cannot be dismissed', async () => {
  const farewell = await handshaken(scene);
  enterRealm(farewell.session);
  farewell.session.close(1000);
  const dialog = farewell.client.page.getByRole('dialog');
  await dialog.getByText('You have left the realm.').waitFor();
  assert.ok(await dialog.getByText('Farewell').isVisible());
  assert.ok(await dialog.getByRole('button', { name: 'Play Again' }).isVisible());
  assert.ok(await dialog.getByRole('button', { name: 'Website' }).isVisible());
  await farewell.client.page.keyboard.press('Escape');
  await farewell.client.page.mouse.click(5, 5);
  assert.ok(await dialog.isVisible(), 'Escape and a click beside it keep the farewell');
  assert.deepEqual((await farewell.client.state()).character, {});
  await farewell.client.page.context().close();

  const failed = await handshaken(scene);
  failed.session.close(4004);
  const notice = failed.client.page.getByRole('dialog');
  await notice.getByText('There was a problem connecting to the server.').waitFor();
  assert.ok(await notice.getByText('Connection Failed').isVisible());
  assert.equal(await notice.getByRole('button', { name: 'Close' }).count(), 0);
  const forums = notice.getByRole('link', { name: 'Morvendel forums' });
  assert.equal(await forums.getAttribute('target'), '_blank');
  await notice.getByRole('button', { name: 'Retry' }).click();
  await (await scene.realm.nextSession()).handshake();
  await failed.client.page.context().close();
});

test('on a staff device Connection Failed names the realm played and offers the other', async () => {
  const client = await scene.openClient({}, async (page) => {
    await page.addInitScript(() => {
      // Once: the switch stores another realm and reloads the page.
      if (localStorage.getItem('morvendel.realms') !== null) return;
      localStorage.setItem('morvendel.realms', 'staff');
      localStorage.setItem('morvendel.desktop.settings', JSON.stringify({ realm: 'main' }));
    });
  });
  const first = await scene.realm.nextSession();
  await first.handshake();
  first.close(1011);
  const notice = client.page.getByRole('dialog');
  await notice.getByText('There was a problem connecting to the Main realm.').waitFor();
  await notice.getByRole('button', { name: 'Switch to the Test realm' }).click();
  const next = await scene.realm.nextSession();
  assert.equal(next.realm, 'test');
  await client.page.context().close();
});

test('scrolled away in a full story, the line being read stays put while the oldest lines leave', async () => {
  const { client, session, page } = await playing(scene);
  for (let mile = 1; mile <= 520; mile += 1) session.writeLine(`Mile ${mile} of the long road.`);
  await page.getByText('Mile 520 of the long road.').waitFor();
  const story = page.locator('.modern-story');
  await story.evaluate((box) => {
    box.scrollTop = box.scrollHeight / 2;
  });
  await page.waitForTimeout(200);
  // The line at the middle of the box, and where it stands.
  const middleLine = () =>
    story.evaluate((box) => {
      const rect = box.getBoundingClientRect();
      const line = document.elementFromPoint(rect.left + 20, rect.top + rect.height / 2)?.closest('.modern-story-line');
      return line ? { text: line.textContent ?? '', y: line.getBoundingClientRect().top } : null;
    });
  const before = await middleLine();
  assert.ok(before && /^Mile \d+ of/.test(before.text), 'a line of the long road is in view');

  for (let mile = 521; mile <= 560; mile += 1) session.writeLine(`Mile ${mile} of the long road.`);
  await page.getByRole('button', { name: 'Go to the newest messages' }).waitFor();
  await page.waitForFunction(() => {
    const hook = (window as unknown as { __MORVENDEL_TEST__: { store: { getState(): { messages: string[] } } } }).__MORVENDEL_TEST__;
    return hook.store.getState().messages.at(-1) === 'Mile 560 of the long road.';
  });
  await page.waitForTimeout(200);
  const line = story.locator('.modern-story-line', { hasText: new RegExp(`^${before.text}$`) });
  const after = await line.boundingBox();
  assert.ok(after && Math.abs(after.y - before.y) <= 2, `the line read stays in place (${before.y} then ${after?.y})`);
  await closeCleanly(client);
});

test('the story follows new lines until the reader scrolls away, then offers the way back', async () => {
  const { client, session, page } = await playing(scene);
  for (let line = 1; line <= 80; line += 1) session.writeLine(`Line ${line} of the long road.`);
  await page.getByText('Line 80 of the long road.').waitFor();
  const story = page.locator('.modern-story');
  const distanceFromBottom = () => story.evaluate((box) => box.scrollHeight - box.clientHeight - box.scrollTop);
  await page.waitForFunction(() => {
    const box = document.querySelector('.modern-story');
    return box !== null && box.scrollHeight - box.clientHeight - box.scrollTop < 2;
  });
  const newMessages = page.getByRole('button', { name: 'Go to the newest messages' });
  assert.equal(await newMessages.count(), 0, 'no button while following');

  await story.evaluate((box) => {
    box.scrollTop = 0;
  });
  await page.waitForTimeout(100);
  session.writeLine('A rider comes from the east.');
  await newMessages.waitFor();
  assert.equal(await newMessages.textContent(), '↓ New messages');
  assert.ok((await distanceFromBottom()) > 200, 'the reader stays where they scrolled to');

  await newMessages.click();
  await newMessages.waitFor({ state: 'detached' });
  assert.ok((await distanceFromBottom()) < 2, 'back at the newest line');
  session.writeLine('The rider stops.');
  await page.getByText('The rider stops.').waitFor();
  await page.waitForFunction(() => {
    const box = document.querySelector('.modern-story');
    return box !== null && box.scrollHeight - box.clientHeight - box.scrollTop < 2;
  });
  await closeCleanly(client);
});
