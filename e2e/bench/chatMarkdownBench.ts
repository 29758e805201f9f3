// Hostile chat lines in the Modern chat in Chromium: for each line, the milliseconds from the
// first frame of it reaching the page's socket until the frame that shows it is painted (framer,
// router, store, Markdown, React, layout and paint together). Then, in a phone-sized window with
// 1,000 Markdown lines kept, how long the chat takes to show again when its tab is opened again.
// Prints figures; judges nothing.
import { enterRealm } from '../realm/world.ts';
import { startModernScene } from '../browser/modernScene.ts';
import { addPlayer, chatActivate } from '../realm/social.ts';
import type { RealmSession } from '../realm/fakeRealm.ts';
import type { Page } from 'playwright-core';

const repeated = (unit: string, length: number): string => unit.repeat(Math.ceil(length / unit.length)).slice(0, length);
const around = (left: string, right: string, length: number): string =>
  `${repeated(left, Math.floor((length - 1) / 2))}a${repeated(right, Math.ceil((length - 1) / 2))}`;

const lines: readonly (readonly [string, string])[] = [
  ['a usual line', 'well met at the ford; see https://example.org/1 or **this**'],
  ['the worst parsed text (600 "*" and a word)', around('*', '*', 600)],
  ['200,000 "x"', repeated('x', 200_000)],
  ['200,000 "["', repeated('[', 200_000)],
  ['200,000 "("', repeated('(', 200_000)],
  ['"*a*b" at 32,000', repeated('*a*b', 32_000)],
  ['"*a*b" at 64,000', repeated('*a*b', 64_000)],
  ['"*a*b" at 128,000', repeated('*a*b', 128_000)],
  ['80,000 code spans', repeated('`a` ', 320_000)],
  ['80,000 escaped line ends', repeated('a\\\r', 320_000)],
  ['200,000 "*" and a word', around('*', '*', 200_000)],
  ['200,000 with addresses', repeated('see https://example.org/page?q=1 and ', 200_000)],
];

// Scripts for the page go as text: the runner's compiler would add helpers that the page lacks.
/** Notes when the first socket frame after a reset reaches the page, before the client's own listener. */
const socketClock = `(() => {
  const Socket = window.WebSocket;
  window.__firstFrameAt = undefined;
  window.WebSocket = class extends Socket {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', () => {
        if (window.__firstFrameAt === undefined) window.__firstFrameAt = performance.now();
      });
    }
  };
})()`;

/** Answers, once a chat message with `marker` in its text is in the store, the time until the next paint. */
const paintedAfter = (marker: string): string => `new Promise((resolve) => {
  const store = window.__MORVENDEL_TEST__.store;
  const check = () => {
    const messages = store.getState().chat.messages;
    const last = messages[messages.length - 1];
    if (!last || !last.text.includes(${JSON.stringify(marker)})) return false;
    requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - window.__firstFrameAt), 0));
    return true;
  };
  if (!check()) {
    const stop = store.subscribe(() => { if (check()) stop(); });
  }
})`;

async function timeLine(page: Page, session: RealmSession, text: string, index: number): Promise<number> {
  await page.evaluate('window.__firstFrameAt = undefined');
  // The line's number ends it, so that the wait knows which line it has.
  const marker = ` #${index}`;
  const painted = page.evaluate(paintedAfter(marker)) as Promise<number>;
  session.send(`30\n(3) - Bob: ${text}${marker}\n`);
  return painted;
}

const scene = await startModernScene();
try {
  // The chat's rows are drawn again whenever its tab is opened again; their Markdown is not.
  const phone = await scene.openClient({ viewport: { width: 420, height: 560 } });
  const phoneSession = await scene.realm.nextSession();
  await phoneSession.handshake();
  enterRealm(phoneSession);
  chatActivate(phoneSession);
  addPlayer(phoneSession, 'Bob', 'F-3');
  const chatTab = phone.page.getByRole('button', { name: 'Chat' });
  const adventureTab = phone.page.getByRole('button', { name: 'Adventure' });
  await chatTab.click();
  phoneSession.send(
    Array.from({ length: 1000 }, (_, at) => `30\n(3) - Bob: line ${at + 1}, see https://example.org/${at} or **this** and *that* ~~old~~\n`).join(''),
  );
  await phone.page.getByText('line 1000,').waitFor();
  const reopen = async (): Promise<number> => {
    await adventureTab.click();
    await phone.page.waitForTimeout(300);
    const start = Date.now();
    await chatTab.click();
    await phone.page.getByText('line 1000,').waitFor();
    await phone.page.evaluate('new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)))');
    return Date.now() - start;
  };
  const times: number[] = [];
  for (let round = 0; round < 5; round += 1) times.push(await reopen());
  console.log(`Chat tab opened again with 1,000 Markdown lines kept (ms, from the click to the painted frame): ${times.join(', ')}`);
  await phone.page.context().close();

  const client = await scene.openClient({}, async (page) => {
    await page.addInitScript({ content: socketClock });
  });
  const { page } = client;
  const session = await scene.realm.nextSession();
  await session.handshake();
  enterRealm(session);
  chatActivate(session);
  addPlayer(session, 'Bob', 'F-3');
  await page.getByPlaceholder('Say something…').waitFor();
  // The parser loads with the first line that needs it.
  await timeLine(page, session, '**warm**', 0);

  console.log('From the first frame of a chat line reaching the page until it is painted (ms, twice each):');
  let index = 0;
  for (const [name, text] of lines) {
    const figures: string[] = [];
    for (let round = 0; round < 2; round += 1) {
      index += 1;
      figures.push((await timeLine(page, session, text, index)).toFixed(1).padStart(8));
      await page.waitForTimeout(200);
    }
    console.log(`${name.padEnd(44)} ${figures.join(' ')}`);
  }
  await page.context().close();
} finally {
  await scene.close();
}
