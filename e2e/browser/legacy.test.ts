// The Legacy style played against the fake realm: story, answer buttons by click and key with
// their flash and throttle, the keypad compass, the stat bars' colours, the player list and
// chat, clock lines in the story, and screenshots.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { BrowserContextOptions, Page } from 'playwright-core';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { answerChat, ledgerAnswers, sampleLedgerBook } from '../realm/ledgers.ts';
import { enterRealm, sendRealmClock } from '../realm/world.ts';
import { handshaken, sceneForTests } from './harness.ts';
import type { Playing } from './harness.ts';
import { answersAfterHandshake, closeCleanly, scriptErrors, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

/** A client in the Legacy style past its handshake, its character not yet in the realm. */
async function playingLegacy(options: BrowserContextOptions = {}): Promise<Playing> {
  const atStart = await handshaken(scene, { context: options, settings: { uiStyle: 'legacy', equipmentIcons: 'classic' } });
  await atStart.page.locator('.ui-legacy .app-layout').waitFor();
  return atStart;
}

/** A keypad digit with Num Lock on (key code 96 + digit), which the page's keyboard does not send. */
async function keypad(page: Page, digit: number): Promise<void> {
  const cdp = await page.context().newCDPSession(page);
  const key = { windowsVirtualKeyCode: 96 + digit, code: `Numpad${digit}`, key: String(digit), location: 3 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  await cdp.detach();
}

test('the Legacy style plays: story, buttons by click and key, the keypad compass', async () => {
  const { client, session, page } = await playingLegacy();
  await page.getByText('Welcome to Morvendel!').waitFor();
  enterRealm(session);
  session.writeLine('You stand at the edge of the Old Forest.');
  await page.getByText('You stand at the edge of the Old Forest.').waitFor();
  await page.getByText('Thalion is in The Old Forest').waitFor();
  assert.ok(await page.getByText('(120, -45)').isVisible());
  assert.equal(await page.locator('img[src="images/classic/equipment/crown.Yes.gif"]').count(), 1, 'a worn crown, classic set');

  session.sendPacket(20, 'Attack', 'Flee', '', '', '', '', '', 'Rest');
  await page.getByRole('button', { name: 'Attack' }).click();
  await session.waitFor((s) => answersAfterHandshake(s).length === 1, 5000, 'the click');
  assert.deepEqual(answersAfterHandshake(session), ['0']);

  // Key 1 on an empty label flashes and sends nothing.
  session.sendPacket(20, '', 'Flee', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'Flee' }).waitFor();
  await page.keyboard.press('1');
  await page.locator('.action-btn button.active').first().waitFor();
  await page.waitForTimeout(250);
  assert.equal(answersAfterHandshake(session).length, 1);
  assert.equal(await page.locator('.action-btn button.active').count(), 0, 'the flash ends');
  // Key 2 answers; a second key within 100 ms sends nothing (the labels were cleared).
  await page.keyboard.press('2');
  await page.keyboard.press('8');
  await page.waitForTimeout(300);
  assert.deepEqual(answersAfterHandshake(session), ['0', '1']);

  // The trailing press of a burst does not answer buttons that arrived after its first press.
  session.sendPacket(20, 'Look', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'Look' }).waitFor();
  await page.keyboard.press('Space');
  await page.keyboard.press('1');
  session.sendPacket(20, 'Pay the toll', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'Pay the toll' }).waitFor();
  await page.waitForTimeout(300);
  assert.deepEqual(answersAfterHandshake(session), ['0', '1', '0'], 'Space answered Look; the late 1 answered nothing');

  // The compass: off, a keypad key flashes and sends nothing; on, it answers its direction.
  await keypad(page, 8);
  await page.locator('.compass-9.active').waitFor();
  await page.waitForTimeout(200);
  assert.equal(answersAfterHandshake(session).length, 3);
  session.sendPacket(21, 'Look', '', '', '', '', '', '', '');
  await page.locator('.compass-9:enabled').waitFor();
  // With Num Lock off the keypad sends navigation keys, which do nothing here.
  await page.keyboard.press('Numpad8');
  await page.waitForTimeout(200);
  assert.equal(answersAfterHandshake(session).length, 3);
  await keypad(page, 7);
  await session.waitFor((s) => answersAfterHandshake(s).length === 4, 5000, 'the keypad');
  assert.equal(answersAfterHandshake(session)[3], '8');
  assert.equal((await client.state()).compass, false);
  session.sendPacket(21, 'Look', '', '', '', '', '', '', '');
  await page.getByRole('button', { name: 'SE', exact: true }).click();
  await session.waitFor((s) => answersAfterHandshake(s).length === 5, 5000, 'the click on SE');
  assert.equal(answersAfterHandshake(session)[4], '16');
  await closeCleanly(client);
});

