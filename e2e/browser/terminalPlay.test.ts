// Playing in the Terminal style: the status block and goal line, the story, answers by
// command and by key (digit row only, the compass keys only while it is on), the chat with
// its prompt, the who list with examine, the colour, the ravens and ledger panels and the map.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { answerChat, ledgerAnswers, sampleLedgerBook } from '../realm/ledgers.ts';
import { addPlayer, chatActivate, chatLine, chatSent, examined } from '../realm/social.ts';
import { sendLocation, sendRealmClock, sendRealmGoal } from '../realm/world.ts';
import { sceneForTests } from './harness.ts';
import { answersAfterHandshake, closeCleanly, lockPasses, playing, scriptErrors, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';
import type { Page } from 'playwright-core';

const scene = sceneForTests(startModernScene);

test('the Terminal screen plays: status, goal, story, answers by key, chat and who', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'terminal' } });
  sendRealmClock(session, { time: '14:05', season: 'Spring (the Thaw)' });
  sendRealmGoal(session, { progress: 450, target: 1000, ends: Math.floor(Date.now() / 1000) + 90_000, top: [['Ann', 12]] });
  session.writeLine('You stand at the edge of the Old Forest.');
  const screen = page.locator('.term-screen');
  await screen.getByText('You stand at the edge of the Old Forest.').waitFor();
  const bar = page.locator('.term-inverse');
  await bar.getByText('Thalion  Level 42').waitFor();
  await bar.getByText('14:05  Spring').waitFor();
  await page.locator('.term-status').getByText('Energy:70/100  Strength:30/40  Speed:22/25  Mana:5/20').waitFor();
  const goal = page.getByText(/^Realm goal \[/);
  assert.match((await goal.textContent())!, /^Realm goal \[#{14}\.{16}\] 450\/1,000  1d 1h left$|^Realm goal \[#{14}\.{16}\] 450\/1,000  .+ left$/);
  assert.equal(await goal.getAttribute('title'), 'Ann 12');
  assert.equal(await page.locator('.modern-story').count(), 0, 'no Modern tree in its place');

  // Answers: the labelled commands; 2 (empty) and the number pad's 3 send nothing.
  session.sendPacket(20, 'Fight', '', 'Run', '', '', '', '', '');
  await page.getByRole('button', { name: '1:Fight' }).waitFor();
  assert.deepEqual(await page.locator('.term-choices .term-cmd').allTextContents(), ['1:Fight', '3:Run']);
  await page.keyboard.press('2');
  await page.keyboard.press('Numpad3');
  await page.keyboard.press('k');
  await page.waitForTimeout(300);
  assert.deepEqual(answersAfterHandshake(session), []);
  await page.keyboard.press('Digit3');
  await session.waitFor((s) => answersAfterHandshake(s).length === 1, 5000, 'the digit');
  assert.deepEqual(answersAfterHandshake(session), ['2']);
  await page.getByText('(waiting)').waitFor();
  await lockPasses(client);
  session.sendPacket(21, 'Look', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: '↑' }).waitFor();
  await page.keyboard.press('k');
  await session.waitFor((s) => answersAfterHandshake(s).length === 2, 5000, 'the compass key');
  assert.equal(answersAfterHandshake(session)[1], '9');

  // Chat and the who list.
  addPlayer(session, 'Ann', 'W -3');
  addPlayer(session, 'Thalion', 'F -3');
  chatActivate(session);
  chatLine(session, '(3) - Ann: well met');
  chatLine(session, 'Stranger: who goes there');
  await page.locator('.term-chat').getByText('well met').waitFor();
  const lines = await page.locator('.term-chat-lines .term-text').allTextContents();
  assert.deepEqual(lines, ['[3] Ann: well met', 'Stranger: who goes there']);
  assert.equal(await page.locator('.term-chat-lines .term-text').nth(1).locator('.term-bright').count(), 0);
  await page.keyboard.press('Enter');
  await page.keyboard.type('hail');
  await page.keyboard.press('Enter');
  await session.waitFor((s) => chatSent(s).includes('hail'), 5000, 'the chat line');
  await page.getByText('-- who (2) --').waitFor();
  await page.locator('.term-who').getByRole('button', { name: 'Ann', exact: true }).click();
  await session.waitFor((s) => examined(s).includes('Ann'), 5000, 'the examine request');
  await shot(page, 'morvendel-terminal-green');

  // The colour switches and is kept.
  await page.getByRole('button', { name: '[amber]' }).click();
  await page.locator('.terminal-game.term-amber').waitFor();
  assert.equal(await page.evaluate(() => localStorage.getItem('morvendel.terminal.color')), 'amber');
  await closeCleanly(client);
});

