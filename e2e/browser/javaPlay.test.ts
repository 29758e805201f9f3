// Playing in the Java style: the status strip, the story, the grey answer buttons and their
// keys, the style's own prompt windows (the game's keys off while one is open), the error and
// scoreboard windows, chat, the users list with examine, and the map; the window at its
// smallest and a roomy size with a busy scene, with screenshots (their folder named in the
// test's output).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Page } from 'playwright-core';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { answerChat, ledgerAnswers, sampleLedgerBook } from '../realm/ledgers.ts';
import { addPlayer, chatActivate, chatLine, chatSent, examined, scoreboardPage } from '../realm/social.ts';
import { sendRealmClock, sendRealmGoal } from '../realm/world.ts';
import { sceneForTests, until } from './harness.ts';
import { answersAfterHandshake, closeCleanly, lockPasses, playing, startModernScene } from './modernScene.ts';
import { shot, shotsFolder } from './shots.ts';

const scene = sceneForTests(startModernScene);

const small = { width: 420, height: 560 };
const roomy = { width: 1320, height: 860 };

/** Players, chat with a mention and a link, the realm clock and goal, story lines, eight answers and the compass. */
async function busyScene(session: RealmSession, page: Page): Promise<void> {
  const players: [string, string][] = [
    ['Ann', 'Wizard -3'],
    ['Bob', 'Fighter N -12'],
    ['Celebrimbor', 'Elf K -1'],
    ['Dwalin', 'Dwarf'],
  ];
  for (const [name, info] of players) addPlayer(session, name, info);
  chatActivate(session);
  chatLine(session, '(3) - Ann: well met, @Thalion');
  chatLine(session, 'Bob: the road is drawn at https://example.org/maps/old-forest');
  sendRealmClock(session, { time: '7:05', season: 'Early Winter' });
  sendRealmGoal(session, { progress: 120, target: 500, ends: Math.floor(Date.now() / 1000) + 2 * 86400 });
  for (let line = 1; line <= 12; line += 1) session.writeLine(`Story line ${line}: the trees lean close over the **old** road.`);
  session.sendPacket(21, 'Attack', 'Move To', 'Look around', 'Rest', 'Flee', 'Talk to the stranger', 'Trade', 'Pray');
  await page.getByRole('button', { name: 'Pray' }).waitFor();
  await page.getByRole('option', { name: 'Dwarf - ? - Dwalin' }).waitFor();
  await page.getByText('Story line 12', { exact: false }).waitFor();
}

/** The box of an element, in the page's coordinates. */
const boxOf = (page: Page, selector: string) =>
  page.locator(selector).evaluate((element) => {
    const { left, top, right, bottom } = element.getBoundingClientRect();
    return { left, top, right, bottom };
  });

