import { describe, expect, it, vi } from 'vitest';
import { memoryKeyValueStorage } from '../../testing/memoryStorage';
import {
  alertsStorageKey,
  blockedText,
  createPushAlerts,
  decodeServerKey,
  loginFirstText,
  notAvailableText,
  notSupportedText,
  setupFailedText,
} from './pushAlerts';
import type { PushEnvironment } from './pushAlerts';

const ticket = 'cd'.repeat(32);
const webVersion = 'web-1.6.19 stay push';

/** A subscription as the browser hands it, recording its end. */
function fakeSubscription(endpoint = 'https://push.example/abc') {
  return {
    endpoint,
    ended: false,
    toJSON: () => ({ endpoint, keys: { p256dh: 'k', auth: 'a' } }),
    unsubscribe() {
      this.ended = true;
      return Promise.resolve(true);
    },
  };
}

/** A browser with push, whose service worker, push service and site answer as the test says. */
function browser(options: { permission?: NotificationPermission; key?: Response; subscribe?: Response; existing?: boolean; version?: string; storage?: Record<string, string> } = {}) {
  let subscription: ReturnType<typeof fakeSubscription> | null = options.existing ? fakeSubscription() : null;
  const subscribeOptions: PushSubscriptionOptionsInit[] = [];
  const pushManager = {
    getSubscription: () => Promise.resolve(subscription),
    subscribe: (init: PushSubscriptionOptionsInit) => {
      subscribeOptions.push(init);
      subscription = fakeSubscription();
      return Promise.resolve(subscription);
    },
  };
  const registration = { pushManager };
  const registered: [string, RegistrationOptions | undefined][] = [];
  const posts: [string, unknown][] = [];
  const storage = memoryKeyValueStorage(options.storage ?? {});
  const env: PushEnvironment = {
    version: options.version ?? webVersion,
    serviceWorker: {
      register: (path: string, init?: RegistrationOptions) => {
        registered.push([path, init]);
        return Promise.resolve(registration);
      },
      ready: Promise.resolve(registration),
      getRegistration: () => Promise.resolve(registration),
    } as unknown as ServiceWorkerContainer,
    pushManager: true,
    notification: { permission: options.permission ?? 'default', requestPermission: () => Promise.resolve(options.permission ?? 'granted') },
    storage: () => storage,
    fetch: vi.fn((input: string, init?: RequestInit) => {
      if (input.endsWith('/key')) return Promise.resolve(options.key ?? Response.json({ key: 'BPk' }));
      posts.push([input, JSON.parse(String(init?.body))]);
      return Promise.resolve(options.subscribe ?? Response.json({ ok: true }));
    }),
  };
  return { alerts: createPushAlerts(env), env, registered, posts, storage, subscribeOptions, subscription: () => subscription };
}

describe('decodeServerKey', () => {
  it.each([
    ['no padding needed', 'AQID', [1, 2, 3]],
    ['one = of padding', 'AQIDBA', [1, 2, 3, 4]],
    ['two = of padding', 'AQIDBAU', [1, 2, 3, 4, 5]],
    ['the URL alphabet', '-_8', [0xfb, 0xff]],
  ])('%s', (_name, text, bytes) => {
    expect([...decodeServerKey(text)]).toEqual(bytes);
  });
});