test('stat bars, players, chat and clock lines', async () => {
  const { client, session, page } = await playingLegacy();
  enterRealm(session);
  await page.getByText('Thalion is in The Old Forest').waitFor();
  const energy = page.getByRole('progressbar', { name: 'Energy' });
  const look = async () =>
    energy.evaluate((bar) => {
      // The named progress bar is the filled part; its parent is the whole bar.
      const whole = bar.parentElement as HTMLElement;
      return { width: Math.round((bar.getBoundingClientRect().width / whole.getBoundingClientRect().width) * 100), colour: getComputedStyle(bar).backgroundColor };
    });
  for (const [value, colour] of [
    ['100', 'rgb(56, 161, 105)'],
    ['50', 'rgb(221, 107, 32)'],
    ['10', 'rgb(229, 62, 62)'],
  ] as const) {
    session.sendPacket(42, value, '100', '0');
    await page.waitForFunction((v) => document.querySelector('[aria-label="Energy"]')?.getAttribute('aria-valuenow') === v, value);
    await page.waitForTimeout(400);
    const bar = await look();
    assert.ok(Math.abs(bar.width - Number(value)) <= 2, `energy ${value}: width ${bar.width} %`);
    assert.equal(bar.colour, colour, `energy ${value}`);
  }

  session.sendPacket(5, 'Ann', 'FWK-3');
  session.sendPacket(5, 'Bob', 'M-7');
  const ann = page.locator('.player-list-container li', { hasText: 'Ann' });
  await ann.waitFor();
  assert.match(await ann.innerText(), /FWK-3- Ann/);
  assert.deepEqual(await ann.locator('i').evaluateAll((icons) => icons.map((icon) => icon.getAttribute('title'))), ['Wizard', 'King', 'Fighter']);
  await ann.click();
  await session.waitFor((s) => s.packets.some((p) => p.kind === 'examine' && p.value === 'Ann'), 5000, 'the examine request');

  session.sendPacket(31);
  session.sendPacket(30, 'Bob: well met');
  await page.getByText('well met').waitFor();
  const field = page.getByLabel('Chat message');
  await field.fill('hail Bob');
  await field.press('Enter');
  await session.waitFor((s) => s.packets.some((p) => p.kind === 'chat' && p.value.includes('hail Bob')), 5000, 'the chat line');

  // The Legacy style shows the realm clock's lines in the story.
  sendRealmClock(session, { time: '21:40', night: true, season: 'Deep Winter' });
  await page.getByText('Realm time: 21:40 (Night), Deep Winter.').waitFor();
  assert.equal(((await client.state()).realmClock as { minute?: number }).minute, 21 * 60 + 40);

  session.sendPacket(20, 'Attack', 'Move To', 'Look around', 'Rest', 'Flee', 'Talk', 'Trade', 'Pray');
  session.sendPacket(42, '35', '100', '2.5');
  await page.getByRole('button', { name: 'Pray' }).waitFor();
  await shot(page, 'legacy-1320');
  await closeCleanly(client);
});

/**
 * A busy evening in the realm: the character with all its treasure, four players, a dozen story
 * lines, eight answers with the compass, and chat, open for typing, with a mention, an address
 * and a long staff announcement.
 */
