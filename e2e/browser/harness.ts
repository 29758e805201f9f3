// What the browser tests share: a fresh test build of the client, the fake realm serving it
// at the test site's origin, and Debian's Chromium driven through playwright-core.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import type { Browser, BrowserContext, BrowserContextOptions, Page } from 'playwright-core';
import { FakeRealm } from '../realm/fakeRealm.ts';
import type { FakeRealmOptions, RealmSession } from '../realm/fakeRealm.ts';

const here = dirname(fileURLToPath(import.meta.url));
export const webclientDir = join(here, '..', '..', 'webclient');
export const testDist = join(webclientDir, 'dist-test');
/**
 * The port a scene's realm listens on: the one an environment variable names, for a developer
 * who wants it fixed, else a free port the system picks for this run alone. No program outside
 * this run knows that port, so none of them can reach the run's realm and take its sessions.
 */
export function scenePort(variable: string): number {
  const given = process.env[variable];
  if (!given) return 0;
  const port = /^\d+$/.test(given) ? Number(given) : Number(new URL(given).port);
  if (!Number.isInteger(port) || port <= 0 || port > 65535) throw new Error(`${variable}=${given} names no port`);
  return port;
}

/** The init script that hands a test build of the client the site of this run's realm. */
export function testSiteScript(origin: string): { content: string } {
  return { content: `window.__MORVENDEL_TEST_SITE_ORIGIN__ = ${JSON.stringify(origin)};` };
}

export const clientVersion =
  'desktop-1.6.19 passkeys goal riddles smoke away encounters cards open ravenread mentions signs deeds react realms isle clients valinor andros tolfalas rhun orders share resume device stay status westisles numenor weather banners switch';

export function newestChange(folder: string): number {
  let newest = 0;
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    newest = Math.max(newest, entry.isDirectory() ? newestChange(path) : statSync(path).mtimeMs);
  }
  return newest;
}

/** Builds the client for tests unless an up-to-date test build is there. */
export function ensureTestBuild(): void {
  const page = join(testDist, 'index.html');
  const built = existsSync(page) ? statSync(page).mtimeMs : 0;
  if (built > newestChange(join(webclientDir, 'src')) && built > statSync(join(webclientDir, 'index.html')).mtimeMs) return;
  // The test build keeps the compiled site: each page is handed its run's site when it starts.
  const { MORVENDEL_SITE_ORIGIN: _compiledSite, ...env } = process.env;
  execFileSync('npm', ['run', '--silent', 'build', '--', '--mode', 'test'], {
    cwd: webclientDir,
    env: { ...env, MORVENDEL_OUT_DIR: 'dist-test' },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
}

/**
 * The program's content security policy for a site (its native build makes the same text from
 * the same origin), so that the page runs here under the rules it has there.
 */
export function programPolicy(siteOrigin: string): string {
  return (
    `default-src 'self'; connect-src 'self' ipc: ${siteOrigin} ws://${new URL(siteOrigin).host}; ` +
    "img-src 'self' data: https:; style-src 'self' 'unsafe-inline'; font-src 'self' data:; script-src 'self'"
  );
}

export const chromiumPath = process.env.MORVENDEL_CHROMIUM ?? '/usr/bin/chromium';
const chromiumFlags = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/**
 * Starts a fake realm and, beside it, Debian's Chromium on a fresh temporary profile of
 * Playwright's own; the realm stops again if the browser cannot start.
 */
export async function startRealmAndBrowser(options: FakeRealmOptions): Promise<{ realm: FakeRealm; browser: Browser }> {
  const realm = await FakeRealm.start(options);
  try {
    const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumFlags });
    return { realm, browser };
  } catch (error) {
    await realm.stop();
    throw error;
  }
}

/** How a test opens its client: what the page holds before it loads, and how its clock runs. */
export interface ClientSetUp {
  /** The player's settings, stored before the page loads. */
  readonly settings?: Record<string, unknown>;
  /** The browser context's options (window size, touch, colour scheme, reduced motion), for scenes that open a context per page. */
  readonly context?: BrowserContextOptions;
  /** Runs before the page loads, after the settings are stored. */
  readonly prepare?: (page: Page) => Promise<unknown>;
  /** The page keeps Playwright's clock, which stands still from the handshake on: time moves only as the test moves it. */
  readonly stillClock?: boolean;
  /** The page keeps Playwright's clock, run a second on once connected; time goes on by itself too. */
  readonly testClock?: boolean;
}

/** A scene that opens clients as a test asks: every scene of the browser tests. */
export interface OpensClients {
  readonly realm: FakeRealm;
  /** Opens a new page of the client, set up as `how` asks, and loads it. */
  open(how?: ClientSetUp): Promise<ClientPage>;
}

/** Stores the player's settings before the page loads, as an earlier run would have left them. */
export async function storeSettings(page: Page, settings: Record<string, unknown>): Promise<void> {
  await page.addInitScript((stored) => localStorage.setItem('morvendel.desktop.settings', stored), JSON.stringify(settings));
}

/** What a page needs before it loads for `how`: its clock, the stored settings, then the test's own. */
export function preparation(how: ClientSetUp): (page: Page) => Promise<void> {
  return async (page) => {
    if (how.stillClock || how.testClock) await page.clock.install();
    if (how.settings) await storeSettings(page, how.settings);
    if (how.prepare) await how.prepare(page);
  };
}

/** Stops the page's clock a moment on from now: from then on time moves only as the test moves it. */
async function stopClock(page: Page): Promise<void> {
  // A moment on from the page's own time, read once the page answers: a page busy loading may
  // take the call over a second late, and a clock cannot be paused in its past.
  const pageNow = await page.evaluate(() => Date.now());
  await page.clock.pauseAt(pageNow + 1000);
  await page.clock.runFor(1000);
}

