// The scene of the Modern style's browser tests: the fake realm serving the test build on a
// port of its own (MORVENDEL_MODERN_TEST_PORT, else a free one; a page outside the program
// reaches the relay at its own origin), and Debian's Chromium, the page at a chosen window size.
// Also the way into the realm that every scene's tests share: the character sent in and waited for.
import assert from 'node:assert/strict';
import type { BrowserContextOptions, Page } from 'playwright-core';
import type { FakeRealm, RealmSession } from '../realm/fakeRealm.ts';
import { addPlayer, chatActivate, chatLine } from '../realm/social.ts';
import { enterRealm, sendRealmClock, sendRealmGoal } from '../realm/world.ts';
import { ClientPage, connected, ensureTestBuild, handshaken, preparation, scenePort, startRealmAndBrowser, testDist } from './harness.ts';
import type { ClientSetUp, OpensClients, Playing } from './harness.ts';

export interface ModernScene extends OpensClients {
  readonly origin: string;
  /** Opens the client in a new context of that size; `prepare` runs before the page loads. */
  openClient(options?: BrowserContextOptions, prepare?: (page: Page) => Promise<void>): Promise<ClientPage>;
  close(): Promise<void>;
}

export async function startModernScene(): Promise<ModernScene> {
  ensureTestBuild();
  const { realm, browser } = await startRealmAndBrowser({ port: scenePort('MORVENDEL_MODERN_TEST_PORT'), staticDir: testDist });
  const origin = realm.origin;
  const openClient = async (options: BrowserContextOptions = {}, prepare?: (page: Page) => Promise<void>): Promise<ClientPage> => {
    const context = await browser.newContext({ viewport: { width: 1320, height: 860 }, ...options });
    const page = await context.newPage();
    const client = new ClientPage(page);
    if (prepare) await prepare(page);
    await page.goto(`${origin}/`);
    return client;
  };
  return {
    realm,
    origin,
    openClient,
    open: (how = {}) => openClient(how.context, preparation(how)),
    async close() {
      await browser.close();
      await realm.stop();
    },
  };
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

/** Sends the character of a handshaken client into the realm and waits for its name on the page. */
async function sentIn(connection: Playing): Promise<Playing> {
  enterRealm(connection.session);
  await connection.page.getByText('Thalion').first().waitFor();
  return connection;
}

/** As `connected`, then sends the character into the realm and waits for its name on the page. */
export async function entered(
  realm: FakeRealm,
  client: ClientPage,
  beforeHandshake?: (page: Page) => Promise<void>,
): Promise<Playing> {
  return sentIn(await connected(realm, client, beforeHandshake));
}

/** Opens a client as `how` asks in any scene, and has its character in the realm. */
export async function playing(scene: OpensClients, how: ClientSetUp = {}): Promise<Playing> {
  return sentIn(await handshaken(scene, how));
}

/** Asserts that the page raised no script errors, and closes its browser context. */
export async function closeCleanly(client: ClientPage): Promise<void> {
  assert.deepEqual(scriptErrors(client), []);
  await client.page.context().close();
}

/** Lets the answer controls' 200 ms lock after an answer pass. */
export const lockPasses = (client: ClientPage): Promise<void> => client.page.waitForTimeout(250);