async function busyScene(session: RealmSession, page: Page): Promise<void> {
  enterRealm(session);
  session.sendPacket(59, '3');
  session.sendPacket(60, '12');
  session.sendPacket(61, '250');
  for (const [name, info] of [['Ann', 'FWK-3'], ['Bob', 'M-7'], ['Celeborn', 'EIL-2'], ['Dara', 'HT-5']] as const) session.sendPacket(5, name, info);
  for (let line = 1; line <= 12; line++) session.writeLine(`${line}. The path winds on between the barrow-downs and the eaves of the Old Forest.`);
  session.sendPacket(31);
  session.sendPacket(30, 'Ann: hail @Thalion, the map is at https://example.org/realm/map');
  session.sendPacket(30, '[Staff] Bob: The realm restarts at midnight for the new season; finish your quests and bank your gold before then.');
  session.sendPacket(30, 'Bob: well met');
  // The answers with the compass on.
  session.sendPacket(21, 'Attack', 'Move To', 'Look around', 'Rest', 'Flee', 'Talk', 'Trade', 'Pray');
  await page.getByRole('button', { name: 'Pray' }).waitFor();
  await page.locator('.compass-9:enabled').waitFor();
  await page.getByText('bank your gold').waitFor();
  await page.getByText('12. The path winds on').waitFor();
}

interface Box {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
}

/** Where the page's parts stand, read in one go (boxes as the window sees them, scrolled to the top). */
function readLayout(page: Page) {
  // No helper functions are declared inside: the test runner's compiler would name them with a
  // helper of its own that the page does not have.
  return page.evaluate(() => {
    window.scrollTo({ top: 0, behavior: 'instant' });
    const parts: Record<string, Box> = {};
    for (const [part, selector] of Object.entries({
      row: '.explore-container',
      story: '.explore',
      answers: '.actions-container',
      compass: '.compass-container',
      chat: '.chat-container',
      chatList: '.chat-messages',
      chatField: '.chat-container .chat-field',
      players: '.player-list-container',
    })) {
      const { left, top, right, bottom } = document.querySelector(selector)!.getBoundingClientRect();
      parts[part] = { left, top, right, bottom };
    }
    const controls: Record<string, Box[]> = {};
    for (const [what, selector] of Object.entries({
      answer: '.action-btn button',
      compass: '.compass-btn button',
      player: '.player-list-container > li',
      chatButton: '.chat-container .card-footer button',
      corner: '.legacy-icons > *',
    })) {
      controls[what] = Array.from(document.querySelectorAll(selector)).map((control) => {
        const { left, top, right, bottom } = control.getBoundingClientRect();
        return { left, top, right, bottom };
      });
    }
    const lines: Record<string, Box[]> = {};
    const staffRow = Array.from(document.querySelectorAll('.chat-row')).find((row) => row.textContent!.includes('Staff announcement'))!;
    for (const [what, element] of Object.entries({
      title: document.querySelector('.legacy-where b')!,
      announcement: staffRow.querySelector('.chat-message')!,
      story: document.querySelector('.explore-messages p')!,
    })) {
      const range = document.createRange();
      range.selectNodeContents(element);
      lines[what] = Array.from(range.getClientRects())
        .filter((rect) => rect.width > 0)
        .map(({ left, top, right, bottom }) => ({ left, top, right, bottom }));
    }
    const rowStyle = getComputedStyle(staffRow);
    const stats = document.querySelector('.stats-container')!;
    return {
      window: { width: window.innerWidth, height: window.innerHeight },
      page: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
      parts,
      controls,
      statsHidden: stats.scrollHeight - stats.clientHeight,
      storyLineHeight: lines.story![0]!.bottom - lines.story![0]!.top,
      title: lines.title!,
      announcement: {
        lines: lines.announcement!,
        rowLeft: staffRow.getBoundingClientRect().left + staffRow.clientLeft + parseFloat(rowStyle.paddingLeft),
      },
    };
  });
}

const inside = (inner: Box, outer: Box): boolean =>
  inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 && inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
const overlap = (a: Box, b: Box): boolean => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const high = (box: Box): number => box.bottom - box.top;
const wide = (box: Box): number => box.right - box.left;
const near = (value: number, expected: number): boolean => Math.abs(value - expected) <= 1;
/** The boxes grouped into rows by their tops, left to right. */
const rowsOf = (boxes: readonly Box[]): Box[][] =>
  [...new Set(boxes.map((box) => Math.round(box.top)))].map((top) => boxes.filter((box) => Math.round(box.top) === top).sort((a, b) => a.left - b.left));