/** Opens a client as `how` asks and answers its handshake; its character is not in the realm yet. */
export async function handshaken(scene: OpensClients, how: ClientSetUp = {}): Promise<Playing> {
  const client = await scene.open(how);
  if (how.stillClock) return connected(scene.realm, client, stopClock);
  if (how.testClock) return connected(scene.realm, client, (page) => page.clock.runFor(1000));
  return connected(scene.realm, client);
}

/**
 * Starts a scene before this file's tests, then `ready` with it, and closes it after them. The
 * answer stands for the scene from the first test on. (A file's own `before` hooks run beside
 * this one, not after it: what needs the scene started goes in `ready`.)
 */
export function sceneForTests<S extends object & { close(): Promise<void> }>(
  start: () => Promise<S>,
  ready?: (scene: S) => Promise<void> | void,
): S {
  let started: S | undefined;
  before(async () => {
    started = await start();
    if (ready) await ready(started);
  });
  after(async () => {
    await started?.close();
  });
  const current = (): S => {
    if (!started) throw new Error('the scene is started in the first before hook and is not there yet');
    return started;
  };
  return new Proxy({} as S, {
    get: (_, name) => Reflect.get(current(), name),
    set: (_, name, value) => Reflect.set(current(), name, value),
  });
}

export interface Scene extends OpensClients {
  readonly context: BrowserContext;
  /** Opens a new page of the client (the page's clock, stubs and storage set up by `prepare`). */
  openClient(prepare?: (page: Page) => Promise<void>): Promise<ClientPage>;
  close(): Promise<void>;
}

/**
 * Starts the fake realm as this run's test site (on MORVENDEL_TEST_SITE_ORIGIN's port when set,
 * else on a free one) and a browser with a fresh profile whose pages take it as their site.
 */
export async function startScene(options: Omit<FakeRealmOptions, 'port' | 'staticDir'> = {}): Promise<Scene> {
  ensureTestBuild();
  const realm = await FakeRealm.start({
    contentSecurityPolicy: programPolicy,
    ...options,
    port: scenePort('MORVENDEL_TEST_SITE_ORIGIN'),
    staticDir: testDist,
  });
  const profile = mkdtempSync(join(tmpdir(), 'morvendel-chromium-'));
  let context: BrowserContext;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: chromiumPath,
      headless: true,
      args: chromiumFlags,
    });
  } catch (error) {
    await realm.stop();
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  await context.addInitScript(testSiteScript(realm.origin));
  const openClient = async (prepare?: (page: Page) => Promise<void>): Promise<ClientPage> => {
    const page = await context.newPage();
    const client = new ClientPage(page);
    if (prepare) await prepare(page);
    await page.goto(`${realm.origin}/`);
    return client;
  };
  return {
    realm,
    context,
    openClient,
    open(how = {}) {
      // One persistent context holds every page: a page's size is the page's own to set.
      if (how.context) throw new Error('the main scene opens no context per page; set the size on the page');
      return openClient(preparation(how));
    },
    async close() {
      await context.close();
      await realm.stop();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/** A client, the realm session it opened, and its page. */
export interface Playing {
  readonly client: ClientPage;
  readonly session: RealmSession;
  readonly page: Page;
}

/**
 * Takes the realm session of a client that has been opened (in any scene) and answers its
 * handshake; `beforeHandshake` runs once the client has connected.
 */
export async function connected(
  realm: FakeRealm,
  client: ClientPage,
  beforeHandshake?: (page: Page) => Promise<void>,
): Promise<Playing> {
  const session = await realm.nextSession();
  if (beforeHandshake) await beforeHandshake(client.page);
  await session.handshake();
  return { client, session, page: client.page };
}

/** Reads `read` until `test` holds for what it answers, and answers that; fails after `ms`. */
export async function until<T>(read: () => Promise<T> | T, test: (value: T) => boolean, what: string, ms = 10_000): Promise<T> {
  const end = Date.now() + ms;
  for (;;) {
    const value = await read();
    if (test(value)) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last seen ${JSON.stringify(value)}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

/** The parts of the client's store state that the tests read. */
export interface ClientState {
  readonly messages: readonly string[];
  readonly character: Readonly<Record<string, unknown>>;
  readonly buttons: readonly string[];
  readonly compass: boolean;
  readonly players: readonly unknown[];
  readonly chat: { readonly active: boolean; readonly messages: readonly { readonly text: string }[] };
  readonly dialog: { readonly type?: string; readonly data?: unknown };
  readonly [slice: string]: unknown;
}

/** A page of the client, with its store as the test build exposes it. */
export class ClientPage {
  readonly consoleErrors: string[] = [];

  constructor(readonly page: Page) {
    page.on('console', (message) => {
      if (message.type() === 'error') this.consoleErrors.push(message.text());
    });
    page.on('pageerror', (error) => this.consoleErrors.push(String(error)));
  }

  state(): Promise<ClientState> {
    return this.page.evaluate(() => {
      const hook = window.__MORVENDEL_TEST__;
      if (!hook) throw new Error('the page exposes no store: is this a test build?');
      return JSON.parse(JSON.stringify(hook.store.getState())) as ClientState;
    });
  }

  /** Polls the store until `test` holds for it; answers that state. */
  async waitForState(test: (state: ClientState) => boolean, what: string, ms = 10_000): Promise<ClientState> {
    const until = Date.now() + ms;
    for (;;) {
      const state = await this.state();
      if (test(state)) return state;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state).slice(0, 2000)}`);
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }
}

declare global {
  interface Window {
    __MORVENDEL_TEST__?: { readonly store: { getState(): unknown } };
  }
}