test('the Java window plays: status, story, buttons, its own prompt windows', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'java' } });
  session.writeLine('The **old** road winds on.');
  await page.locator('.morj-msgs').getByText('The old road winds on.').waitFor();
  await page.locator('.morj-title .t1').getByText('Thalion is in The Old Forest').waitFor();
  assert.equal(await page.locator('.morj-title .t2').textContent(), '( 120 , -45 )');
  assert.equal(await page.locator('.modern-story').count(), 0, 'no Modern tree in its place');
  const energyFill = await page.locator('.morj-stat').first().locator('.fill').evaluate((fill) => getComputedStyle(fill).backgroundColor);
  assert.equal(energyFill, 'rgb(255, 255, 0)', 'an energy bar 70 % full is yellow');

  session.sendPacket(20, 'Fight', 'A long way round', '', '', '', '', '', '');
  const fight = page.getByRole('button', { name: 'Fight' });
  await fight.waitFor();
  assert.equal(await page.locator('.morj-btn.long').count(), 1, 'a 16-character label is drawn smaller');
  await page.keyboard.press('2');
  await session.waitFor((s) => answersAfterHandshake(s).length === 1, 5000, 'the key');
  assert.deepEqual(answersAfterHandshake(session), ['1']);
  await lockPasses(client);

  // A text prompt in the style's window: neither the game's keys nor the answer buttons send
  // anything while it waits, so a number never goes out as the prompt's answer.
  session.sendPacket(20, 'Fight', '', '', '', '', '', '', '');
  session.sendPacket(22, 'Your battle cry?');
  const window = page.getByRole('dialog', { name: 'Dialog' });
  await window.getByText('Your battle cry?').waitFor();
  await page.locator('body').press('1');
  assert.ok(await fight.isDisabled(), 'the answer buttons are inert while the prompt waits');
  await fight.click({ force: true });
  await page.waitForTimeout(300);
  assert.equal(answersAfterHandshake(session).length, 1, 'neither a digit nor a click answered while the window is open');
  await window.getByLabel('Your battle cry?').fill('For the Shire!');
  await window.getByLabel('Your battle cry?').press('Enter');
  await session.waitFor((s) => answersAfterHandshake(s).at(-1) === 'For the Shire!', 5000, 'the prompt');
  await window.waitFor({ state: 'detached' });

  // The account question remembers the name in lower case, once.
  session.sendPacket(22, 'What is the name of your account?');
  await window.getByLabel('What is the name of your account?').fill('Bob');
  await window.getByRole('button', { name: 'OK' }).click();
  await session.waitFor((s) => answersAfterHandshake(s).at(-1) === 'Bob', 5000, 'the account');
  const stored = await page.evaluate(() => localStorage.getItem('morvendel.desktop.accounts'));
  assert.deepEqual(JSON.parse(stored ?? 'null'), [{ name: 'bob' }]);

  // Coordinates, then a cancel.
  session.sendPacket(23, 'Where to?');
  await window.getByRole('textbox').first().fill('12');
  await window.getByRole('textbox').nth(1).fill('-34');
  await window.getByRole('textbox').nth(1).press('Enter');
  await session.waitFor((s) => answersAfterHandshake(s).slice(-2).join(',') === '12,-34', 5000, 'the coordinates');
  session.sendPacket(24, 'Whom?');
  await window.getByRole('button', { name: 'Cancel' }).click();
  await session.waitFor((s) => s.upstream.at(-1) === '2\0', 5000, 'the cancel');
  await shot(page, 'morvendel-java');
  await closeCleanly(client);
});

test('the error and scoreboard windows, chat, users and the map', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'java' } });
  const marker = await page.evaluate(() => ((window as unknown as { marker: number }).marker = 42));
  session.sendPacket(8, 'Something went wrong.');
  const errorWindow = page.getByRole('dialog', { name: 'Dialog' });
  await errorWindow.getByText('Something went wrong.').waitFor();
  await errorWindow.getByRole('button', { name: 'OK' }).click();
  await errorWindow.waitFor({ state: 'detached' });
  assert.equal(await page.evaluate(() => (window as unknown as { marker?: number }).marker), marker, 'the page was not reloaded');

  scoreboardPage(session, '0', ['1. Ann 100', '2. Bob 90', 'No entry.']);
  const scores = page.getByRole('dialog', { name: 'Scoreboard' });
  await scores.getByText('1. Ann 100', { exact: false }).waitFor();
  assert.equal(await scores.getByText('No entry.').count(), 0);
  assert.ok(await scores.getByRole('button', { name: 'Next' }).isDisabled());
  assert.ok(await scores.getByRole('button', { name: 'Prev' }).isDisabled());
  await scores.getByRole('button', { name: 'OK' }).click();
  await scores.waitFor({ state: 'detached' });

  addPlayer(session, 'Ann', 'Wizard -3');
  chatActivate(session);
  chatLine(session, '(3) - Ann: well met, @Thalion');
  const line = page.locator('.morj-chat .morj-ta').getByText('(3) - Ann: well met, @Thalion');
  await line.waitFor();
  assert.equal(await line.getAttribute('class'), 'morj-mention');
  await page.getByLabel('Chat').fill('hail');
  await page.getByRole('button', { name: 'Send' }).click();
  await session.waitFor((s) => chatSent(s).includes('hail'), 5000, 'the chat line');
  await page.getByRole('option', { name: 'Wizard - 3 - Ann' }).dblclick();
  await session.waitFor((s) => examined(s).includes('Ann'), 5000, 'the examine');
  await page.getByRole('button', { name: 'Map', exact: true }).click();
  await page.locator('[role="dialog"]').first().waitFor();
  await page.keyboard.press('Escape');
  await page.setViewportSize({ width: 420, height: 560 });
  await shot(page, 'morvendel-java-small');
  await closeCleanly(client);
});

