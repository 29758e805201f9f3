// Every style at the window's smallest size and at its default size, with a busy scene: no text
// over other text, under a box it does not belong to, or cut by a box that does not scroll, and
// no page wider than its window; a screenshot of each as size-style.png.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { addPlayer, chatActivate, chatLine } from '../realm/social.ts';
import { sendRealm, sendRealmClock, sendRealmGoal } from '../realm/world.ts';
import { sceneForTests } from './harness.ts';
import { describeFaults, layoutFaults } from './layoutFaults.ts';
import { closeCleanly, playing, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

/** What a busy evening in the realm puts on the screen at once. */
function busyEvening(session: RealmSession): void {
  chatActivate(session);
  sendRealm(session, 0);
  for (const [name, info] of [
    ['Thalion', 'F-3'],
    ['Alan', 'EK-3'],
    ['Beatrix Underhill', 'DH-3'],
    ['Zed', 'M-4'],
  ] as const) {
    addPlayer(session, name, info);
  }
  sendRealmClock(session, { time: '14:05', season: 'Early Winter', date: 'the 3rd of Narvinyë' });
  const now = Math.floor(Date.now() / 1000);
  sendRealmGoal(session, { progress: 420, target: 1000, ends: now + 86_400 * 3, top: [['Alan', 40], ['Thalion', 22]] });
  const story = [
    'You stand at the edge of the Old Forest.',
    'The trees lean close, and the path narrows between their roots.',
    'A cold wind carries the smell of rain from the hills.',
    'Somewhere to the north a crow calls twice and falls silent.',
    'You find 12 gold coins under a fallen branch.',
    'An old signpost points east, its letters worn away by years of weather.',
    'Your footsteps are soft on the moss.',
    'A goblin scout watches you from the shadows of an elder oak.',
    'The goblin scout attacks! You take 4 damage.',
    'You strike the goblin scout for 9 damage.',
    'The goblin scout flees into the undergrowth.',
    'The path splits: one way climbs toward the barrow-downs, the other follows the stream.',
  ];
  for (const line of story) session.writeLine(line);
  chatLine(session, '(3) - Alan: well met, @Thalion! the inn is open tonight');
  chatLine(session, '(3) - Beatrix Underhill: the map is at https://morvendel.example/news/maps-of-the-west');
  chatLine(session, '[Staff] Ann: the realm restarts in ten minutes for a short update');
  chatLine(session, '(3) - *Zed waves from across the clearing');
  // The compass and eight answers.
  session.sendPacket(21, 'Attack', 'Flee', 'Look around', 'Move To', 'Search the roots', 'Follow the stream', 'Climb', 'Rest');
}

const sizes = [
  { name: 'smallest', width: 420, height: 560 },
  { name: 'default', width: 1320, height: 860 },
] as const;
const styles = ['modern', 'legacy', 'terminal', 'java', 'original'] as const;

for (const size of sizes) {
  for (const style of styles) {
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
      assert.equal(faults.length, 0, `layout faults:\n${describeFaults(faults)}`);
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
