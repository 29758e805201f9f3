// Ravens and deeds against the fake realm, which answers their chat commands with its tag
// lines: the ledger of deeds and its titles, and the ravens' inbox, Sent list and form.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { answerChat, ledgerAnswers, sampleLedgerBook, type LedgerBook } from '../realm/ledgers.ts';
import type { Playing } from './harness.ts';
import { sceneForTests } from './harness.ts';
import { closeCleanly, playing, scriptErrors, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

interface PlayingWithLedgers extends Playing {
  readonly book: LedgerBook;
  readonly commands: string[];
}

const opened: (() => void)[] = [];

/** A client in the realm whose chat commands the realm answers from a sample book. */
async function playingWithLedgers(stillClock = false): Promise<PlayingWithLedgers> {
  const inRealm = await playing(scene, { stillClock });
  const book = sampleLedgerBook();
  const answering = answerChat(inRealm.session, ledgerAnswers(book));
  opened.push(answering.stop);
  await inRealm.client.waitForState((s) => s.chat.active, 'the character in the realm');
  return { ...inRealm, book, commands: answering.commands };
}

after(() => {
  for (const stop of opened) stop();
});

async function waitForCommands(playingNow: PlayingWithLedgers, count: number): Promise<string[]> {
  await playingNow.session.waitFor(() => playingNow.commands.length >= count, 5000, `${count} chat commands`);
  return playingNow.commands;
}

test('the ledger of deeds opens from the medal, and an earned deed is worn as the title', async () => {
  const now = await playingWithLedgers();
  const { page, client } = now;
  await page.getByRole('button', { name: 'Deeds and titles' }).click();
  const dialog = page.getByRole('dialog', { name: '🏅 Deeds & titles' });
  await dialog.getByText('Dragonbane').waitFor();
  assert.deepEqual(await waitForCommands(now, 1), ['/deedcards']);
  assert.ok(await dialog.getByText('40 / 100 for tier 3').isVisible());
  assert.ok(await dialog.getByText('Complete (tier 5)').isVisible());
  assert.ok(await dialog.getByText('+5% experience').isVisible());
  const cards = dialog.locator('.deed-card');
  // The worn deed says so; an unearned one offers nothing to wear.
  assert.equal(await cards.filter({ hasText: 'Old Friend' }).getByText('Wearing').count(), 1);
  assert.equal(await cards.filter({ hasText: 'Riddle-master' }).getByRole('button').count(), 0);
  await shot(page, 'ledger-deeds');

  await cards.filter({ hasText: 'Dragonbane' }).getByRole('button', { name: 'Use as title' }).click();
  assert.deepEqual(await waitForCommands(now, 3), ['/deedcards', '/title 3', '/deedcards']);
  await dialog.getByRole('button', { name: 'Remove' }).click();
  assert.deepEqual((await waitForCommands(now, 5)).slice(3), ['/title none', '/deedcards']);
  await dialog.getByRole('button', { name: 'Close' }).click();
  await dialog.waitFor({ state: 'detached' });
  assert.equal(((await client.state()).deeds as { open: boolean }).open, false);
  await closeCleanly(client);
});

test('a silent ledger says so after 8 seconds, and a late answer still fills it', async () => {
  const now = await playingWithLedgers(true);
  const { page, session, client } = now;
  const deeds = now.book.deeds ?? [];
  now.book.deeds = null;
  await page.getByRole('button', { name: 'Deeds and titles' }).click();
  const dialog = page.getByRole('dialog', { name: '🏅 Deeds & titles' });
  await dialog.getByText('Opening the ledger of deeds…').waitFor();
  await waitForCommands(now, 1);
  await page.clock.runFor(7_900);
  assert.ok(await dialog.getByText('Opening the ledger of deeds…').isVisible());
  await page.clock.runFor(100);
  await dialog.getByText('The ledger of deeds did not answer. Close this and try again in a moment.').waitFor();
  for (const line of deeds) session.writeLine(line);
  await dialog.getByText('Dragonbane').waitFor();
  assert.equal(await dialog.getByText('The ledger of deeds did not answer.', { exact: false }).count(), 0);
  await closeCleanly(client);
});

test('ravens: the unread badge, the inbox, the Sent list loading until its end, and removing', async () => {
  const now = await playingWithLedgers();
  const { page, session, client } = now;
  const sent = now.book.sent ?? [];
  now.book.sent = null;
  session.writeLine('MORVENDEL_RAVEN_CAPS:delete sent');
  session.writeLine('MORVENDEL_RAVENS:10');
  const envelope = page.getByRole('button', { name: 'Ravens: 10 unread' });
  await envelope.getByText('9+').waitFor();
  await shot(page.locator('.modern-corner'), 'ledger-ravens-badge');
  await envelope.click();
  const dialog = page.getByRole('dialog', { name: '✉️ Ravens' });
  await dialog.getByText('Your loan is due').waitFor();
  assert.deepEqual(await waitForCommands(now, 1), ['/ravens']);
  // The inbox loaded counts as read: the badge goes.
  await client.waitForState((s) => (s.ravens as { unread: number }).unread === 0, 'no unread ravens');
  assert.equal(await page.locator('.ravens-btn').getByText('9+').count(), 0);
  const cards = dialog.locator('.raven-card');
  // A sender with blanks is the world, not a character: no Reply.
  assert.equal(await cards.filter({ hasText: 'The Bank of Minas' }).getByRole('button', { name: 'Reply' }).count(), 0);
  assert.equal(await cards.filter({ hasText: 'Ann' }).getByRole('button', { name: 'Reply' }).count(), 1);
  assert.ok(await cards.filter({ hasText: 'The Bank of Minas' }).getByText('· new').isVisible());
  await shot(page, 'ledger-ravens-inbox');

  await dialog.getByRole('tab', { name: 'Sent' }).click();
  await dialog.getByText('Looking through the ravens you sent…').waitFor();
  assert.deepEqual((await waitForCommands(now, 2)).slice(1), ['/ravens sent']);
  for (const line of sent) session.writeLine(line);
  await page.waitForTimeout(200);
  assert.ok(await dialog.getByText('Looking through the ravens you sent…').isVisible(), 'still loading before the end line');
  session.writeLine('MORVENDEL_RAVEN_SENT_END');
  await dialog.getByText('see you: at noon').waitFor();
  assert.ok(await cards.filter({ hasText: 'see you: at noon' }).getByText('✓ Read').isVisible());
  assert.ok(await cards.filter({ hasText: 'Are you coming?' }).getByText('Not read yet').isVisible());
  await shot(page, 'ledger-ravens-sent');
  await cards.filter({ hasText: 'Are you coming?' }).getByRole('button', { name: 'Remove' }).click();
  assert.equal(await cards.filter({ hasText: 'Are you coming?' }).count(), 0, 'gone at once');
  assert.deepEqual((await waitForCommands(now, 3)).slice(2), ['/ravens sent delete-id 11']);

  await dialog.getByRole('tab', { name: 'Inbox' }).click();
  await cards.filter({ hasText: 'Meet me at' }).getByRole('button', { name: 'Put away' }).click();
  assert.deepEqual((await waitForCommands(now, 5)).slice(3), ['/ravens', '/ravens delete-id 4']);
  await closeCleanly(client);
});

test('a raven goes only to the one character named, only when it can go, and a draft outlives a resume', async () => {
  const now = await playingWithLedgers(true);
  const { page, session, client } = now;
  await page.getByRole('button', { name: 'Ravens', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: '✉️ Ravens' });
  await dialog.getByRole('button', { name: 'New raven' }).click();
  const to = dialog.getByPlaceholder('To (character name)');
  const text = dialog.getByPlaceholder('Your message...');
  await to.fill('  Ann Smith ');
  await text.fill(' hi\nthere ');
  await dialog.getByRole('button', { name: 'Send raven' }).click();
  await dialog.getByRole('alert').getByText('A raven flies to one character', { exact: false }).waitFor();
  assert.equal(await text.inputValue(), ' hi\nthere ', 'the draft is kept');
  // The dialog's opening animation runs on the page's clock.
  await page.clock.runFor(500);
  await shot(page, 'ledger-ravens-refused');

  // With the relay away, nothing is sent and the player is told so.
  session.drop();
  await page.locator('#morvendel-reconnecting').waitFor();
  await to.fill('Ann');
  await dialog.getByRole('button', { name: 'Send raven' }).click();
  await dialog.getByRole('alert').getByText('Your raven was not sent', { exact: false }).waitFor();
  assert.equal(await text.inputValue(), ' hi\nthere ');
  await page.clock.runFor(5_000);
  await page.locator('#morvendel-reconnecting').waitFor({ state: 'detached' });
  // Chat leaving and coming back, as a resume does it, keeps the half-written raven.
  session.sendPacket(32);
  await dialog.getByText('Enter the realm with a character to read and send ravens.').waitFor();
  session.sendPacket(31);
  await text.waitFor();
  assert.equal(await text.inputValue(), ' hi\nthere ');
  assert.equal(await to.inputValue(), 'Ann');
  await dialog.getByRole('button', { name: 'Send raven' }).click();
  await dialog.getByText('Your raven takes wing…').waitFor();
  assert.ok(now.commands.includes('/raven Ann hi there'));
  assert.equal(now.commands.filter((command) => command.startsWith('/raven ')).length, 1, 'one raven, to Ann');
  assert.deepEqual(scriptErrors(client).filter((error) => !error.includes('WebSocket')), []);
  await page.context().close();
});
