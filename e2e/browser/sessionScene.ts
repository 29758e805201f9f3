// The scene of the session tests: the client as the program runs it (the desktop stub, so the
// bridge and its sign-in key commands are there), against a fake realm on a port of its own
// (MORVENDEL_SESSION_TEST_PORT, else a free one) that is also the page's site. The browser
// hands the bridge's relay sockets on to the realm, so that a test can refuse some of them. The
// credential store is a vault in this process that keeps the shell's rules.
import WebSocket from 'ws';
import type { BrowserContextOptions, Page, WebSocketRoute } from 'playwright-core';
import { installDesktopStub } from './desktopStub.ts';
import { ClientPage, ensureTestBuild, preparation, scenePort, startRealmAndBrowser, testDist, testSiteScript } from './harness.ts';
import type { OpensClients } from './harness.ts';

export type VaultAnswer = { readonly value: unknown } | { readonly error: string };

const realms = new Set(['main', 'test']);
const signinKey = /^[0-9a-f]{64}$/;

/** The shell's display-name rule: at most 63 characters, none below U+0020 or from U+007F to U+009F. */
function displayNameOk(name: string): boolean {
  return [...name].length <= 63 && !/[\u0000-\u001f\u007f-\u009f]/.test(name);
}

/** The shell's document rule, as far as a test needs it. */
export function documentOk(doc: string): boolean {
  if (Buffer.byteLength(doc, 'utf8') > 1200) return false;
  let value: unknown;
  try {
    value = JSON.parse(doc);
  } catch {
    return false;
  }
  if (!/"v"\s*:\s*2(?![.eE0-9])/.test(doc)) return false;
  if (typeof value !== 'object' || value === null || (value as { v?: unknown }).v !== 2) return false;
  const accounts = (value as { accounts?: unknown }).accounts;
  if (!Array.isArray(accounts) || accounts.length > 5) return false;
  return accounts.every(
    (entry: { name?: unknown; key?: unknown; used?: unknown }) =>
      typeof entry?.name === 'string' &&
      displayNameOk(entry.name) &&
      typeof entry.key === 'string' &&
      signinKey.test(entry.key) &&
      typeof entry.used === 'number',
  );
}

/** The desktop's credential store behind the shell's six sign-in key commands. */
export class KeyVault {
  /** Documents by realm. */
  readonly docs = new Map<string, string>();
  /** Older single keys by realm. */
  readonly singles = new Map<string, string>();
  readonly calls: { cmd: string; args: Record<string, unknown> }[] = [];
  /** While set, every write and delete fails with this text, as a locked credential store does. */
  failWrites: string | null = null;

  handle(cmd: string, args: Record<string, unknown>): VaultAnswer {
    this.calls.push({ cmd, args });
    if (this.failWrites !== null && !cmd.endsWith('_get')) return { error: this.failWrites };
    const realm = String(args.realm);
    const documents = cmd.startsWith('signin_keys_');
    const held = documents ? this.docs : this.singles;
    if (cmd === 'signin_keys_set' && !documentOk(String(args.doc))) return { error: 'Not a list of sign-in keys.' };
    if (cmd === 'signin_key_set' && !signinKey.test(String(args.key))) return { error: 'Not a sign-in key.' };
    if (!realms.has(realm)) return { error: `Unknown realm ${realm}` };
    switch (cmd.replace(/^signin_keys?_/, '')) {
      case 'get':
        return { value: held.get(realm) ?? null };
      case 'set':
        held.set(realm, String(documents ? args.doc : args.key));
        return { value: null };
      case 'delete':
        held.delete(realm);
        return { value: null };
      default:
        return { error: `Command ${cmd} not found` };
    }
  }

  /** The account names of a realm's document, in order; null without one. */
  names(realm = 'main'): string[] | null {
    const doc = this.docs.get(realm);
    return doc === undefined ? null : (JSON.parse(doc) as { accounts: { name: string }[] }).accounts.map((a) => a.name);
  }
}

