// The scene of a web build: the client as the web site serves it (version text with "web-" and
// "push", no desktop bridge) under /web-client/ on the fake realm's own port, with the site's
// service worker beside it. Chromium has no push service headless: the page's push manager is
// a stand-in that hands out subscriptions and records what it was asked.
import { execFileSync } from 'node:child_process';
import { existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
import type { BrowserContext, BrowserContextOptions, Page } from 'playwright-core';
import { ClientPage, newestChange, preparation, scenePort, startRealmAndBrowser, testSiteScript, webclientDir } from './harness.ts';
import type { OpensClients } from './harness.ts';

/** The web build's folder; the page and its files lie under `web-client/` in it. */
export const webDist = join(webclientDir, 'dist-web-test');

/** Builds the web client for tests unless an up-to-date build is there; each page is handed its site. */
export function ensureWebTestBuild(): void {
  const page = join(webDist, 'web-client', 'index.html');
  const built = existsSync(page) ? statSync(page).mtimeMs : 0;
  if (built > newestChange(join(webclientDir, 'src')) && built > newestChange(join(webclientDir, 'public'))) return;
  const { MORVENDEL_SITE_ORIGIN: _compiledSite, ...env } = process.env;
  execFileSync('npm', ['run', '--silent', 'build', '--', '--mode', 'test'], {
    cwd: webclientDir,
    env: { ...env, MORVENDEL_OUT_DIR: join('dist-web-test', 'web-client'), MORVENDEL_WEB_BUILD: '1' },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
}

/** The stand-in push manager: one subscription per page, kept in the page's session storage. */
const pushManagerScript = `
(() => {
  const key = 'test.pushSubscription';
  const make = (endpoint) => ({
    endpoint,
    toJSON: () => ({ endpoint, expirationTime: null, keys: { p256dh: 'BNc-test-p256dh', auth: 'test-auth' } }),
    unsubscribe: () => { sessionStorage.removeItem(key); return Promise.resolve(true); },
  });
  PushManager.prototype.getSubscription = function () {
    const endpoint = sessionStorage.getItem(key);
    return Promise.resolve(endpoint ? make(endpoint) : null);
  };
  PushManager.prototype.subscribe = function (options) {
    const asked = JSON.parse(sessionStorage.getItem('test.pushAsked') || '[]');
    asked.push({ userVisibleOnly: options.userVisibleOnly, key: Array.from(new Uint8Array(options.applicationServerKey)) });
    sessionStorage.setItem('test.pushAsked', JSON.stringify(asked));
    const endpoint = 'https://push.example.test/send/' + asked.length;
    sessionStorage.setItem(key, endpoint);
    return Promise.resolve(make(endpoint));
  };
})();
`;

export interface WebScene extends OpensClients {
  readonly origin: string;
  /** Opens the web build in a new context with notifications allowed; `prepare` runs before it loads. */
  openClient(prepare?: (page: Page, context: BrowserContext) => Promise<void>, options?: BrowserContextOptions): Promise<ClientPage>;
  close(): Promise<void>;
}

export async function startWebScene(): Promise<WebScene> {
  ensureWebTestBuild();
  const { realm, browser } = await startRealmAndBrowser({ port: scenePort('MORVENDEL_MODERN_TEST_PORT'), staticDir: webDist });
  const webOrigin = realm.origin;
  const openClient: WebScene['openClient'] = async (prepare, options = {}) => {
    const context = await browser.newContext({ viewport: { width: 1320, height: 860 }, ...options });
    await context.grantPermissions(['notifications'], { origin: webOrigin });
    const page = await context.newPage();
    const client = new ClientPage(page);
    // A web build is served by its site: the page's own origin.
    await page.addInitScript(testSiteScript(webOrigin));
    await page.addInitScript({ content: pushManagerScript });
    if (prepare) await prepare(page, context);
    await page.goto(`${webOrigin}/web-client/index.html`);
    return client;
  };
  return {
    realm,
    origin: webOrigin,
    openClient,
    open: (how = {}) => openClient(preparation(how), how.context),
    async close() {
      await browser.close();
      await realm.stop();
    },
  };
}
