// Playing in the Original style: the status box, the story, answers by link and by key, the
// prompts answered inside the screen (coordinates in two steps, a cancel), the chat, the
// footer's keys and the realm weather map; screenshots in green and in amber.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { answerChat, ledgerAnswers, sampleLedgerBook } from '../realm/ledgers.ts';
import { chatLine } from '../realm/social.ts';
import { sceneForTests } from './harness.ts';
import { answersAfterHandshake, closeCleanly, lockPasses, playing, scriptErrors, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

test('the Original screen plays: status, story, answers, inline prompts and chat', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'original' } });
  session.writeLine('You stand at the edge of the Old Forest.');
  session.writeLine('');
  session.writeLine('A path leads north.');
  const status = page.getByLabel('Status');
  await page.locator('.orig-story').getByText('A path leads north.').waitFor();
  await status.getByText('Name: Thalion', { exact: false }).waitFor();
  const box = (await status.textContent())!.split('\n');
  assert.equal(box.length, 7);
  for (const line of box) assert.equal(line.length, 80);
  assert.match(box[1]!, /^\| Name: Thalion +Level: 42 \|$/);
  assert.match(box[5]!, /^\| Experience:250000 +The Old Forest \(120, -45\) \|$/);
  assert.equal(await page.locator('.orig-game.orig-green').count(), 1);
  assert.equal(await page.locator('.modern-story').count(), 0, 'no Modern tree in its place');

  // Answers by link and by key; a key for an empty label sends nothing.
  session.sendPacket(20, 'Fight', '', 'Run', '', '', '', '', '');
  await page.getByRole('button', { name: '[1] Fight' }).waitFor();
  assert.equal(await page.getByRole('button', { name: /^\[2\]/ }).count(), 0);
  await page.keyboard.press('2');
  await page.getByRole('button', { name: '[3] Run' }).click();
  await session.waitFor((s) => answersAfterHandshake(s).length === 1, 5000, 'the click');
  assert.deepEqual(answersAfterHandshake(session), ['2']);
  await page.getByText('-- waiting --').waitFor();
  await lockPasses(client);
  session.sendPacket(21, 'Look', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'k', exact: true }).waitFor();
  await page.keyboard.press('k');
  await session.waitFor((s) => answersAfterHandshake(s).length === 2, 5000, 'the compass key');
  assert.equal(answersAfterHandshake(session)[1], '9');

  // A coordinates prompt in two steps, inside the screen and never as a dialog.
  session.sendPacket(23, 'Where do you walk?');
  const field = page.getByLabel('Where do you walk?');
  await field.waitFor();
  assert.equal(await page.getByRole('dialog').count(), 0);
  assert.equal(await page.locator('.orig-input span').first().textContent(), 'X: ');
  await field.fill('12');
  await field.press('Enter');
  assert.equal(await page.locator('.orig-input span').first().textContent(), 'Y: ');
  assert.equal(answersAfterHandshake(session).length, 2, 'nothing is sent before Y');
  await page.keyboard.type('34');
  await page.keyboard.press('Enter');
  await session.waitFor((s) => answersAfterHandshake(s).length === 4, 5000, 'the coordinates');
  assert.deepEqual(answersAfterHandshake(session).slice(2), ['12', '34']);
  await page.getByText('-- waiting --').waitFor();

  // Escape after the X sends a cancel and nothing else.
  session.sendPacket(23, 'Where now?');
  await page.getByLabel('Where now?').fill('7');
  await page.getByLabel('Where now?').press('Enter');
  await page.keyboard.press('Escape');
  await session.waitFor((s) => s.upstream.at(-1) === '2\0', 5000, 'the cancel');
  assert.equal(answersAfterHandshake(session).length, 4);

  // The account question is always its own dialog; a password is answered in the screen.
  session.sendPacket(22, 'What is the name of your account?');
  await page.getByRole('dialog').waitFor();
  await page.keyboard.press('Escape');
  await page.getByRole('dialog').waitFor({ state: 'detached' });
  session.sendPacket(25, 'Password:');
  const password = page.getByLabel('Password:');
  await password.waitFor();
  assert.equal(await password.getAttribute('type'), 'password');
  await password.fill('s3cret');
  await page.getByRole('button', { name: '[Enter]' }).click();
  await session.waitFor((s) => answersAfterHandshake(s).at(-1) === 's3cret', 5000, 'the password');

  // Chat: the last four lines and the talk prompt.
  session.sendPacket(31);
  for (const line of ['one', 'two', 'three', 'four', 'five']) session.sendPacket(30, `(3) - Ann: ${line}`);
  await page.locator('.orig-chat').getByText('five', { exact: false }).waitFor();
  const chatLines = await page.locator('.orig-chat .orig-line').allTextContents();
  assert.equal(chatLines.length, 4);
  assert.equal(chatLines[3], '(3) Ann: five');
  await page.keyboard.press('Enter');
  await page.keyboard.type('hail');
  await page.keyboard.press('Enter');
  await session.waitFor((s) => s.upstream.at(-1) === '4\0hail\0', 5000, 'the chat line');
  assert.equal(await page.getByLabel('Chat').inputValue(), '');
  await shot(page, 'morvendel-original-green');
  await closeCleanly(client);
});

test('the footer keys open the map and the settings, and the amber screen', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'original', originalAmber: true } });
  await page.locator('.orig-game.orig-amber').waitFor();
  await page.keyboard.press('m');
  await page.getByRole('dialog', { name: "The Realm's Weather" }).waitFor();
  await page.keyboard.press('Escape');
  await page.getByRole('dialog').waitFor({ state: 'detached' });
  // A key for nothing does nothing; s opens the settings.
  await page.keyboard.press('9');
  assert.equal(await page.getByRole('dialog').count(), 0);
  await page.keyboard.press('s');
  await page.getByRole('dialog').waitFor();
  await page.keyboard.press('Escape');
  await page.getByRole('dialog').waitFor({ state: 'detached' });
  await page.setViewportSize({ width: 420, height: 560 });
  await shot(page, 'morvendel-original-amber-small');
  await closeCleanly(client);
});