/** Hands the stub's sign-in key commands to the vault in this process. */
const vaultScript = `
(() => {
  const channel = window.__MORVENDEL_IPC__;
  const invoke = channel.invoke.bind(channel);
  channel.invoke = (cmd, args) =>
    /^signin_keys?_/.test(cmd)
      ? window.__morvendelVault(cmd, args).then((answer) => ('error' in answer ? Promise.reject(answer.error) : answer.value))
      : invoke(cmd, args);
})();
`;

export interface SessionScene extends OpensClients {
  readonly vault: KeyVault;
  /** Fresh relay sessions refused (closed with 4004) before the next one is let through. */
  refuseSessions: number;
  /** Relay sessions refused so far. */
  refused: number;
  /** Opens the client as the program runs it, in a new context; `prepare` runs before the page loads. */
  openClient(prepare?: (page: Page) => Promise<void>, options?: BrowserContextOptions): Promise<ClientPage>;
  close(): Promise<void>;
}

/** Carries one relay socket of the page to the realm on its own port, both ways, with close codes. */
function forward(route: WebSocketRoute, port: number): void {
  const target = new URL(route.url());
  target.host = `127.0.0.1:${port}`;
  const upstream = new WebSocket(target.href);
  const waiting: (string | Buffer)[] = [];
  route.onMessage((message) => {
    if (upstream.readyState === WebSocket.OPEN) upstream.send(message);
    else waiting.push(message);
  });
  route.onClose((code, reason) => {
    if (upstream.readyState === WebSocket.OPEN || upstream.readyState === WebSocket.CONNECTING) {
      upstream.close(code && code >= 3000 ? code : 1000, reason);
    }
  });
  upstream.on('open', () => {
    for (const message of waiting.splice(0)) upstream.send(message);
  });
  upstream.on('message', (data: Buffer, binary: boolean) => route.send(binary ? data : data.toString('utf8')));
  upstream.on('close', (code: number, reason: Buffer) => {
    // A close without a code (a dropped connection) cannot be sent on; the page sees no code either.
    if (code === 1005 || code === 1006) void route.close();
    else void route.close({ code, reason: reason.toString() });
  });
  upstream.on('error', () => void route.close());
}

export async function startSessionScene(): Promise<SessionScene> {
  ensureTestBuild();
  const { realm, browser } = await startRealmAndBrowser({ port: scenePort('MORVENDEL_SESSION_TEST_PORT'), staticDir: testDist });
  const realmPort = Number(new URL(realm.origin).port);
  const vault = new KeyVault();
  const relay = new RegExp(`^ws://${new URL(realm.origin).host.replace(/\./g, '\\.')}/web-client/ws/`);
  const scene: SessionScene = {
    realm,
    vault,
    refuseSessions: 0,
    refused: 0,
    async openClient(prepare, options = {}) {
      const context = await browser.newContext({ viewport: { width: 1320, height: 860 }, ...options });
      await context.routeWebSocket(relay, (route) => {
        if (scene.refuseSessions > 0) {
          scene.refuseSessions -= 1;
          scene.refused += 1;
          void route.close({ code: 4004, reason: 'The realm is restarting.' });
          return;
        }
        forward(route, realmPort);
      });
      const page = await context.newPage();
      const client = new ClientPage(page);
      await page.addInitScript(testSiteScript(realm.origin));
      await installDesktopStub(page, { 'plugin:updater|check': { value: null } });
      await page.exposeFunction('__morvendelVault', (cmd: string, args: Record<string, unknown>) => vault.handle(cmd, args));
      await page.addInitScript({ content: vaultScript });
      if (prepare) await prepare(page);
      await page.goto(`${realm.origin}/`);
      return client;
    },
    open: (how = {}) => scene.openClient(preparation(how), how.context),
    async close() {
      await browser.close();
      await realm.stop();
    },
  };
  return scene;
}

/** The text of the resume notice, or null when none shows. */
export function resumeNoteText(page: Page): Promise<string | null> {
  return page.evaluate(() => document.getElementById('morvendel-resume')?.textContent ?? null);
}