type Layout = Awaited<ReturnType<typeof readLayout>>;

/**
 * Small screens (at most 760 wide, or at most 1024 wide and 500 high): one column that grows
 * with its parts, so the page scrolls; finger-sized controls whatever the pointer.
 */
function checkStacked({ window: view, page, parts, controls }: Layout): void {
  const { story, answers, chat, chatList, chatField, players, compass } = parts as Record<string, Box>;
  assert.ok(page.height > view.height, `the page grows with its parts and scrolls: ${page.height} in ${view.height}`);
  assert.ok(story!.bottom <= answers!.top && answers!.bottom <= chat!.top && chat!.bottom <= Math.min(players!.top, compass!.top), 'story, answers, chat, then players and compass, one under the other');
  assert.ok(near(high(story!), Math.min(360, Math.max(170, 0.42 * view.height))), `the story is ${high(story!)} high`);

  const answerRows = rowsOf(controls.answer!);
  assert.deepEqual(answerRows.map((row) => row.length), [4, 4], 'the answers stand four to a row');
  for (const row of answerRows) {
    for (const [at, button] of row.entries()) {
      assert.ok(near(wide(button), wide(row[0]!)), 'the four columns are equal');
      if (at > 0) assert.ok(near(button.left - row[at - 1]!.right, 8), `answers 8 apart, not ${button.left - row[at - 1]!.right}`);
    }
  }
  for (const [what, boxes] of Object.entries({ answer: controls.answer!, compass: controls.compass!, player: controls.player!, 'chat button': controls.chatButton! })) {
    for (const box of boxes) assert.ok(high(box) >= 48, `a ${what} ${high(box)} high`);
  }
  assert.ok(controls.corner!.length === 5, 'five corner buttons');
  for (const button of controls.corner!.slice(3)) assert.ok(high(button) >= 44 && wide(button) >= 44, `the changes and settings buttons ${wide(button)} by ${high(button)}`);

  assert.ok(near(players!.top, compass!.top) && players!.right <= compass!.left, 'the players beside the compass');
  assert.ok(high(players!) <= 192.5, `the players' list ${high(players!)} high`);
  assert.ok(near(wide(compass!), Math.min(0.42 * view.width, 190)), `the compass box ${wide(compass!)} wide`);
  assert.ok(near(high(chatList!), Math.min(140, 0.24 * view.height)), `the chat's list ${high(chatList!)} high`);
  assert.ok(controls.chatButton!.every((button) => button.top >= chatField!.bottom), "the chat's field on a row of its own");
}

/**
 * Larger windows: one window high, the story and lists shrinking to fit, the chat's list 200
 * high; a window too short for two lines of story beside all the rest scrolls the page instead.
 */
function checkOneWindow({ window: view, page, parts, controls, statsHidden, storyLineHeight }: Layout, scrolls: boolean): void {
  const { row, story, chatList, ...shown } = parts as Record<string, Box>;
  assert.equal(page.height > view.height, scrolls, `the page is ${page.height} high in ${view.height}`);
  assert.equal(statsHidden, 0, 'the stats strip shows all it holds');
  assert.ok(near(high(chatList!), 200), `the chat's list is ${high(chatList!)} high`);
  assert.ok(high(story!) >= 2 * storyLineHeight, `two lines of story at least: ${high(story!)}`);
  const pageBox = { left: 0, top: 0, right: page.width, bottom: page.height };
  for (const [part, where] of Object.entries({ story, chatList, ...shown })) {
    // The row hides what it cannot hold, so each part must lie within it as well as the page.
    assert.ok(inside(where!, row!) && inside(where!, pageBox), `${part} is wholly shown: ${JSON.stringify(where)}`);
  }
  assert.equal(rowsOf(controls.answer!).length, 1, 'the answers in one row');
}