describe('turning alerts on', () => {
  it('fails at the first failing step: support, then the ticket, then the permission, then the key', async () => {
    const unsupported = browser({ version: 'desktop-1.6.19 stay' });
    unsupported.alerts.setPushTicket(ticket);
    await expect(unsupported.alerts.enableAlerts(['ravens'])).rejects.toThrow(notSupportedText);

    const noTicket = browser({ permission: 'denied', key: Response.json({}) });
    await expect(noTicket.alerts.enableAlerts(['ravens'])).rejects.toThrow(loginFirstText);
    noTicket.alerts.setPushTicket(ticket);
    await expect(noTicket.alerts.enableAlerts(['ravens'])).rejects.toThrow(blockedText);

    for (const key of [Response.json({}), Response.json({ key: 'BPk' }, { status: 503 }), new Response('<html>')]) {
      const noKey = browser({ permission: 'granted', key });
      noKey.alerts.setPushTicket(ticket);
      await expect(noKey.alerts.enableAlerts(['ravens'])).rejects.toThrow(notAvailableText);
      expect(noKey.posts).toEqual([]);
    }
  });

  it('registers the worker, subscribes with the decoded key and registers the subscription under the ticket', async () => {
    const page = browser({});
    page.alerts.setPushTicket(ticket);
    await page.alerts.enableAlerts(['ravens', 'realm']);
    expect(page.registered).toEqual([['/web-client/sw.js', { scope: '/web-client/' }]]);
    expect(page.subscribeOptions).toHaveLength(1);
    expect(page.subscribeOptions[0]?.userVisibleOnly).toBe(true);
    expect([...(page.subscribeOptions[0]?.applicationServerKey as Uint8Array)]).toEqual([...decodeServerKey('BPk')]);
    expect(page.posts).toEqual([
      ['/web-client/push/subscribe', { ticket, subscription: { endpoint: 'https://push.example/abc', keys: { p256dh: 'k', auth: 'a' } }, categories: ['ravens', 'realm'] }],
    ]);
    expect(page.storage.items.get(alertsStorageKey)).toBe('["ravens","realm"]');
  });

  it("fails with the site's error text, or the set-up text, and stores nothing", async () => {
    const refused = browser({ subscribe: Response.json({ error: 'Unknown ticket.' }, { status: 403 }) });
    refused.alerts.setPushTicket(ticket);
    await expect(refused.alerts.enableAlerts(['ravens'])).rejects.toThrow('Unknown ticket.');
    const broken = browser({ subscribe: new Response('bad gateway', { status: 502 }) });
    broken.alerts.setPushTicket(ticket);
    await expect(broken.alerts.enableAlerts(['ravens'])).rejects.toThrow(setupFailedText);
    expect(broken.storage.items.has(alertsStorageKey)).toBe(false);
  });
});

describe('the rest of push alerts', () => {
  it.each([
    ['nothing stored', undefined, ['ravens', 'bounties', 'realm']],
    ['a list', '["realm","ravens","bogus"]', ['ravens', 'realm']],
    ['an empty list', '[]', []],
    ['an object', '{"ravens":true}', ['ravens', 'bounties', 'realm']],
    ['damaged text', '[rav', ['ravens', 'bounties', 'realm']],
  ])('chosen categories with %s', (_name, stored, expected) => {
    const page = browser({ storage: stored === undefined ? {} : { [alertsStorageKey]: stored } });
    expect(page.alerts.loadAlertCategories()).toEqual(expected);
  });

  it('turning off tells the site the endpoint and ends the subscription', async () => {
    const page = browser({ existing: true });
    const subscription = page.subscription();
    await page.alerts.disableAlerts();
    expect(page.posts).toEqual([['/web-client/push/unsubscribe', { endpoint: 'https://push.example/abc' }]]);
    expect(subscription?.ended).toBe(true);
  });

  it('a new ticket re-registers an allowed subscription; without push the ticket is only kept', async () => {
    const allowed = browser({ existing: true, permission: 'granted', storage: { [alertsStorageKey]: '["bounties"]' } });
    allowed.alerts.setPushTicket(ticket);
    await vi.waitFor(() => expect(allowed.posts).toHaveLength(1));
    expect(allowed.posts[0]?.[1]).toMatchObject({ ticket, categories: ['bounties'] });

    const desktop = browser({ existing: true, permission: 'granted', version: 'desktop-1.6.19 stay' });
    desktop.alerts.setPushTicket(ticket);
    expect(desktop.alerts.alertsSupported()).toBe(false);
    expect(await desktop.alerts.currentPushSubscription()).toBeNull();
    await desktop.alerts.disableAlerts();
    expect(desktop.env.fetch).not.toHaveBeenCalled();
  });
});