test('the ravens and the ledger open in the screen as text panels, driven by typed commands', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'original' } });
  session.sendPacket(31);
  session.writeLine('MORVENDEL_RAVEN_CAPS:delete sent');
  const realm = answerChat(session, ledgerAnswers(sampleLedgerBook()));
  try {
    await page.locator('.orig-story').waitFor();
    await page.keyboard.press('r');
    const letters = page.locator('.term-letters');
    await letters.getByText('Ann', { exact: false }).waitFor();
    assert.equal(await page.locator('.orig-story').count(), 0, 'the panel takes the story\'s place');
    const rows = await letters.locator('.term-letters-body .term-cmd').allTextContents();
    assert.equal(rows.length, 2);
    for (const row of rows) assert.ok(row.length <= 78, `a list line fits the screen: ${row}`);
    assert.match(rows[0]!, /^ 1\.\* /);

    const field = page.getByLabel('ravens', { exact: true });
    await field.fill('12');
    await field.press('Enter');
    await letters.getByText('No raven 12 here.').waitFor();
    await field.fill('2');
    await field.press('Enter');
    await letters.getByText('Meet me at the Prancing Pony.').waitFor();
    // A recipient with a blank inside is refused, never cut to its first word.
    await field.fill('n Ann Smith');
    await field.press('Enter');
    await letters.getByText('A raven flies to one character', { exact: false }).waitFor();
    await field.fill('r');
    await field.press('Enter');
    const message = page.getByLabel(/^message \d+\/450$/);
    await message.waitFor();
    await message.fill('On my way.');
    await message.press('Enter');
    await session.waitFor((s) => s.upstream.includes('4\0/raven Ann On my way.\0'), 5000, 'the raven');
    await letters.getByText('Your raven takes wing…').waitFor();
    await shot(page, 'morvendel-original-ravens');
    await page.getByLabel('ravens', { exact: true }).press('Escape');
    await letters.waitFor({ state: 'detached' });

    await page.keyboard.press('d');
    const ledger = page.locator('.term-deeds');
    await ledger.getByText('Dragonbane', { exact: false }).waitFor();
    assert.ok(realm.commands.includes('/deedcards'));
    const deeds = page.getByLabel('deeds', { exact: true });
    await deeds.fill('4');
    await deeds.press('Enter');
    await ledger.getByText('Riddle-master is not earned yet.').waitFor();
    await deeds.fill('1');
    await deeds.press('Enter');
    await ledger.getByText('You take the title Dragonbane.').waitFor();
    await session.waitFor((s) => s.upstream.includes('4\0/title 3\0'), 5000, 'the title');
    await deeds.press('Escape');
    await page.locator('.orig-story').waitFor();
    assert.deepEqual(scriptErrors(client), []);
  } finally {
    realm.stop();
    await page.context().close();
  }
});

test('a typed encounter whose window ends while its prompt is open hands the prompt to the screen', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'original' }, stillClock: true });
  session.writeLine('MORVENDEL_ENCOUNTER:ent:60:oak ash');
  session.sendPacket(22, 'Speak the saying.');
  const ent = page.getByRole('dialog', { name: "The Ent's Question" });
  await ent.waitFor();
  assert.equal(await page.locator('.orig-inline').count(), 0, 'the ent answers it while its window lasts');
  assert.equal(await page.locator('.orig-prompt').count(), 1);

  // 60 s and the 15 s of grace: the prompt moves into the screen at once, nothing else happening.
  await page.clock.runFor(75_000);
  assert.equal(await ent.count(), 1);
  await page.clock.runFor(10);
  const field = page.locator('.orig-inline').getByLabel('Speak the saying.');
  await field.waitFor();
  await ent.waitFor({ state: 'detached' });
  // A later change of the store leaves it there.
  session.writeLine('The ent waits, creaking.');
  await page.locator('.orig-story').getByText('The ent waits, creaking.').waitFor();
  assert.equal(await field.count(), 1);
  assert.equal(await page.getByRole('dialog').count(), 0);
  await field.fill('oak ash');
  await field.press('Enter');
  await session.waitFor((s) => answersAfterHandshake(s).at(-1) === 'oak ash', 5000, 'the answer');
  await page.getByText('-- waiting --').waitFor();
  await closeCleanly(client);
});

test('a mention is marked seen by the screen\'s chat as soon as the page is seen', async () => {
  const { client, session, page } = await playing(scene, {
    settings: { uiStyle: 'original' },
    prepare: (page) =>
      page.addInitScript(`Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => (window.__hidden ? 'hidden' : 'visible') });`),
  });
  const unread = async (): Promise<number> => ((await client.state()).chat as unknown as { mentionsUnread: number }).mentionsUnread;
  const setHidden = (hidden: boolean) =>
    page.evaluate((value) => {
      (window as { __hidden?: boolean }).__hidden = value;
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  session.sendPacket(31);
  await setHidden(true);
  session.writeLine('MORVENDEL_MENTION:Alan:1:hi @Thalion');
  chatLine(session, '(3) - Alan: hi @Thalion, come here');
  await page.locator('.orig-chat').getByText('come here', { exact: false }).waitFor();
  assert.equal(await unread(), 1, 'counted while the page is hidden');
  await setHidden(false);
  await client.waitForState((state) => (state.chat as unknown as { mentionsUnread: number }).mentionsUnread === 0, 'the mention seen');
  await closeCleanly(client);
});
