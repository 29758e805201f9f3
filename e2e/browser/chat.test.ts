// Chat, mentions, reactions, the players list, examine and the information dialogs in the
// Modern style, against the fake realm: what the page shows and the exact frames it sends.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Page } from 'playwright-core';
import {
  addPlayer,
  chatActivate,
  chatLine,
  chatSent,
  connectionDetails,
  examineAnswer,
  examined,
  playerInfo,
  reactionKeyOf,
  scoreboardAsked,
  scoreboardPage,
} from '../realm/social.ts';
import type { Playing } from './harness.ts';
import { sceneForTests } from './harness.ts';
import { closeCleanly, playing, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

declare global {
  interface Window {
    __hidden?: boolean;
    __pings?: number;
    __opened?: string[];
  }
}

// Scripts for the page go as text: the runner's compiler would add helpers that the page lacks.
/** A page whose visibility the test sets, and an audio context that counts the pings. */
const pageStubs = `
(() => {
  Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => (window.__hidden ? 'hidden' : 'visible') });
  Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => Boolean(window.__hidden) });
  window.__pings = 0;
  const param = () => ({ setValueAtTime() {}, exponentialRampToValueAtTime() {} });
  window.AudioContext = class {
    constructor() { this.currentTime = 0; this.destination = {}; }
    createOscillator() { window.__pings += 1; return { type: '', frequency: param(), connect() {}, start() {}, stop() {} }; }
    createGain() { return { gain: param(), connect() {} }; }
  };
})();
`;

/** Stands in for the desktop bridge's link opener, recording what it is handed. */
async function recordOpener(page: Page): Promise<void> {
  await page.evaluate(`(() => {
    window.__opened = [];
    window.electron = {
      openExternal: (address) => { window.__opened.push(address); return Promise.resolve(); },
      keepPlaying: { status() {} },
    };
  })()`);
}

/** A client in the realm, chat open, with Thalion and three others about. */
async function inRealm(): Promise<Playing> {
  const playingNow = await playing(scene, { prepare: (page) => page.addInitScript({ content: pageStubs }) });
  const { client, session } = playingNow;
  chatActivate(session);
  addPlayer(session, 'Thalion', 'F-3');
  addPlayer(session, 'Alan', 'EK-3');
  addPlayer(session, 'Al', 'M-4');
  addPlayer(session, 'Bea', 'D-3');
  await client.page.getByPlaceholder('Say something…').waitFor();
  return playingNow;
}

const chatBox = (page: Page) => page.getByRole('log', { name: 'Chat' });

test('chat lines show with their channels, announcements, emotes and IRC speakers', async () => {
  const { client, session, page } = await inRealm();
  chatLine(session, '(3) - Alan: well met, friends');
  chatLine(session, '(4) - Al: from afar');
  chatLine(session, '[Staff] Ann: restart soon');
  chatLine(session, '(7) - [Tallowick] Zed: hello from irc');
  chatLine(session, '(3) - *Alan waves');
  chatLine(session, 'Notice: the gates close');
  chatLine(session, '(3) - [Staff] x');
  const log = chatBox(page);
  await log.getByText('the gates close').waitFor();

  const row = (text: string) => log.locator('.chat-row', { hasText: text });
  assert.equal(await row('well met').locator('.chat-channel').innerText(), 'ch 3');
  assert.equal(await row('well met').locator('.chat-channel').getAttribute('title'), 'Channel 3');
  // Another channel than the character's own is marked, and says so.
  assert.equal(await row('from afar').locator('.chat-channel').getAttribute('title'), 'Channel 4 (you are on 3)');
  assert.ok(await row('restart soon').getByText('Staff announcement').isVisible());
  const irc = row('hello from irc');
  assert.equal(await irc.locator('.chat-irc').innerText(), 'IRC');
  assert.equal(await irc.locator('.chat-channel').innerText(), 'Tallowick');
  assert.ok((await irc.innerText()).startsWith('Zed'), 'the IRC speaker shows without the network');
  assert.equal(await irc.getByRole('button', { name: 'React to this message' }).count(), 0, 'IRC lines take no reactions');
  assert.equal(await irc.getByRole('button', { name: /^Options for/ }).count(), 0);
  const emote = row('waves');
  assert.equal(await emote.getByText('*Alan waves').evaluate((element) => getComputedStyle(element).fontStyle), 'italic');
  assert.equal(await emote.locator('.chat-channel').innerText(), 'ch 3');
  // Not a known player: a plain line keeps its colon; a channel prefix before "[Staff]" is no announcement.
  assert.ok(await row('Notice: the gates close').isVisible());
  assert.equal(await row('[Staff] x').getByText('Staff announcement').count(), 0);
  await shot(page, 'chat-lines');

  // A long burst: the list follows its newest line, and keeps only the newest 1,000.
  session.send(Array.from({ length: 1200 }, (_, at) => `30\n(3) - Bea: burst ${at + 1} **now**\n`).join(''));
  const newest = log.locator('.chat-row', { hasText: 'burst 1200 now' });
  await newest.waitFor();
  await page.waitForTimeout(300);
  const [rowBox, logBox] = await Promise.all([newest.boundingBox(), log.boundingBox()]);
  assert.ok(rowBox && logBox && rowBox.y + rowBox.height <= logBox.y + logBox.height + 1 && rowBox.y >= logBox.y, 'the newest line is in view');
  // Only the rows in view are drawn; at the top of the list stands the oldest of the 1,000 kept.
  assert.ok((await log.locator('.chat-row').count()) < 100, 'the rows out of view are not drawn');
  await log.evaluate((box) => {
    box.scrollTop = 0;
  });
  await log.locator('.chat-row', { hasText: 'burst 201 now' }).waitFor();
  assert.match(await log.locator('.chat-row').first().innerText(), /burst 201 now/);
  assert.equal(await log.locator('.chat-row', { hasText: 'burst 200 now' }).count(), 0);
  await closeCleanly(client);
});

test('Tab completes a name, Enter sends the line, and /deeds opens its dialog instead', async () => {
  const { client, session, page } = await inRealm();
  const input = page.getByPlaceholder('Say something…');
  await input.fill('/w al');
  await page.getByRole('group', { name: 'Names' }).getByRole('button', { name: 'Alan' }).waitFor();
  await input.press('Tab');
  assert.equal(await input.inputValue(), '/w Alan ');
  await input.press('Enter');
  await session.waitFor((s) => chatSent(s).length === 1, 5000, 'the whisper');
  assert.deepEqual(chatSent(session), ['/w Alan']);
  assert.equal(await input.inputValue(), '');

  await input.fill('Hi @be');
  await input.press('Tab');
  assert.equal(await input.inputValue(), 'Hi @Bea ');

  // A NUL typed or pasted into the line never reaches the wire.
  await input.fill('a\u0000b');
  await input.press('Enter');
  await session.waitFor((s) => chatSent(s).length === 2, 5000, 'the second line');

  await input.fill('/Deeds');
  await input.press('Enter');
  const deedsOpen = (state: { readonly [slice: string]: unknown }): boolean => (state.deeds as { open: boolean }).open;
  assert.equal(deedsOpen(await client.state()), false, 'not at once');
  await client.waitForState(deedsOpen, 'the deeds dialog', 2000);
  // The ledger asks for its cards; "/deeds" itself is never sent.
  await session.waitFor((s) => chatSent(s).length === 3, 5000, 'the ledger request');
  assert.deepEqual(chatSent(session), ['/w Alan', 'ab', '/deedcards']);
  await closeCleanly(client);
});

test('links: only web addresses link, a disguised link shows its host, a bare address goes to the opener', async () => {
  const { client, session, page } = await inRealm();
  await recordOpener(page);
  chatLine(session, '(3) - Alan: [x](javascript:alert(1)) and [site](https://elsewhere.example/p) and https://plain.example/a?b=1. <b>bold</b>');
  const row = chatBox(page).locator('.chat-row', { hasText: 'plain.example' });
  // The line shows its plain text until the Markdown parser has loaded, then its links.
  await row.locator('a').first().waitFor();
  // The refused target is text with no link at all.
  assert.equal(await row.locator('a').count(), 2);
  assert.equal(await row.locator('a[href^="javascript"], a[href=""], a:not([href])').count(), 0);
  assert.ok(await row.locator('.chat-link-refused', { hasText: 'x' }).isVisible());
  const disguised = row.getByRole('link', { name: 'site' });
  assert.equal(await disguised.getAttribute('href'), 'https://elsewhere.example/p');
  assert.equal(await disguised.getAttribute('title'), 'https://elsewhere.example/p');
  assert.equal(await row.locator('.chat-link-host').innerText(), ' (elsewhere.example)');
  // No raw HTML: the tag is neither an element nor shown as markup.
  assert.equal(await row.locator('b').count(), 0);
  const bare = row.getByRole('link', { name: 'https://plain.example/a?b=1' });
  assert.equal(await bare.getAttribute('target'), '_blank');
  await bare.click();
  await page.waitForFunction(() => (window.__opened ?? []).length > 0);
  assert.deepEqual(await page.evaluate(() => window.__opened), ['https://plain.example/a?b=1']);
  await shot(page, 'chat-links');
  await closeCleanly(client);
});

test('a mention while hidden flashes the title and pings; the title comes back when visible', async () => {
  const { client, session, page } = await inRealm();
  const title = await page.title();
  await page.evaluate(() => {
    window.__hidden = true;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  session.writeLine('MORVENDEL_MENTION:Alan:1:hi @Thalion');
  chatLine(session, '(3) - Alan: hi @Thalion, come here');
  await page.waitForFunction(() => document.title === '@ Alan mentioned you', undefined, { timeout: 5000 });
  const unread = (state: { readonly chat: unknown }): number => (state.chat as { mentionsUnread: number }).mentionsUnread;
  assert.equal(unread(await client.state()), 1);
  assert.equal(await page.evaluate(() => window.__pings), 1);
  await page.evaluate(() => {
    window.__hidden = false;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.equal(await page.title(), title);
  await client.waitForState((state) => unread(state) === 0, 'the mention seen');
  // The mentioning row is marked.
  const row = chatBox(page).locator('.chat-row', { hasText: 'come here' });
  assert.notEqual(await row.evaluate((element) => getComputedStyle(element).borderLeftWidth), '0px');
  await page.waitForTimeout(1400);
  assert.equal(await page.title(), title, 'the flash stopped');
  await closeCleanly(client);
});

test('a reaction tag shows a chip; chips and the picker send /react', async () => {
  const { client, session, page } = await inRealm();
  chatLine(session, '(3) - Alan: who slew the troll?');
  const row = chatBox(page).locator('.chat-row', { hasText: 'who slew the troll?' });
  await row.waitFor();
  const key = reactionKeyOf('Alan', 'who slew the troll?');
  session.writeLine(`MORVENDEL_REACT:${key}:laugh:Bea`);
  session.writeLine(`MORVENDEL_REACT:${key}:laugh:Al`);
  session.writeLine(`MORVENDEL_REACT:${key}:LAUGH:Zed`);
  const chip = row.getByRole('button', { name: '😂 2' });
  await chip.waitFor();
  assert.equal(await chip.getAttribute('title'), 'Bea, Al');
  assert.equal(await row.locator('.chat-reactions button').count(), 1, 'a code outside the table shows no chip');
  await chip.click();
  await session.waitFor((s) => chatSent(s).length === 1, 5000, 'the chip reaction');
  await row.hover();
  await row.getByRole('button', { name: 'React to this message' }).click();
  await page.getByRole('button', { name: 'Love' }).click();
  await session.waitFor((s) => chatSent(s).length === 2, 5000, 'the picked reaction');
  assert.deepEqual(chatSent(session), [`/react ${key} laugh`, `/react ${key} heart`]);
  // Nothing changes locally: the server's tag is what shows a reaction.
  assert.equal(await row.locator('.chat-reactions button').count(), 1);
  // The speaker's menu beside the line.
  await row.hover();
  await row.getByRole('button', { name: 'Options for Alan' }).click();
  await page.getByRole('menuitem', { name: 'Examine' }).click();
  await session.waitFor((s) => examined(s).length === 1, 5000, 'the examine request');
  assert.deepEqual(examined(session), ['Alan']);
  await shot(page, 'chat-reactions');
  await closeCleanly(client);
});

test('the players list examines, and the hero card offers raven, duel and the character page', async () => {
  const { client, session, page } = await inRealm();
  await recordOpener(page);
  addPlayer(session, 'Ann Smith', 'FHK-3');
  session.writeLine('MORVENDEL_CLIENT:Ann Smith:desktop');
  const list = page.getByRole('list', { name: 'Players' });
  const ann = list.getByRole('listitem').filter({ hasText: 'Ann Smith' });
  await ann.getByRole('img', { name: 'Plays on: Desktop app' }).waitFor();
  assert.ok(await ann.getByText('Herald of the West · King · Fighter').isVisible());
  await ann.getByRole('button', { name: 'Ann Smith', exact: true }).click();
  await session.waitFor((s) => examined(s).length === 1, 5000, 'the examine request');
  assert.deepEqual(examined(session), ['Ann Smith']);

  examineAnswer(session, [
    'Bashar General Ann Smith II the Bold',
    'Location: The Old Forest',
    'Level: 10',
    'Experience: 200000',
    'Next Level At: 250000',
    'Energy: 150 (100 + 50)',
    'Gold: 1234',
    'Gender: FemalePoison: 0.25',
    'Buffs:',
    'Blessed by Varda',
    '',
    'Motto: Onward',
  ]);
  const card = page.locator('.hero-card');
  await card.getByText('Herald of the West Ann Smith II the Bold').waitFor();
  assert.ok(await card.getByText('✦ Blessed by Varda').isVisible());
  assert.ok(await card.getByText('☠ Poison 0.25').isVisible());
  assert.ok(await card.getByText('Onward').isVisible());
  // Level 10: the floor is 180,000, so 200,000 of 250,000 fills 28.6 %.
  const fill = await card
    .locator('.hero-experience')
    .evaluate((element) => element.getBoundingClientRect().width / (element.parentElement as HTMLElement).getBoundingClientRect().width);
  assert.ok(Math.abs(fill - 0.2857) < 0.005, `experience bar ${fill}`);
  await shot(page, 'hero-card');
  await card.getByRole('button', { name: 'Character page ↗' }).click();
  await page.waitForFunction(() => (window.__opened ?? []).length > 0);
  const opened = (await page.evaluate(() => window.__opened)) ?? [];
  assert.equal(opened.length, 1);
  assert.match(opened[0] ?? '', /^https?:\/\/[^/]+\/hero\/Ann%20Smith$/);
  await card.getByRole('button', { name: 'Challenge to a duel' }).click();
  const duel = page.getByRole('dialog', { name: '⚔ Challenge Ann Smith to a duel' });
  await duel.waitFor();
  // 12,345 gold carried: 12,346 is refused, 12.7 is sent as 12.
  await duel.getByPlaceholder('0').fill('12346');
  assert.ok(await duel.getByText('You only carry 12,345 gold.').isVisible());
  assert.ok(await duel.getByRole('button', { name: 'Throw down the glove' }).isDisabled());
  await duel.getByPlaceholder('0').press('Enter');
  await duel.getByPlaceholder('0').fill('12.7');
  await duel.getByRole('button', { name: 'Throw down the glove' }).click();
  await session.waitFor((s) => chatSent(s).length === 1, 5000, 'the duel');
  assert.deepEqual(chatSent(session), ['/duel Ann Smith 12']);

  // The player menu: block and report.
  await ann.getByRole('button', { name: 'Options for Ann Smith' }).click();
  await page.getByRole('menuitem', { name: 'Block' }).click();
  await ann.getByRole('button', { name: 'Options for Ann Smith' }).click();
  await page.getByRole('menuitem', { name: 'Report…' }).click();
  const report = page.getByPlaceholder('What happened?');
  await report.fill('  spam  ');
  await report.press('Enter');
  await session.waitFor((s) => chatSent(s).length === 3, 5000, 'block and report');
  assert.deepEqual(chatSent(session).slice(1), ['/ignore Ann Smith', '/report Ann Smith   spam']);
  await closeCleanly(client);
});

/** Records every key press and click that reaches the page from now on, by its target. */
const keysAndClicksAfter = `
(() => {
  window.__reached = [];
  for (const kind of ['keypress', 'click']) {
    window.addEventListener(kind, (event) => {
      const target = event.target;
      window.__reached.push(kind + ' on ' + (target.getAttribute?.('aria-label') || target.textContent || target.nodeName).trim().slice(0, 40));
    }, true);
  }
})()
`;

test('Enter in the report and duel fields sends once, and presses nothing the focus goes back to', async () => {
  const { client, session, page } = await inRealm();
  addPlayer(session, 'Ann Smith', 'FHK-3');
  const ann = page.getByRole('list', { name: 'Players' }).getByRole('listitem').filter({ hasText: 'Ann Smith' });
  const dialogs = [
    { item: 'Report…', field: page.getByPlaceholder('What happened?'), sent: '/report Ann Smith' },
    { item: 'Challenge to a duel…', field: page.getByPlaceholder('0'), sent: '/duel Ann Smith' },
  ];
  for (const [round, { item, field, sent }] of dialogs.entries()) {
    await ann.getByRole('button', { name: 'Options for Ann Smith' }).click();
    await page.getByRole('menuitem', { name: item }).click();
    await field.focus();
    // The dialog hands the focus back to whatever had it before, often the menu item that opened
    // it while the menu is still closing: the Enter that sends must not go on to press that.
    await page.evaluate(keysAndClicksAfter);
    await field.press('Enter');
    await field.waitFor({ state: 'detached' });
    await session.waitFor((s) => chatSent(s).length === round + 1, 5000, sent);
    await page.waitForTimeout(500);
    assert.deepEqual(await page.evaluate('window.__reached'), [], `after Enter in ${item}`);
    assert.equal(await page.getByRole('dialog').count(), 0, `no dialog after ${item}`);
    assert.equal(chatSent(session).at(-1), sent);
  }
  assert.equal(chatSent(session).length, dialogs.length);
  await closeCleanly(client);
});

test('the scoreboard pages, and the character and connection dialogs show their fields', async () => {
  const { client, session, page } = await inRealm();
  scoreboardPage(session, '0', Array.from({ length: 50 }, (_, at) => `${at + 1}. Hero ${at + 1}`));
  const board = page.getByRole('dialog', { name: 'Scoreboard' });
  await board.getByText('50. Hero 50').waitFor();
  const prev = board.getByRole('button', { name: 'Prev' });
  const next = board.getByRole('button', { name: 'Next' });
  assert.equal(await prev.isVisible(), false);
  await next.click();
  await session.waitFor((s) => scoreboardAsked(s).length === 1, 5000, 'the next page');
  scoreboardPage(session, '50', ['51. Hero 51', 'No entry.', 'No entry.']);
  await board.getByText('51. Hero 51').waitFor();
  assert.equal(await board.getByText('No entry.').count(), 0);
  assert.equal(await next.isVisible(), false);
  await shot(page, 'scoreboard');
  await prev.click();
  await session.waitFor((s) => scoreboardAsked(s).length === 2, 5000, 'the previous page');
  assert.deepEqual(scoreboardAsked(session), ['50', '0']);
  await board.getByRole('button', { name: 'Close' }).click();
  await board.waitFor({ state: 'detached' });

  const values = ['Bashar Ann', ...Array.from({ length: 42 }, (_, at) => `v${at + 1}`)];
  playerInfo(session, values);
  const info = page.getByRole('dialog', { name: 'Herald Ann' });
  await info.waitFor();
  assert.ok(await info.getByRole('row', { name: 'Energy: v8 / (v9 + v10 shield)' }).isVisible());
  assert.ok(await info.getByRole('row', { name: 'Created On: v42' }).isVisible());
  await info.getByRole('button', { name: 'Close' }).click();

  connectionDetails(session, Array.from({ length: 13 }, (_, at) => `c${at}`));
  const details = page.getByRole('dialog', { name: 'c0' });
  await details.waitFor();
  assert.ok(await details.getByRole('row', { name: 'Machine ID: c11' }).isVisible());
  assert.ok(await details.getByRole('columnheader', { name: 'Account Information' }).isVisible());
  await shot(page, 'connection-details');
  await closeCleanly(client);
});
