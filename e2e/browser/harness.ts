// What the browser tests share: a fresh test build of the client, the fake realm serving it
// at the test site's origin, and Debian's Chromium driven through playwright-core.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { FakeRealm } from '../realm/fakeRealm.ts';
import type { FakeRealmOptions } from '../realm/fakeRealm.ts';

const here = dirname(fileURLToPath(import.meta.url));
export const webclientDir = join(here, '..', '..', 'webclient');
export const testDist = join(webclientDir, 'dist-test');
/** The site origin that the test build is made for (the Makefile's TEST_SITE_ORIGIN). */
export const testSiteOrigin = process.env.MORVENDEL_TEST_SITE_ORIGIN ?? 'http://127.0.0.1:28380';
const testPort = Number(new URL(testSiteOrigin).port);

export const clientVersion =
  'desktop-1.6.19 passkeys goal riddles smoke away encounters cards open ravenread mentions signs deeds react realms isle clients valinor andros tolfalas rhun orders share resume device stay status westisles numenor weather banners switch';

function newestChange(folder: string): number {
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
  execFileSync('npm', ['run', '--silent', 'build', '--', '--mode', 'test'], {
    cwd: webclientDir,
    env: { ...process.env, MORVENDEL_OUT_DIR: 'dist-test', MORVENDEL_SITE_ORIGIN: testSiteOrigin },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
}

/**
 * The program's content security policy for the test site (its native build makes the same
 * text from the same origin), so that the page runs here under the rules it has there.
 */
export const programPolicy =
  `default-src 'self'; connect-src 'self' ipc: ${testSiteOrigin} ws://${new URL(testSiteOrigin).host}; ` +
  "img-src 'self' data: https:; style-src 'self' 'unsafe-inline'; font-src 'self' data:; script-src 'self'";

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

export interface Scene {
  readonly realm: FakeRealm;
  readonly context: BrowserContext;
  /** Opens a new page of the client (the page's clock, stubs and storage set up by `prepare`). */
  openClient(prepare?: (page: Page) => Promise<void>): Promise<ClientPage>;
  close(): Promise<void>;
}

/** Starts the fake realm on the test site's port and a browser with a fresh profile. */
export async function startScene(options: Omit<FakeRealmOptions, 'port' | 'staticDir'> = {}): Promise<Scene> {
  ensureTestBuild();
  const realm = await FakeRealm.start({ contentSecurityPolicy: programPolicy, ...options, port: testPort, staticDir: testDist });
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
  return {
    realm,
    context,
    async openClient(prepare) {
      const page = await context.newPage();
      const client = new ClientPage(page);
      if (prepare) await prepare(page);
      await page.goto(`${testSiteOrigin}/`);
      return client;
    },
    async close() {
      await context.close();
      await realm.stop();
      rmSync(profile, { recursive: true, force: true });
    },
  };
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
