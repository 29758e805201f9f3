// Single lines from the realm that held the page for seconds to minutes: each is sent on its own
// to a fresh client, then a plain story line that must show within a few seconds (far more than
// the client needs, far less than these lines used to cost). Where the client cuts a line, the
// row also checks that it did.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Page } from 'playwright-core';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { addPlayer, chatActivate, chatLine, examineAnswer, scoreboardPage } from '../realm/social.ts';
import { sendSignpost } from '../realm/world.ts';
import { sceneForTests, type ClientPage } from './harness.ts';
import { playing, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

/**
 * How long the plain story line after a hostile one may take to show: far longer than the client
 * needs, far shorter than these lines took before they were bounded. Rows that send megabytes
 * add the time the stream itself takes.
 */
const promptly = 3000;

// The client's bounds, as its own code gives them.
/** The most UTF-8 bytes of one line from the realm. */
const lineBytes = 32 * 1024;
/** The most combining marks kept on one base character. */
const marksPerBase = 8;
/** The most cards drawn in one hand, pieces in one forge, chips on one card. */
const handCards = 22;
const forgePieces = 8;
const cardChips = 24;
/** The most characters of one line of a story card, and of all its lines. */
const cardLine = 2000;
const cardText = 16 * 1024;
/** The most lines an examine or scoreboard dialog draws. */
const dialogLines = 200;

const combiningRun = `a${'\u0301'.repeat(100_000)}`;
const digits = '7'.repeat(200_000);
/** A line of 20 KB of ordinary words. */
const longWords = (n: number): string => `${n} ${'the long tale goes on and on '.repeat(700)}`;
/** A display name of the longest kind: 63 characters, most of them two bytes. */
const realmCharacter = (n: number): string => `Ælfwine ${n} `.padEnd(63, 'é');
const realmTitle = (n: number): string => `the Keeper of the ${n}th Gate under the Misty Mountains`;
/** A blackjack state line whose hands hold `cards` cards each. */
const handsOf = (cards: number): string =>
  `MORVENDEL_BJ|${Array(cards).fill('10h').join('.')}|${Array(cards).fill('9c').join('.')}|20|?|100|400|play||0`;

interface Seen {
  readonly client: ClientPage;
  readonly page: Page;
  /** The page's console warnings so far. */
  readonly warnings: readonly string[];
  /** The plain story line sent after the hostile one. */
  readonly plain: string;
}

interface HostileRow {
  readonly name: string;
  readonly style?: string;
  /** How long the plain line may take, when not `promptly`. */
  readonly within?: number;
  /** Sends the hostile line or lines. */
  send(session: RealmSession): void;
  /** Once the plain line showed: checks that the client cut what it had to. */
  cut?(seen: Seen): Promise<void>;
}

/** Every run of combining marks in the text, by length. */
const markRuns = (text: string): number[] => [...text.matchAll(/\p{M}+/gu)].map((run) => run[0].length);

async function marksCut({ client, page }: Seen): Promise<void> {
  const drawn = await page.evaluate(() => document.body.innerText);
  const stored = JSON.stringify(await client.state());
  assert.ok(markRuns(stored).some((length) => length === marksPerBase), 'the run is kept to its first marks');
  assert.ok(Math.max(...markRuns(drawn), ...markRuns(stored)) <= marksPerBase, 'no longer run is stored or drawn');
}

/** The page warned exactly once that a line was cut. */
function warnedOnce(warnings: readonly string[]): void {
  assert.equal(warnings.filter((text) => text.includes('line from the realm')).length, 1, warnings.join('\n'));
}

/** A cut tag line is dropped: nothing of it reaches the story, and the page warned once. */
async function tagDropped({ client, warnings }: Seen, begins: string): Promise<void> {
  const story = (await client.state()).messages;
  assert.ok(!story.some((message) => message.startsWith(begins)), 'the tag is not in the story');
  warnedOnce(warnings);
}

async function storyEntryCut({ client, warnings }: Seen, begins: string): Promise<void> {
  const entry = (await client.state()).messages.find((message) => message.startsWith(begins));
  assert.ok(entry !== undefined, 'the line is in the story');
  assert.ok(Buffer.byteLength(entry, 'utf8') <= lineBytes, `cut to ${lineBytes} bytes`);
  assert.ok(Buffer.byteLength(entry, 'utf8') > lineBytes - 16, 'and not much shorter');
  warnedOnce(warnings);
}

const styles = ['modern', 'legacy', 'terminal', 'java', 'original'] as const;

const rows: readonly HostileRow[] = [
  ...styles.flatMap((style): HostileRow[] => [
    { name: `a run of 100,000 combining marks in the story, ${style}`, style, send: (s) => s.writeLine(combiningRun), cut: marksCut },
    { name: `a run of 100,000 combining marks in the chat, ${style}`, style, send: (s) => chatLine(s, `(3) - Bob: ${combiningRun}`), cut: marksCut },
    { name: `a run of 100,000 combining marks in a player's name, ${style}`, style, send: (s) => addPlayer(s, combiningRun, 'F-3'), cut: marksCut },
  ]),
  {
    name: '300,000 replacement characters',
    send: (s) => s.writeLine(`\uFFFD${'\uFFFD'.repeat(300_000)}`),
    async cut({ client }) {
      assert.ok((await client.state()).messages.includes('\uFFFD'), 'the run is one replacement character');
    },
  },
  {
    name: '300,000 bytes that are no UTF-8',
    send: (s) => s.sendBytes(Buffer.concat([Buffer.from('11\nbad:'), Buffer.alloc(300_000, 0xff), Buffer.from('\n')])),
    async cut({ client }) {
      assert.ok((await client.state()).messages.includes('bad:\uFFFD'), 'the run is one replacement character');
    },
  },
  { name: 'a story line of 200,000 digits', send: (s) => s.writeLine(digits), cut: (seen) => storyEntryCut(seen, '777') },
  // What is left of a cut tag is no tag the realm sent: it is dropped, never read as whole.
  {
    name: '200,000 digits in a weather tag',
    send: (s) => s.writeLine(`MORVENDEL_WEATHER:${digits}`),
    cut: (seen) => tagDropped(seen, 'MORVENDEL_WEATHER:'),
  },
  {
    name: '200,000 digits in a smoke-ring tag',
    send: (s) => s.writeLine(`MORVENDEL_SMOKE:ring:1:3:50:${digits}`),
    cut: (seen) => tagDropped(seen, 'MORVENDEL_SMOKE:'),
  },
  {
    name: 'a blackjack hand of 4,000 cards',
    send: (s) => s.writeLine(handsOf(4000)),
    async cut({ page }) {
      await page.getByRole('group', { name: 'You' }).getByRole('img').first().waitFor();
      for (const hand of ['You', 'The Gambler']) {
        assert.equal(await page.getByRole('group', { name: hand }).getByRole('img').count(), handCards, hand);
      }
    },
  },
  {
    // 30 KB: within the line limit, so the forge reads it and draws its first pieces.
    name: 'a forge line of 3,000 pieces',
    send: (s) => s.writeLine(`MORVENDEL_FORGE${'|Sword~1~2'.repeat(3000)}`),
    async cut({ page }) {
      await page.getByRole('button', { name: 'Improve' }).first().waitFor();
      assert.equal(await page.getByRole('button', { name: 'Improve' }).count(), forgePieces);
    },
  },
  {
    name: 'a forge line of 50,000 pieces',
    send: (s) => s.writeLine(`MORVENDEL_FORGE${'|Sword~1~2'.repeat(50_000)}`),
    async cut(seen) {
      await tagDropped(seen, 'MORVENDEL_FORGE');
      assert.equal(await seen.page.getByRole('button', { name: 'Improve' }).count(), 0, 'no forge is drawn');
    },
  },
  {
    // 32 KB: within the line limit, so the card reads it and draws its first chips.
    name: 'a story card of 4,000 chips',
    send(s) {
      s.writeLine('MORVENDEL_CARD|find|gem|A heap of gems');
      s.writeLine(`MORVENDEL_CARD_END|${Array(4000).fill('g+1 gem').join('~')}`);
    },
    async cut({ page }) {
      await page.getByText('A heap of gems').waitFor();
      assert.equal(await page.locator('.card-chip').count(), cardChips);
    },
  },
  {
    // A realm's list of every character's title: far past the ordinary line limit, read whole.
    name: 'a titles line of 5,000 characters',
    send(s) {
      addPlayer(s, realmCharacter(4999), 'F-3');
      s.writeLine(`MORVENDEL_TITLES:${Array.from({ length: 5000 }, (_, n) => `${realmCharacter(n)}=${realmTitle(n)}`).join(',')}`);
    },
    async cut({ page, warnings }) {
      await page.getByText(realmTitle(4999)).first().waitFor();
      assert.deepEqual(warnings.filter((text) => text.includes('line from the realm')), []);
    },
  },
  ...[100, 400].map(
    (count): HostileRow => ({
      name: `${count} lines of 20 KB into an open story card`,
      // Each line is a frame of its own, drawn as it comes: 10 ms a line on top (these took 9
      // and 39 seconds).
      within: promptly + 10 * count,
      send(s) {
        s.writeLine('MORVENDEL_CARD|find|scroll|A very long scroll');
        for (let line = 1; line <= count; line += 1) s.writeLine(longWords(line));
      },
      async cut({ page, plain }) {
        // The first line and the newest that fit the card's text limit, the plain line last.
        const drawn = await page.locator('.card-body').allTextContents();
        assert.ok(drawn.join('').length <= cardText, `${drawn.join('').length} characters drawn`);
        assert.ok(drawn.every((line) => line.length <= cardLine), 'each line cut');
        assert.deepEqual(
          [drawn[0], drawn.at(-3), drawn.at(-2)].map((line) => line?.split(' ', 1)[0]),
          ['1', String(count - 1), String(count)],
        );
        assert.equal(drawn.at(-1), plain);
      },
    }),
  ),
  ...(['modern', 'legacy', 'java'] as const).map(
    (style): HostileRow => ({
      name: `an examine answer of 10,000 lines, ${style}`,
      style,
      // Ten thousand lines, the most a counted packet may announce: the title and 9,999 more.
      send: (s) => examineAnswer(s, ['Ann the Bold', ...Array.from({ length: 9_999 }, (_, n) => `Deed ${n}: the ${n}th deed`)]),
      async cut({ page }) {
        // The title and the first lines after it, up to the cap; none beyond.
        await page.getByText(`the ${dialogLines - 1}th deed`).first().waitFor();
        assert.equal(await page.getByText(`the ${dialogLines}th deed`).count(), 0, 'no line beyond the cap');
      },
    }),
  ),
  ...(['modern', 'java'] as const).map(
    (style): HostileRow => ({
      name: `a scoreboard page of 10,000 records, ${style}`,
      style,
      send: (s) => scoreboardPage(s, '0', Array.from({ length: 10_000 }, (_, n) => `${n + 1}. Hero ${n + 1} of the realm`)),
      async cut({ page }) {
        await page.getByText(`${dialogLines}. Hero ${dialogLines} of`).first().waitFor();
        assert.equal(await page.getByText(`${dialogLines + 1}. Hero`).count(), 0, 'none beyond the cap');
      },
    }),
  ),
];

for (const [index, row] of rows.entries()) {
  test(`the page plays on after ${row.name}`, async (t) => {
    const { client, session, page } = await playing(scene, row.style ? { settings: { uiStyle: row.style } } : {});
    const warnings: string[] = [];
    page.on('console', (message) => {
      if (message.type() === 'warning') warnings.push(message.text());
    });
    chatActivate(session);
    addPlayer(session, 'Bob', 'F-3');

    row.send(session);
    const plain = `The road goes ever on (${index + 1}).`;
    const sent = Date.now();
    session.writeLine(plain);
    await page.getByText(plain).first().waitFor({ timeout: row.within ?? promptly });
    t.diagnostic(`shown ${Date.now() - sent} ms after it was sent`);
    await row.cut?.({ client, page, warnings, plain });
    await shot(page, `hostile-line-${index + 1}`);
    await page.context().close();
  });
}

// A run with no place to wrap is drawn in pieces that the browser breaks cheaply: the line must
// still show promptly, and read, copy and wrap as the line itself, wherever realm text is drawn.
type Style = (typeof styles)[number];

interface RunPlace {
  readonly place: string;
  readonly styles: readonly Style[];
  /** The realm's text that holds the run. */
  readonly stored: string;
  /** The whole text of the element that draws it, where that element draws nothing else. */
  readonly whole?: string;
  /** Brings the place on screen before the text is sent. */
  open?(client: { session: RealmSession; page: Page }): Promise<void>;
  send(session: RealmSession, text: string): void;
  /** Brings the sent text on screen where it shows only when asked for. */
  show?(page: Page): Promise<void>;
}

/**
 * How long the text may take to wrap again at another width of its box. A run drawn in pieces
 * takes a few milliseconds; one drawn whole took 0.6 to 1.5 s in Chromium at 16,000 Arabic letters.
 */
const rewrapsWithin = 150;

const digitTale = `A long tale: ${'7'.repeat(16_000)} and on`;
/** Nearly the longest line of Arabic letters (two bytes each) a realm may send, tag and all. */
const arabicTale = `here ${'\u0628'.repeat(16_000)} there`;
const deedsNote = (s: RealmSession, note: string): void => {
  s.writeLine(`MORVENDEL_DEEDS_NOTE:${note}`);
  s.writeLine('MORVENDEL_DEEDS_END:0:0:0:');
};

/** Runs with places to break of their own, drawn as they are: they must wrap as cheaply. */
const hyphenedTale = 'word-'.repeat(6000);
const thaiTale = 'ภาษาไทยเป็นภาษาที่สวยงาม'.repeat(450);

const runPlaces: readonly RunPlace[] = [
  { place: 'story', styles, stored: digitTale, whole: digitTale, send: (s, line) => s.writeLine(line) },
  { place: 'story, words joined by hyphens', styles: ['modern', 'terminal'], stored: hyphenedTale, whole: hyphenedTale, send: (s, line) => s.writeLine(line) },
  { place: 'story, Thai words', styles: ['modern', 'terminal'], stored: thaiTale, whole: thaiTale, send: (s, line) => s.writeLine(line) },
  { place: 'chat', styles, stored: `here ${'\u0628'.repeat(8_000)} there`, send: (s, line) => chatLine(s, `(3) - Bob: ${line}`) },
  {
    place: "realm map's signpost note",
    styles: ['modern'],
    stored: arabicTale,
    whole: `⚑ Ann: “${arabicTale}”`,
    send: (s, text) => sendSignpost(s, { id: 1, x: 300, y: 200, author: 'Ann', text }),
    async show(page) {
      // Near me: 500 realm units to 124 of the map's 280 drawing units, around (120, -45).
      const map = page.getByRole('img', { name: /^Realm map/ }).first();
      await page.getByRole('button', { name: 'Near me' }).click();
      const box = await map.boundingBox();
      assert.ok(box, 'the map is on screen');
      const k = 124 / 500;
      const [px, py] = [140 + (300 - 120) * k, 140 - (200 + 45) * k];
      await page.mouse.move(box.x + (px / 280) * box.width, box.y + (py / 280) * box.height);
    },
  },
  {
    place: "gambler's talk",
    styles: ['modern'],
    stored: arabicTale,
    whole: arabicTale,
    async open({ session, page }) {
      session.writeLine(handsOf(2));
      await page.locator('.table-talk').waitFor();
    },
    send: (s, line) => s.writeLine(line),
  },
  {
    place: 'deeds note',
    styles: ['modern'],
    stored: arabicTale,
    whole: arabicTale,
    async open({ page }) {
      await page.getByRole('button', { name: 'Deeds and titles' }).click();
      await page.getByText('Opening the ledger of deeds…').waitFor();
    },
    send: deedsNote,
  },
  {
    place: 'deeds note',
    styles: ['terminal'],
    stored: arabicTale,
    whole: arabicTale,
    async open({ page }) {
      await page.keyboard.press('d');
      await page.locator('.term-deeds').getByText('Opening the ledger of deeds...').waitFor();
    },
    send: deedsNote,
  },
];

for (const { place, styles: placeStyles, stored, whole, open, send, show } of runPlaces) {
  for (const style of placeStyles) {
    test(`a line with a run of thousands of letters reads and wraps as itself in the ${place}, ${style}`, async (t) => {
      const { session, page } = await playing(scene, { settings: { uiStyle: style } });
      chatActivate(session);
      addPlayer(session, 'Bob', 'F-3');
      await open?.({ session, page });
      const sent = Date.now();
      send(session, stored);
      await show?.(page);
      await page.waitForFunction((text) => document.body.textContent?.includes(text), stored, { timeout: promptly });
      t.diagnostic(`shown ${Date.now() - sent} ms after it was sent`);
      const drawn = await page.evaluate((text) => {
        // The innermost drawn element that holds the whole text (a tooltip's title is not drawn).
        const holders = [...document.querySelectorAll<HTMLElement>('body *')].filter(
          (element) => element.textContent?.includes(text) && element.getClientRects().length > 0,
        );
        const line = holders.find((element) => ![...element.children].some((child) => child.textContent?.includes(text)));
        if (!line) return undefined;
        const selection = getSelection();
        selection?.selectAllChildren(line);
        const copied = selection?.toString() ?? '';
        const box = line.getBoundingClientRect();
        const lineHeight = parseFloat(getComputedStyle(line).lineHeight) || 20;
        // The text wrapped again at other widths of its box, as a narrower window or panel does.
        let block: HTMLElement | null = line;
        while (block && ['inline', 'contents'].includes(getComputedStyle(block).display)) block = block.parentElement;
        const rewraps: number[] = [];
        for (const width of [200, 230, 260]) {
          const from = performance.now();
          block?.style.setProperty('width', `${width}px`);
          void block?.getBoundingClientRect().height;
          rewraps.push(performance.now() - from);
        }
        block?.style.removeProperty('width');
        return {
          text: line.textContent ?? '',
          copied,
          height: box.height,
          lineHeight,
          overflow: line.scrollWidth - line.clientWidth,
          rewraps,
        };
      }, stored);
      assert.ok(drawn, 'an element holds the whole text');
      // Compared here: a failure would print both texts, 32 KB each.
      const begins = JSON.stringify(drawn.text.slice(0, 60));
      if (whole !== undefined) assert.ok(drawn.text === whole, `the element draws the text as stored, not ${begins}...`);
      assert.ok(drawn.copied.includes(stored), 'a copy of the text is the stored text');
      assert.ok(drawn.overflow <= 1, `wraps within its box (${drawn.overflow}px beyond it)`);
      assert.ok(drawn.height > 10 * drawn.lineHeight, `wraps onto many lines (${drawn.height}px high)`);
      const rewrap = Math.min(...drawn.rewraps);
      assert.ok(rewrap < rewrapsWithin, `wraps again at another width in ${rewrap.toFixed(1)} ms`);
      await page.context().close();
    });
  }
}
