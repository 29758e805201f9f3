// The scene of the Modern style's browser tests: the fake realm serving the test build on a
// port of its own (MORVENDEL_MODERN_TEST_PORT, else a free one; a page outside the program
// reaches the relay at its own origin), and Debian's Chromium, the page at a chosen window size.
// Also the way into the realm that every scene's tests share: the character sent in and waited for.
import assert from 'node:assert/strict';
import type { BrowserContextOptions, Page } from 'playwright-core';
import type { FakeRealm, RealmSession } from '../realm/fakeRealm.ts';
import { addPlayer, chatActivate, chatLine } from '../realm/social.ts';
import { sendRealmClock, sendRealmGoal } from '../realm/world.ts';
import { ClientPage, connected, ensureTestBuild, scenePort, startRealmAndBrowser, testDist } from './harness.ts';
import type { Playing } from './harness.ts';

export interface ModernScene {
  readonly realm: FakeRealm;
  readonly origin: string;
  /** Opens the client in a new context of that size; `prepare` runs before the page loads. */
  openClient(options?: BrowserContextOptions, prepare?: (page: Page) => Promise<void>): Promise<ClientPage>;
  close(): Promise<void>;
}

export async function startModernScene(): Promise<ModernScene> {
  ensureTestBuild();
  const { realm, browser } = await startRealmAndBrowser({ port: scenePort('MORVENDEL_MODERN_TEST_PORT'), staticDir: testDist });
  const origin = realm.origin;
  return {
    realm,
    origin,
    async openClient(options = {}, prepare) {
      const context = await browser.newContext({ viewport: { width: 1320, height: 860 }, ...options });
      const page = await context.newPage();
      const client = new ClientPage(page);
      if (prepare) await prepare(page);
      await page.goto(`${origin}/`);
      return client;
    },
    async close() {
      await browser.close();
      await realm.stop();
    },
  };
}

/** Sends a character into the realm: name, level, place, the four bars and some treasure. */
export function enterRealm(session: RealmSession): void {
  session.sendPacket(31);
  session.sendPacket(40, 'Thalion');
  session.sendPacket(49, '42');
  session.sendPacket(41, '120', '-45', 'The Old Forest');
  session.sendPacket(42, '70', '100', '0');
  session.sendPacket(43, '30', '40');
  session.sendPacket(44, '22', '25');
  session.sendPacket(48, '5', '20');
  session.sendPacket(50, '12345');
  session.sendPacket(51, '17');
  session.sendPacket(63, '250000');
  session.sendPacket(54, 'Yes');
}

/**
 * Around a character in the realm: four players, chat with a mention and a link, the realm
 * clock in the given season, a weekly goal, a dozen story lines, and eight answers with the
 * compass on. The last answer reads "Move To".
 */
export function busyScene(session: RealmSession, season = 'Early Winter'): void {
  chatActivate(session);
  for (const [name, info] of [
    ['Thalion', 'F-3'],
    ['Ann Smith', 'FWK-3'],
    ['Bob', 'M-7'],
    ['Celebrían', 'EK-3'],
  ] as const) {
    addPlayer(session, name, info);
  }
  chatLine(session, '(3) - Ann Smith: well met, Thalion! The map is at https://morvendel.example/maps');
  chatLine(session, '(3) - Bob: anyone for the Barrow-downs?');
  sendRealmClock(session, { time: '08:15', season });
  sendRealmGoal(session, { progress: 4200, target: 10000, ends: Math.floor(Date.now() / 1000) + 3 * 86400, top: [['Ann Smith', 40]] });
  for (let line = 1; line <= 12; line += 1) {
    session.writeLine(`${line}. The wind moves through the trees of the Old Forest, and somewhere a bird calls twice.`);
  }
  session.sendPacket(21, 'Attack', 'Flee', 'Cast a spell upon it', 'Look around', 'Rest', 'Talk to the stranger', 'Examine the runes', 'Move To');
}

/** The responses (packet 1) the client has sent after its nine handshake answers. */
export function answersAfterHandshake(session: RealmSession): string[] {
  return session.packets
    .filter((packet): packet is { kind: 'response'; value: string } => packet.kind === 'response')
    .slice(9)
    .map((packet) => packet.value);
}

/** Waits until the client has sent `count` answers after its handshake, and answers them all. */
export async function waitForAnswers(session: RealmSession, count: number): Promise<string[]> {
  await session.waitFor((s) => answersAfterHandshake(s).length >= count, 5000, `${count} answers`);
  return answersAfterHandshake(session);
}

/**
 * The page's script errors. A failed name lookup is left out: the fake realm and the page live
 * on loopback, and such a lookup comes only from the browser itself, never from the client.
 */
export function scriptErrors(client: ClientPage): string[] {
  return client.consoleErrors.filter((text) => !text.includes('net::ERR_NAME_NOT_RESOLVED'));
}

/** Stores the player's settings before the page loads, as an earlier run would have left them. */
export async function storeSettings(page: Page, settings: Record<string, unknown>): Promise<void> {
  await page.addInitScript((stored) => localStorage.setItem('morvendel.desktop.settings', stored), JSON.stringify(settings));
}

/** As `connected`, then sends the character into the realm and waits for its name on the page. */
export async function entered(
  realm: FakeRealm,
  client: ClientPage,
  beforeHandshake?: (page: Page) => Promise<void>,
): Promise<Playing> {
  const connection = await connected(realm, client, beforeHandshake);
  enterRealm(connection.session);
  await client.page.getByText('Thalion').first().waitFor();
  return connection;
}

/** How a test of the Modern scene opens its client. */
export interface ModernClient {
  /** The player's settings, stored before the page loads. */
  readonly settings?: Record<string, unknown>;
  /** The browser context's options: window size, touch, colour scheme, reduced motion. */
  readonly context?: BrowserContextOptions;
  /** Runs before the page loads, after the settings are stored. */
  readonly prepare?: (page: Page) => Promise<unknown>;
  /** The page keeps Playwright's clock, which stands still from the handshake on: time moves only as the test moves it. */
  readonly stillClock?: boolean;
}

/** Opens the client in the Modern scene as asked, and has its character in the realm. */
export async function playing(scene: ModernScene, how: ModernClient = {}): Promise<Playing> {
  const { settings, context = {}, prepare, stillClock = false } = how;
  const client = await scene.openClient(context, async (page) => {
    if (stillClock) await page.clock.install();
    if (settings) await storeSettings(page, settings);
    if (prepare) await prepare(page);
  });
  return entered(scene.realm, client, stillClock ? stopClock : undefined);
}

/** Stops the page's clock a moment on from now: from then on time moves only as the test moves it. */
async function stopClock(page: Page): Promise<void> {
  // A moment on from the page's own time, read once the page answers: a page busy loading may
  // take the call over a second late, and a clock cannot be paused in its past.
  const pageNow = await page.evaluate(() => Date.now());
  await page.clock.pauseAt(pageNow + 1000);
  await page.clock.runFor(1000);
}

/** Asserts that the page raised no script errors, and closes its browser context. */
export async function closeCleanly(client: ClientPage): Promise<void> {
  assert.deepEqual(scriptErrors(client), []);
  await client.page.context().close();
}

/** Lets the answer controls' 200 ms lock after an answer pass. */
export const lockPasses = (client: ClientPage): Promise<void> => client.page.waitForTimeout(250);
