// The scene of the Modern style's browser tests: the fake realm serving the test build on a
// port of its own (MORVENDEL_MODERN_TEST_PORT, else a free one; a page outside the program
// reaches the relay at its own origin), and
// Debian's Chromium, the page at a chosen window size.
import type { BrowserContextOptions, Page } from 'playwright-core';
import type { FakeRealm } from '../realm/fakeRealm.ts';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { ClientPage, ensureTestBuild, scenePort, startRealmAndBrowser, testDist } from './harness.ts';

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

/** The responses (packet 1) the client has sent after its nine handshake answers. */
export function answersAfterHandshake(session: RealmSession): string[] {
  return session.packets
    .filter((packet): packet is { kind: 'response'; value: string } => packet.kind === 'response')
    .slice(9)
    .map((packet) => packet.value);
}

/**
 * The page's script errors. A failed name lookup is left out: the fake realm and the page live
 * on loopback, and such a lookup comes only from the browser itself, never from the client.
 */
export function scriptErrors(client: ClientPage): string[] {
  return client.consoleErrors.filter((text) => !text.includes('net::ERR_NAME_NOT_RESOLVED'));
}

/** Opens the client with these settings stored before it loads, and the realm session it opens. */
export async function playingWith(
  scene: ModernScene,
  settings: Record<string, unknown>,
): Promise<{ client: ClientPage; session: RealmSession }> {
  const client = await scene.openClient({}, async (page) => {
    await page.addInitScript((stored) => localStorage.setItem('morvendel.desktop.settings', stored), JSON.stringify(settings));
  });
  const session = await scene.realm.nextSession();
  await session.handshake();
  return { client, session };
}

/** Lets the answer controls' 200 ms lock after an answer pass. */
export const lockPasses = (client: ClientPage): Promise<void> => client.page.waitForTimeout(250);