test('at the smallest window every bar shows its value and the users list shows its players', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'java' }, context: { viewport: small } });
  await busyScene(session, page);

  // The scene's figures, then a seasoned character's, whose long numbers leave the bars less room.
  const figures: { packets: [number, ...string[]][]; values: string[] }[] = [
    { packets: [], values: ['70', '30', '22'] },
    {
      packets: [
        [42, '12345', '20000', '3000'],
        [43, '9876', '10000'],
        [44, '1234', '2000'],
        [45, '1234567'],
        [46, '250000'],
        [47, '99999'],
      ],
      values: ['12345', '9876', '1234'],
    },
  ];
  for (const { packets, values } of figures) {
    for (const [packet, ...fields] of packets) session.sendPacket(packet, ...fields);
    await page.locator('.morj-stat .val').first().getByText(values[0]!, { exact: true }).waitFor();
    const bars = await page.locator('.morj-stat').evaluateAll((stats) =>
      stats.map((stat) => {
        const bar = stat.querySelector<HTMLElement>('.morj-bar')!;
        const value = stat.querySelector<HTMLElement>('.val')!;
        const number = stat.querySelector<HTMLElement>('.morj-num')!;
        const text = document.createRange();
        text.selectNodeContents(value);
        return {
          label: stat.querySelector('.lbl')?.textContent,
          value: value.textContent,
          bar: bar.clientWidth,
          text: text.getBoundingClientRect().width,
          numberCut: number.scrollWidth > number.clientWidth,
          numberRight: number.getBoundingClientRect().right,
        };
      }),
    );
    assert.deepEqual(
      bars.map(({ label, value }) => [label, value]),
      ['Energy', 'Strength', 'Speed'].map((label, at) => [label, values[at]]),
    );
    for (const bar of bars) {
      assert.ok(bar.text > 0 && bar.text + 8 <= bar.bar, `${bar.label} ${bar.value}: the value (${bar.text} px) fits its bar (${bar.bar} px inside)`);
      assert.ok(!bar.numberCut && bar.numberRight <= small.width, `${bar.label}: its number is whole and inside the window`);
    }
  }

  const list = await boxOf(page, '.morj-list');
  assert.ok(list.bottom - list.top <= 0.22 * small.height + 1, `the users list takes at most 22 % of the height (${list.bottom - list.top} px)`);
  const rows = await page.locator('.morj-list [role="option"]').evaluateAll((options) =>
    options.map((option) => {
      const { top, bottom } = option.getBoundingClientRect();
      return { top, bottom };
    }),
  );
  assert.equal(rows.length, 4);
  for (const row of rows) assert.ok(row.top >= list.top && row.bottom <= list.bottom, 'each of the four players shows in the list');

  const widths = await page.evaluate(() => ({ page: document.documentElement.scrollWidth, game: document.querySelector('.morj')!.scrollWidth }));
  assert.ok(widths.page <= small.width && widths.game <= small.width, `nothing runs past the window's width (${JSON.stringify(widths)})`);

  await shot(page, 'java-420');
  await page.locator('.morj').evaluate((game) => game.scrollTo(0, game.scrollHeight));
  await shot(page, 'java-420-end');
  console.log(`screenshots in ${shotsFolder}`);
  await closeCleanly(client);
});

