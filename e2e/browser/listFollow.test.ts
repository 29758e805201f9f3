// The Modern chat and story follow their newest line: a reader who scrolls away and comes back
// to the end, by any way, is followed again; while following, a list stays at its end when its
// box, its content, the window or the page's visibility changes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Locator, Page } from 'playwright-core';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { addPlayer, chatActivate, chatLine } from '../realm/social.ts';
import { sceneForTests, until } from './harness.ts';
import type { Playing } from './harness.ts';
import { closeCleanly, playing, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

declare global {
  interface Window {
    __hidden?: boolean;
  }
}

// A page whose visibility the test sets (as text: the runner's compiler would add helpers the page lacks).
const visibilityStub = `
(() => {
  Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => (window.__hidden ? 'hidden' : 'visible') });
  Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => Boolean(window.__hidden) });
})();
`;

interface FollowedList {
  readonly name: string;
  readonly box: (page: Page) => Locator;
  /** The drawn rows, oldest first. */
  readonly rows: string;
  readonly add: (session: RealmSession, text: string) => void;
}

const lists: readonly FollowedList[] = [
  {
    name: 'chat',
    box: (page) => page.getByRole('log', { name: 'Chat' }),
    rows: '.chat-row',
    add: (session, text) => chatLine(session, `(3) - Bea: ${text}`),
  },
  {
    name: 'story',
    box: (page) => page.locator('.modern-story'),
    rows: '.modern-story-line',
    add: (session, text) => session.writeLine(text),
  },
];

const distanceFromEnd = (box: Locator): Promise<number> =>
  box.evaluate((element) => element.scrollHeight - element.clientHeight - element.scrollTop);

const atEnd = (box: Locator, what: string): Promise<number> => until(() => distanceFromEnd(box), (distance) => distance < 2, what, 3000);

/** A client in the realm whose list holds enough lines to scroll, followed to its end. */
async function longList(list: FollowedList, mixedHeights = true): Promise<Playing & { readonly box: Locator }> {
  const playingNow = await playing(scene, { prepare: (page) => page.addInitScript({ content: visibilityStub }) });
  const { session, page } = playingNow;
  chatActivate(session);
  addPlayer(session, 'Thalion', 'F-3');
  addPlayer(session, 'Bea', 'D-3');
  for (let at = 1; at <= 150; at += 1) {
    list.add(session, `Mile ${at} of the long road${mixedHeights && at % 7 === 0 ? ', where the river bends away beneath the willows and the old stones of the ford'.repeat(3) : ''}.`);
  }
  const box = list.box(page);
  await box.locator(list.rows, { hasText: 'Mile 150 of' }).waitFor();
  await atEnd(box, `the ${list.name} at its end`);
  return { ...playingNow, box };
}

/** A new line shows at the end, with no way back offered. */
async function newLineFollowed(list: FollowedList, { session, page, box }: Playing & { readonly box: Locator }, text: string): Promise<void> {
  list.add(session, text);
  const row = box.locator(list.rows, { hasText: text });
  await row.waitFor();
  await page.waitForTimeout(150);
  await atEnd(box, `the ${list.name} following "${text}"`);
  const [rowBox, listBox] = await Promise.all([row.boundingBox(), box.boundingBox()]);
  assert.ok(rowBox && listBox && rowBox.y + rowBox.height <= listBox.y + listBox.height + 1, `"${text}" is in view`);
  assert.equal(await page.getByRole('button', { name: 'Go to the newest messages' }).count(), 0, 'no "New messages"');
}

const up200 = (element: HTMLElement): void => {
  element.scrollTop = element.scrollHeight - element.clientHeight - 200;
};
const toTop = (element: HTMLElement): void => {
  element.scrollTop = 0;
};
// Lines of one height leave the end where the list last put itself; lines of mixed heights
// passed on the way down from the top are measured while the reader moves.
const scrolledAway = [
  { away: '200 px up', mixedHeights: false, scrollAway: up200 },
  { away: 'the top', mixedHeights: false, scrollAway: toTop },
  { away: 'the top of lines of mixed heights', mixedHeights: true, scrollAway: toTop },
] as const;

const waysBack: Record<string, (box: Locator, page: Page) => Promise<void>> = {
  'the End key': async (box, page) => {
    await box.focus();
    await page.keyboard.press('End');
  },
  'the scroll bar dragged to the bottom': (box) =>
    box.evaluate((element) => {
      element.scrollTop = element.scrollHeight - element.clientHeight;
    }),
  'a wheel step that lands on the end': async (box, page) => {
    const where = await box.boundingBox();
    assert.ok(where);
    await page.mouse.move(where.x + where.width / 2, where.y + where.height / 2);
    await page.mouse.wheel(0, (await distanceFromEnd(box)) + 100);
  },
};

for (const list of lists) {
  for (const { away, mixedHeights, scrollAway } of scrolledAway) {
    for (const [way, goBack] of Object.entries(waysBack)) {
      test(`the ${list.name} follows again after ${away} and back by ${way}`, async () => {
        const reading = await longList(list, mixedHeights);
        const { client, page, box } = reading;
        await box.evaluate(scrollAway);
        await until(() => distanceFromEnd(box), (distance) => distance >= 190, 'the reader away from the end', 3000);
        await page.waitForTimeout(150);
        await goBack(box, page);
        await atEnd(box, `the ${list.name} back at its end`);
        await page.waitForTimeout(150);
        await newLineFollowed(list, reading, 'A rider comes from the east.');
        await closeCleanly(client);
      });
    }
  }
}

// Each change, from the very end and from a little above it (still following).
const changes: Record<string, (reading: Playing & { readonly box: Locator }, list: FollowedList) => Promise<void>> = {
  'the list box shrinks': ({ box }) =>
    box.evaluate((element) => {
      const height = element.clientHeight;
      element.style.flex = 'none';
      element.style.height = `${height - 150}px`;
    }),
  'an image inside loads': ({ box }, list) =>
    box.evaluate((element, rows) => {
      const image = new Image();
      image.src = `data:image/svg+xml,${encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="140"/>')}`;
      const drawn = element.querySelectorAll(rows);
      drawn[drawn.length - 1]?.append(image);
    }, list.rows),
  'the window is resized': ({ page }) => page.setViewportSize({ width: 1200, height: 700 }),
  'the page becomes visible again': async ({ page }) => {
    await page.evaluate(() => {
      window.__hidden = true;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForTimeout(100);
    await page.evaluate(() => {
      window.__hidden = false;
      document.dispatchEvent(new Event('visibilitychange'));
    });
  },
};

const followingFrom = { 'the end': 0, '30 px above the end': 30 } as const;

for (const list of lists) {
  for (const [change, make] of Object.entries(changes)) {
    for (const [from, above] of Object.entries(followingFrom)) {
      test(`the ${list.name} stays at its end when ${change}, from ${from}`, async () => {
        const reading = await longList(list);
        const { client, page, box } = reading;
        await box.evaluate((element, up) => {
          element.scrollTop = element.scrollHeight - element.clientHeight - up;
        }, above);
        await page.waitForTimeout(150);
        await make(reading, list);
        await atEnd(box, `the ${list.name} at its end after ${change}`);
        assert.ok(await box.evaluate((element) => element.scrollHeight > 2 * element.clientHeight), 'the list still scrolls');
        assert.equal(await page.getByRole('button', { name: 'Go to the newest messages' }).count(), 0, 'no "New messages"');
        if (above === 0) await shot(page, `follow-${list.name}-${change.replaceAll(' ', '-')}`);
        await newLineFollowed(list, reading, 'The rider stops.');
        await closeCleanly(client);
      });
    }
  }
}
