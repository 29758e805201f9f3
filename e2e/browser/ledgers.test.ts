// Ravens and deeds against the fake realm, which answers their chat commands with its tag
// lines: the ledger of deeds and its titles, and the ravens' inbox, Sent list and form.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import type { Page } from 'playwright-core';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { answerChat, ledgerAnswers, sampleLedgerBook, type LedgerBook } from '../realm/ledgers.ts';
import type { ClientPage } from './harness.ts';
import { enterRealm, scriptErrors, startModernScene } from './modernScene.ts';
import type { ModernScene } from './modernScene.ts';

let scene: ModernScene;
before(async () => {
  scene = await startModernScene();
});
after(async () => {
  await scene?.close();
});

interface Playing {
  readonly client: ClientPage;
  readonly session: RealmSession;
  readonly page: Page;
  readonly book: LedgerBook;
  readonly commands: string[];
}

const opened: (() => void)[] = [];

async function playing(fakeClock = false): Promise<Playing> {
  const client = await scene.openClient({}, fakeClock ? (page) => page.clock.install() : undefined);
  const session = await scene.realm.nextSession();
  if (fakeClock) {
    await client.page.clock.pauseAt(Date.now() + 1000);
    await client.page.clock.runFor(1000);
  }
  await session.handshake();
  enterRealm(session);
  const book = sampleLedgerBook();
  const answering = answerChat(session, ledgerAnswers(book));
  opened.push(answering.stop);
  await client.waitForState((s) => s.chat.active, 'the character in the realm');
  return { client, session, page: client.page, book, commands: answering.commands };
}

after(() => {
  for (const stop of opened) stop();
});

const shot = (page: Page, name: string) => page.screenshot({ path: `/tmp/i17-${name}.png` });

async function waitForCommands(playingNow: Playing, count: number): Promise<string[]> {
  await playingNow.session.waitFor(() => playingNow.commands.length >= count, 5000, `${count} chat commands`);
  return playingNow.commands;
}

test('the ledger of deeds opens from the medal, and an earned deed is worn as the title', async () => {
  const now = await playing();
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
  await shot(page, 'deeds');

  await cards.filter({ hasText: 'Dragonbane' }).getByRole('button', { name: 'Use as title' }).click();
  assert.deepEqual(await waitForCommands(now, 3), ['/deedcards', '/title 3', '/deedcards']);
  await dialog.getByRole('button', { name: 'Remove' }).click();
  assert.deepEqual((await waitForCommands(now, 5)).slice(3), ['/title none', '/deedcards']);
  await dialog.getByRole('button', { name: 'Close' }).click();
  await dialog.waitFor({ state: 'detached' });
  assert.equal(((await client.state()).deeds as { open: boolean }).open, false);
  assert.deepEqual(scriptErrors(client), []);
  await page.context().close();
});

test('a silent ledger says so after 8 seconds, and a late answer still fills it', async () => {
  const now = await playing(true);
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
  assert.deepEqual(scriptErrors(client), []);
  await page.context().close();
});