test('a Java window stays inside the window when the window shrinks, and the keys come back when it closes', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'java' }, context: { viewport: roomy } });
  await busyScene(session, page);
  await shot(page, 'java-1320');

  session.sendPacket(22, 'Your battle cry?');
  const prompt = page.getByRole('dialog', { name: 'Dialog' });
  await prompt.getByText('Your battle cry?').waitFor();
  // Dragged towards the far corner first, where a smaller window would leave it outside.
  const bar = await boxOf(page, '.morj-win .tb');
  await page.mouse.move(bar.left + 20, bar.top + 8);
  await page.mouse.down();
  await page.mouse.move(roomy.width - 200, roomy.height - 60, { steps: 5 });
  await page.mouse.up();
  assert.ok((await boxOf(page, '.morj-win')).left > small.width, 'the window was dragged beyond where the small window ends');

  for (const size of [small, { width: 600, height: 420 }, small]) {
    await page.setViewportSize(size);
    await until(
      () => boxOf(page, '.morj-win'),
      (box) => box.left >= 0 && box.top >= 0 && box.right <= size.width && box.bottom <= size.height,
      `the prompt window inside ${size.width}x${size.height}`,
    );
  }
  await shot(page, 'java-420-prompt');

  await prompt.getByLabel('Your battle cry?').fill('For the Shire!');
  await prompt.getByRole('button', { name: 'OK' }).click();
  await session.waitFor((s) => answersAfterHandshake(s).at(-1) === 'For the Shire!', 5000, 'the prompt');
  await prompt.waitFor({ state: 'detached' });
  await lockPasses(client);
  session.sendPacket(21, 'Attack', 'Move To', 'Look around', 'Rest', 'Flee', 'Talk to the stranger', 'Trade', 'Pray');
  await page.locator('body').press('1');
  await session.waitFor((s) => answersAfterHandshake(s).at(-1) === '0', 5000, 'the first answer by its key once the window closed');
  await closeCleanly(client);
});

test('the ravens and the deeds open in their own look, not the Legacy style\'s', async () => {
  const { client, session, page } = await playing(scene, { settings: { uiStyle: 'java' }, context: { viewport: roomy } });
  const answering = answerChat(session, ledgerAnswers(sampleLedgerBook()));
  try {
    await busyScene(session, page);
    // Each dialog, what shows once it has loaded, and (for the ravens) the form with its fields.
    const looks: [string, string, string, string?][] = [
      ['Ravens', '✉️ Ravens', 'Meet me at the Prancing Pony.', 'New raven'],
      ['Deeds and titles', '🏅 Deeds & titles', 'Dragonbane'],
    ];
    for (const [button, title, content, opens] of looks) {
      await page.getByRole('button', { name: button, exact: true }).click();
      const dialog = page.getByRole('dialog', { name: title });
      await dialog.getByText(content).waitFor();
      if (opens) {
        await dialog.getByRole('button', { name: opens }).click();
        await dialog.getByPlaceholder('Your message...').fill('Well met at the ford.');
      }
      const look = await dialog.evaluate((box) => ({ background: getComputedStyle(box).backgroundColor, text: getComputedStyle(box).color }));
      // The palette's panel and parchment, where the Legacy style has green ink on pale yellow.
      assert.deepEqual(look, { background: 'rgb(36, 39, 54)', text: 'rgb(237, 224, 196)' }, title);
      // Photographed once it has faded fully in.
      await page.waitForFunction((box) => {
        for (let element: Element | null = box; element; element = element.parentElement) if (getComputedStyle(element).opacity !== '1') return false;
        return true;
      }, await dialog.elementHandle());
      await shot(page, `java-${button === 'Ravens' ? 'ravens' : 'deeds'}-1320`);
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
    }
  } finally {
    answering.stop();
  }
  await closeCleanly(client);
});