test('r and d open the text panels; [map] opens the realm map; the small screen', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'terminal' } });
  chatActivate(session);
  session.writeLine('MORVENDEL_RAVEN_CAPS:delete sent');
  const realm = answerChat(session, ledgerAnswers(sampleLedgerBook()));
  try {
    await page.locator('.term-screen').waitFor();
    await page.keyboard.press('r');
    const letters = page.locator('.term-letters');
    await letters.getByText('Meet me at the Prancing Pony.').waitFor();
    assert.equal(await page.locator('.term-screen').count(), 0);
    const field = page.getByLabel('ravens', { exact: true });
    await field.fill('12');
    await field.press('Enter');
    await letters.getByText('No raven 12 here.').waitFor();
    await field.fill('s');
    await field.press('Enter');
    await letters.getByText('see you: at noon', { exact: false }).waitFor();
    await shot(page, 'morvendel-terminal-ravens');
    await field.press('Escape');
    await letters.waitFor({ state: 'detached' });

    await page.keyboard.press('d');
    await page.locator('.term-deeds').getByText('Dragonbane', { exact: false }).waitFor();
    await page.getByLabel('deeds', { exact: true }).press('Escape');
    await page.locator('.term-screen').waitFor();

    await page.getByRole('button', { name: '[map]' }).click();
    await page.getByRole('dialog').waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    await page.setViewportSize({ width: 420, height: 560 });
    await shot(page, 'morvendel-terminal-small');
    assert.deepEqual(scriptErrors(client), []);
  } finally {
    realm.stop();
    await page.context().close();
  }
});

/**
 * Where each field of the status block is drawn: the lines its glyphs take and how far right
 * they reach. A field is found in the text as written, whatever elements hold it.
 */
function statusFieldBoxes(page: Page, fields: readonly string[]): Promise<{ field: string; lines: number; right: number }[]> {
  // No named functions inside: the test runner's compiler would wrap them in a helper the page lacks.
  return page.evaluate((wanted) => {
    const status = document.querySelector('.term-status')!;
    const nodes: Text[] = [];
    const walker = document.createTreeWalker(status, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) nodes.push(node as Text);
    const whole = nodes.map((node) => node.data).join('');
    return wanted.map((field) => {
      const start = whole.indexOf(field);
      if (start < 0) return { field, lines: 0, right: 0 };
      const range = document.createRange();
      // The text node and offset of the field's first character and of the one after its last.
      for (const [index, edge] of [[start, 'start'], [start + field.length, 'end']] as const) {
        let rest = index;
        for (const node of nodes) {
          if (rest <= node.data.length) {
            if (edge === 'start') range.setStart(node, rest);
            else range.setEnd(node, rest);
            break;
          }
          rest -= node.data.length;
        }
      }
      const rects = Array.from(range.getClientRects()).filter((rect) => rect.width >= 2);
      return { field, lines: new Set(rects.map((rect) => Math.round(rect.top))).size, right: Math.max(...rects.map((rect) => rect.right)) };
    });
  }, fields);
}

test('at the smallest window every status field stays whole and in sight; the place shows its accents', async () => {
  const { client, session, page } = await playing(scene, {
    settings: { uiStyle: 'terminal' },
    context: { viewport: { width: 420, height: 560 } },
  });
  sendRealmClock(session, { time: '14:05', season: 'Early Winter' });
  sendLocation(session, 12, -40, 'The Sea of Rhun');
  session.sendPacket(42, '70', '100', '5');
  const status = page.locator('.term-status');
  await status.getByText('The Sea of Rhûn (12, -40)', { exact: false }).waitFor();
  assert.ok(!(await status.textContent())!.includes('Rhun'), 'the place is shown as players know it');
  const fields = [
    'Energy:70/100(+5)', 'Strength:30/40', 'Speed:22/25', 'Mana:5/20',
    'Gold:12345', 'Gems:17', 'Shield:0', 'Sword:0', 'Quicksilver:0', 'Amulets:0', 'Charms:0',
    'Experience:250000', 'Relics: --K----', '(12, -40)',
  ];
  const width = await page.evaluate(() => document.documentElement.clientWidth);
  for (const box of await statusFieldBoxes(page, fields)) {
    assert.equal(box.lines, 1, `${box.field} on one line`);
    assert.ok(box.right <= width, `${box.field} ends at ${box.right}, inside the window of ${width}`);
  }
  await shot(page, 'morvendel-terminal-status-small');
  await closeCleanly(client);
});

test('the ravens header of a realm that keeps no sent ravens ends with one blank before "--"', async () => {
  const { client, page } = await playing(scene, { settings: { uiStyle: 'terminal' } });
  await page.locator('.term-screen').waitFor();
  await page.keyboard.press('r');
  const header = page.locator('.term-letters .term-rule').first();
  await header.waitFor();
  assert.equal(await header.textContent(), '-- ravens: <inbox> --');
  await closeCleanly(client);
});