for (const { width, height, small, scrolls = small } of [
  // The smallest window, and a short landscape screen.
  { width: 420, height: 560, small: true },
  { width: 1024, height: 500, small: true },
  // Too short for the story beside the stats strip, the answers and the chat.
  { width: 761, height: 560, small: false, scrolls: true },
  { width: 1024, height: 700, small: false },
  { width: 1320, height: 860, small: false },
]) {
  test(`a busy scene at ${width}x${height}: ${small ? 'stacked with finger-sized controls' : 'one window high'}, the place clear of the corner buttons, announcements at full width`, async () => {
    const { client, session, page } = await playingLegacy({ viewport: { width, height } });
    await busyScene(session, page);
    await shot(page, `legacy-busy-${width}x${height}`, { fullPage: true });
    const layout = await readLayout(page);

    assert.ok(layout.page.width <= layout.window.width, `the page fits the window's width: ${layout.page.width}`);
    if (small) checkStacked(layout);
    else checkOneWindow(layout, scrolls);

    assert.ok(layout.title.length > 0 && layout.title.length <= 2, `the place reads in one or two lines, not ${layout.title.length}`);
    for (const line of layout.title) {
      for (const button of layout.controls.corner!) assert.ok(!overlap(line, button), `the place ${JSON.stringify(line)} is clear of a corner button ${JSON.stringify(button)}`);
    }

    // A message too long for one line wraps under its speaker at the row's left edge, not down a
    // column between the speaker and the timestamp.
    const { lines, rowLeft } = layout.announcement;
    for (const line of lines.slice(1)) assert.ok(line.left <= rowLeft + 1, `a line of the announcement starts at ${line.left}, the row at ${rowLeft}`);
    await closeCleanly(client);
  });
}

/** WCAG's relative luminance of an sRGB colour, channels 0 to 255. */
function luminance([r, g, b]: readonly number[]): number {
  const linear = (channel: number) => {
    const c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r!) + 0.7152 * linear(g!) + 0.0722 * linear(b!);
}

/**
 * How a picture of the element stands out from `background`: the contrast ratio of its tenth
 * most contrasting pixel (the tenth, so that a stray pixel or two cannot pass for a glyph).
 */
async function contrastAgainst(page: Page, selector: string, background: readonly number[]): Promise<number> {
  const picture = (await page.locator(selector).screenshot()).toString('base64');
  const pixels = await page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d')!;
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, image.width, image.height).data);
  }, picture);
  const ground = luminance(background);
  const ratios: number[] = [];
  for (let at = 0; at < pixels.length; at += 4) {
    const shade = luminance(pixels.slice(at, at + 3));
    ratios.push((Math.max(shade, ground) + 0.05) / (Math.min(shade, ground) + 0.05));
  }
  return ratios.sort((a, b) => b - a)[9]!;
}

test('the corner buttons stand out from the cream card', async () => {
  const { client, session, page } = await playingLegacy();
  enterRealm(session);
  await page.locator('.ravens-btn:enabled').waitFor();
  const card = await page.locator('.character-location').evaluate((element) => getComputedStyle(element).backgroundColor);
  const background = card.match(/\d+/g)!.slice(0, 3).map(Number);
  for (const button of ['.ravens-btn', '.deeds-btn', '.realm-weather-btn', '.changelog-btn', '.settings-btn']) {
    const contrast = await contrastAgainst(page, button, background);
    // Three to one, what a control's drawing needs against its ground to be made out.
    assert.ok(contrast >= 3, `${button} stands out at ${contrast.toFixed(2)} to 1`);
  }
  await closeCleanly(client);
});

test('the ravens and the ledger open from the Legacy corner in their legacy look', async () => {
  const { client, session, page } = await playingLegacy();
  enterRealm(session);
  session.sendPacket(31);
  const realm = answerChat(session, ledgerAnswers(sampleLedgerBook()));
  try {
    await page.getByRole('button', { name: 'Ravens', exact: true }).click();
    const ravens = page.getByRole('dialog');
    await ravens.getByText('Meet me at the Prancing Pony.').waitFor();
    assert.ok(realm.commands.includes('/ravens'));
    await page.keyboard.press('Escape');
    await ravens.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'Deeds and titles' }).click();
    await page.getByRole('dialog').getByText('Dragonbane').waitFor();
    assert.ok(realm.commands.includes('/deedcards'));
    assert.deepEqual(scriptErrors(client), []);
  } finally {
    realm.stop();
    await page.context().close();
  }
});
