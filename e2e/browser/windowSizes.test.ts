// Every style at the window's smallest size and at its default size, with a busy scene: no text
// over other text, under a box it does not belong to, or cut by a box that does not scroll, and
// no page wider than its window; a screenshot of each as size-style.png. The Java style also just
// above its one-column width, and there and everywhere its answers and chat buttons show their
// first word whole and break no word inside. Long lines without blanks that have places to break
// of their own break where the same text drawn plainly breaks.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { answerBusyLedgers, busyEvening } from '../realm/busyEvening.ts';
import { hyphenedWords, pastedAddress, sendHyphenedWords, sendPastedAddress } from '../realm/pastedRuns.ts';
import { addPlayer } from '../realm/social.ts';
import { sceneForTests } from './harness.ts';
import {
  breakPlacesNotTheEngines,
  commandGaps,
  describeFaults,
  drawnAsPlainText,
  labelFaults,
  layoutFaults,
  listInView,
} from './layoutFaults.ts';
import { closeCleanly, playing, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

const sizes = [
  { name: 'smallest', width: 420, height: 560 },
  { name: 'two-column', width: 900, height: 640 },
  { name: 'wide', width: 1024, height: 700 },
  { name: 'default', width: 1320, height: 860 },
] as const;
const styles = ['modern', 'legacy', 'terminal', 'java', 'original'] as const;
// Just above its one-column width the Java window is at its narrowest for the answers and the chat
// row; just above 1000px its answers stand in one row of eight, at their narrowest there.
const javaNarrow = [
  { name: 'narrow-761', width: 761, height: 560 },
  { name: 'narrow-820', width: 820, height: 600 },
  { name: 'one-row-1001', width: 1001, height: 640 },
] as const;
const cases = [
  ...sizes.flatMap((size) => styles.map((style) => ({ size, style }))),
  ...javaNarrow.map((size) => ({ size, style: 'java' as const })),
];

// The Java answers and the chat row's buttons, whose labels must show their first word whole.
const javaLabels = '.morj-buttons .morj-btn, .morj-chatrow .morj-btn';

for (const { size, style } of cases) {
  test(`${style} at ${size.width}x${size.height}: no text overlaps, is covered or cut, and the page fits`, async () => {
    const { client, session, page } = await playing(scene, {
      settings: { uiStyle: style, equipmentIcons: 'classic' },
      context: { viewport: { width: size.width, height: size.height } },
    });
    busyEvening(session);
    await client.waitForState(
      (state) => state.buttons.includes('Rest') && state.chat.messages.some((line) => line.text.includes('short update')),
      'the busy evening',
    );
    // Let entrance animations and count-ups settle before measuring.
    await page.waitForTimeout(1500);
    await shot(page, `${size.name}-${style}`);
    const faults = await layoutFaults(page);
    // An ellipsis and a word broken inside are not faults for the finder above.
    const labels = style === 'java' ? await labelFaults(page, javaLabels) : undefined;
    assert.equal(faults.length, 0, `layout faults:\n${describeFaults(faults)}`);
    if (labels) {
      assert.equal(labels.labels, 10, 'the eight answers, Clear and Send are looked at');
      assert.deepEqual(labels.faults, [], 'every answer and chat button shows its first word whole and breaks no word inside');
    }
    // The Modern style can also show the compass beside the answers.
    const showMovement = page.getByRole('button', { name: 'Show movement' });
    if (style === 'modern' && (await showMovement.isVisible())) {
      await showMovement.click();
      await page.waitForTimeout(800);
      await shot(page, `${size.name}-${style}-movement`);
      const withCompass = await layoutFaults(page);
      assert.equal(withCompass.length, 0, `layout faults with the compass shown:\n${describeFaults(withCompass)}`);
    }
    await closeCleanly(client);
  });
}

// A phone: the Legacy page stacks its parts and grows with them, so the page scrolls; the story
// is a card of 42 % of the height (170 to 360 px), the answers stand four to a row, each a finger high.
test('legacy at 390x800: stacked, four answers a row at least 48px high, no text overlaps, is covered or cut', async () => {
  const { client, session, page } = await playing(scene, {
    settings: { uiStyle: 'legacy', equipmentIcons: 'classic' },
    context: { viewport: { width: 390, height: 800 } },
  });
  busyEvening(session);
  await client.waitForState(
    (state) => state.buttons.includes('Rest') && state.chat.messages.some((line) => line.text.includes('short update')),
    'the busy evening',
  );
  await page.waitForTimeout(1500);
  await shot(page, 'phone-legacy', { fullPage: true });
  const faults = await layoutFaults(page);
  assert.equal(faults.length, 0, `layout faults:\n${describeFaults(faults)}`);

  const answers = await page.locator('.action-btn button').evaluateAll((buttons) =>
    buttons.map((button) => ({ top: Math.round(button.getBoundingClientRect().top), height: button.getBoundingClientRect().height })),
  );
  const rowTops = [...new Set(answers.map((answer) => answer.top))];
  assert.deepEqual(
    rowTops.map((top) => answers.filter((answer) => answer.top === top).length),
    [4, 4],
    'two rows of four answers',
  );
  for (const answer of answers) assert.ok(answer.height >= 48, `an answer ${answer.height} px high`);
  const story = await page.locator('.explore').evaluate((box) => box.getBoundingClientRect().height);
  assert.ok(Math.abs(story - 0.42 * 800) <= 1, `the story is ${story} px high`);
  const pageHeight = await page.evaluate(() => document.documentElement.scrollHeight);
  assert.ok(pageHeight > 800, `the page grows with its parts: ${pageHeight} px`);
  await closeCleanly(client);
});

// Each Modern appearance brings its own faces and sizes (High contrast's text is larger).
const appearances = ['light', 'redbook', 'rivendell', 'khazad', 'seasons', 'contrast'] as const;
for (const appearance of appearances) {
  test(`modern in the ${appearance} appearance at 1320x860: no text overlaps, is covered or cut`, async () => {
    const { client, session, page } = await playing(scene, {
      settings: { uiStyle: 'modern', appearance, equipmentIcons: 'classic' },
      context: { viewport: { width: 1320, height: 860 } },
    });
    busyEvening(session);
    await client.waitForState(
      (state) => state.buttons.includes('Rest') && state.chat.messages.some((line) => line.text.includes('short update')),
      'the busy evening',
    );
    await page.waitForTimeout(1500);
    await shot(page, `default-modern-${appearance}`);
    const faults = await layoutFaults(page);
    assert.equal(faults.length, 0, `layout faults:\n${describeFaults(faults)}`);
    await closeCleanly(client);
  });
}

// The Terminal's ravens and deeds take the story's place: at every size their lists keep a
// height, show their first rows and scroll the rest, and the commands stay 8px apart.
for (const size of [sizes[0], sizes[1]]) {
  test(`terminal at ${size.width}x${size.height} with the ravens and the deeds open: their lists show their first rows`, async () => {
    const { client, session, page } = await playing(scene, {
      settings: { uiStyle: 'terminal', equipmentIcons: 'classic' },
      context: { viewport: { width: size.width, height: size.height } },
    });
    busyEvening(session);
    const realm = answerBusyLedgers(session);
    try {
      await client.waitForState((state) => state.buttons.includes('Rest'), 'the busy evening');
      await page.locator('.term-screen').waitFor();
      // The story and the chat keep their least heights.
      const heights = await page.evaluate(() => ['.term-screen', '.term-chat'].map((selector) => document.querySelector(selector)!.getBoundingClientRect().height));
      assert.ok(heights[0]! >= 120 && heights[1]! >= 110, `story and chat heights: ${heights.join(', ')}`);

      await page.keyboard.press('r');
      await page.locator('.term-letters-body').getByText('Bring rope.').waitFor();
      await page.waitForTimeout(300);
      await shot(page, `${size.name}-terminal-ravens`);
      const ravens = await listInView(page, '.term-letters-body', '.term-cmd');
      assert.equal(ravens.rows, 4, 'four ravens in the inbox');
      assert.ok(ravens.height >= 2 * 16, `the ravens list has room for rows: ${JSON.stringify(ravens)}`);
      assert.ok(ravens.firstRowsShown === ravens.rows || (ravens.firstRowsShown >= 2 && ravens.scrolls), `the ravens list shows its first rows and scrolls the rest: ${JSON.stringify(ravens)}`);
      const letters = await page.locator('.term-letters').evaluate((element) => element.getBoundingClientRect().height);
      assert.ok(letters >= 120, `the ravens panel is ${letters}px high`);
      const ravenGaps = await commandGaps(page, '.term-letters');
      assert.ok(ravenGaps.some(({ command }) => command === '[s]ent'), `the header's [s]ent is measured: ${JSON.stringify(ravenGaps)}`);
      for (const { command, gap } of ravenGaps) assert.ok(gap >= 8, `${command} is ${gap}px from what follows it`);
      const withRavens = await layoutFaults(page);
      assert.equal(withRavens.length, 0, `layout faults with the ravens open:\n${describeFaults(withRavens)}`);
      await page.getByLabel('ravens', { exact: true }).press('Escape');
      await page.locator('.term-letters').waitFor({ state: 'detached' });

      await page.keyboard.press('d');
      await page.locator('.term-deeds-body').getByText('Riddle-master', { exact: false }).waitFor();
      await page.waitForTimeout(300);
      await shot(page, `${size.name}-terminal-deeds`);
      const deeds = await listInView(page, '.term-deeds-body', '.term-line > .term-cmd[title]');
      // Below its summary lines the ledger shows at least its first deed whole.
      assert.ok(deeds.height >= 2 * 16, `the ledger has room for rows: ${JSON.stringify(deeds)}`);
      assert.ok(deeds.firstRowsShown === deeds.rows || (deeds.firstRowsShown >= 1 && deeds.scrolls), `the ledger shows its first rows and scrolls the rest: ${JSON.stringify(deeds)}`);
      for (const { command, gap } of await commandGaps(page, '.term-deeds')) assert.ok(gap >= 8, `${command} is ${gap}px from what follows it`);
      const withDeeds = await layoutFaults(page);
      assert.equal(withDeeds.length, 0, `layout faults with the deeds open:\n${describeFaults(withDeeds)}`);
      await closeCleanly(client);
    } finally {
      realm.stop();
    }
  });
}

// In the Java style's one column the users list is no taller than its names, and at most 22 %
// of the window's height, past which it scrolls.
test('java at 420x560: the users list is as tall as its names, at most 22 % of the height', async () => {
  const { client, session, page } = await playing(scene, {
    settings: { uiStyle: 'java' },
    context: { viewport: { width: 420, height: 560 } },
  });
  const list = page.locator('.morj-list');
  const measure = () => list.evaluate((element) => {
    const rows = [...element.children].map((row) => row.getBoundingClientRect());
    return {
      height: element.getBoundingClientRect().height,
      inner: element.clientHeight,
      rowsHeight: rows.length === 0 ? 0 : rows.at(-1)!.bottom - rows[0]!.top,
      scrolls: element.scrollHeight > element.clientHeight,
      most: window.innerHeight * 0.22,
    };
  });
  for (const name of ['Thalion', 'Alan', 'Zed']) addPlayer(session, name, 'F-3');
  await list.getByText('F-3 - 3 - Zed').waitFor();
  const few = await measure();
  assert.ok(Math.abs(few.inner - few.rowsHeight) <= 1 && !few.scrolls, `three names: ${JSON.stringify(few)}`);
  for (let at = 1; at <= 12; at += 1) addPlayer(session, `Walker${at}`, 'F-3');
  await list.getByText('F-3 - 3 - Walker12').waitFor();
  const many = await measure();
  assert.ok(Math.abs(many.height - many.most) <= 1 && many.scrolls, `fifteen names: ${JSON.stringify(many)}`);
  await closeCleanly(client);
});

// Words joined by hyphens in the story, then a web address in the story and in the chat: each
// line breaks where its twin drawn as plain text breaks (the same element with any pieces joined),
// and no two letters stand further apart. At the smallest size some styles show the chat only on
// request, so only the story's line is looked at there.
for (const style of styles) {
  test(`${style}: long lines with places to break of their own break where plain text breaks`, async () => {
    const { client, session, page } = await playing(scene, {
      settings: { uiStyle: style, equipmentIcons: 'classic' },
      context: { viewport: { width: 1320, height: 860 } },
    });
    busyEvening(session);
    await client.waitForState((state) => state.buttons.includes('Rest'), 'the busy evening');
    const lines = [
      { send: sendHyphenedWords, texts: [hyphenedWords.slice(0, 200)] },
      { send: sendPastedAddress, texts: [`reads ${pastedAddress}`, `is ${pastedAddress}`] },
    ];
    for (const { send, texts } of lines) {
      send(session);
      for (const [width, height, lookedAt] of [[1320, 860, 2], [420, 560, 1]] as const) {
        await page.setViewportSize({ width, height });
        for (const text of texts.slice(0, lookedAt)) {
          await page.waitForFunction((needle) => document.body.textContent?.includes(needle), text);
          await page.waitForTimeout(300);
          const drawn = await drawnAsPlainText(page, text);
          const what = `${width}x${height}: ${text.slice(0, 30)}...`;
          assert.ok(drawn, `${what} is drawn`);
          assert.ok(drawn.starts.length > 0, `${what} wraps`);
          assert.deepEqual(drawn.starts, drawn.plain.starts, `${what} breaks where it breaks drawn plainly`);
          assert.ok(drawn.widestGap <= drawn.plain.widestGap + 1, `${what} sets no letters further apart than drawn plainly: ${drawn.widestGap} and ${drawn.plain.widestGap}`);
        }
      }
    }
    await closeCleanly(client);
  });
}

test('the page breaks a line only where the engine may break it', async () => {
  const { client, page } = await playing(scene);
  const found = await breakPlacesNotTheEngines(page);
  assert.ok(found.texts > 20 && found.places > 60, `the texts and the page's places in them are looked at: ${JSON.stringify(found)}`);
  assert.deepEqual(found.wrong, []);
  await closeCleanly(client);
});
