// The service worker of web builds, run against a fake worker scope.
import { readFileSync } from 'node:fs';
import { runInNewContext } from 'node:vm';
import { fileURLToPath } from 'node:url';
import { describe, expect, it, vi } from 'vitest';

const script = readFileSync(fileURLToPath(new URL('../public/sw.js', import.meta.url)), 'utf8');

interface FakeClient {
  url: string;
  focus?: () => Promise<FakeClient>;
}

type Handler = (event: Record<string, unknown>) => void;

/** Loads sw.js into a fresh scope of fakes and answers the scope with its handlers. */
function loadWorker(windows: FakeClient[] = []) {
  const handlers = new Map<string, Handler>();
  const self = {
    addEventListener: (type: string, handler: Handler) => handlers.set(type, handler),
    skipWaiting: vi.fn(() => Promise.resolve()),
    clients: {
      claim: vi.fn(() => Promise.resolve()),
      matchAll: vi.fn(() => Promise.resolve(windows)),
      openWindow: vi.fn((url: string) => Promise.resolve({ url })),
    },
    registration: {
      showNotification: vi.fn((_title: string, _options: Record<string, unknown>) => Promise.resolve()),
    },
  };
  runInNewContext(script, { self });

  /** Dispatches an event; answers what it handed to waitUntil. */
  const dispatch = async (type: string, fields: Record<string, unknown> = {}) => {
    const waited: Promise<unknown>[] = [];
    const handler = handlers.get(type);
    if (!handler) throw new Error(`no ${type} handler`);
    handler({ ...fields, waitUntil: (p: Promise<unknown>) => waited.push(p) });
    return Promise.all(waited);
  };
  return { self, handlers, dispatch };
}

/** A push message's data as the push service hands it over. */
const pushData = (text: string) => ({
  text: () => text,
  json: () => JSON.parse(text) as unknown,
});

describe('sw.js', () => {
  it('handles exactly install, activate, push and notification click (no fetch handler)', () => {
    expect([...loadWorker().handlers.keys()].sort()).toEqual(['activate', 'install', 'notificationclick', 'push']);
  });

  it('becomes active at once on install', async () => {
    const { self, dispatch } = loadWorker();
    await dispatch('install');
    expect(self.skipWaiting).toHaveBeenCalledOnce();
  });

  it('claims every open page on activate', async () => {
    const { self, dispatch } = loadWorker();
    await dispatch('activate');
    expect(self.clients.claim).toHaveBeenCalledOnce();
  });

  it.each([
    {
      name: 'a JSON payload',
      data: pushData('{"title":"A raven","body":"Bob wrote","tag":"raven","category":"ravens"}'),
      title: 'A raven',
      body: 'Bob wrote',
      tag: 'raven',
      category: 'ravens',
    },
    { name: 'an absent payload', data: null, title: 'Morvendel', body: '', tag: 'morvendel', category: '' },
    {
      name: 'a payload that is not JSON',
      data: pushData('Your turn'),
      title: 'Morvendel',
      body: 'Your turn',
      tag: 'morvendel',
      category: '',
    },
    { name: 'a JSON payload without tag', data: pushData('{"body":"x"}'), title: 'Morvendel', body: 'x', tag: 'morvendel', category: '' },
    { name: 'a JSON payload that is not an object', data: pushData('null'), title: 'Morvendel', body: '', tag: 'morvendel', category: '' },
  ])('shows one notification for $name', async ({ data, title, body, tag, category }) => {
    const { self, dispatch } = loadWorker();
    await dispatch('push', { data });
    expect(self.registration.showNotification).toHaveBeenCalledOnce();
    const [shownTitle, options] = self.registration.showNotification.mock.calls[0] ?? [];
    expect(shownTitle).toBe(title);
    expect(JSON.parse(JSON.stringify(options))).toEqual({
      body,
      tag,
      icon: 'icons/icon-192.png',
      badge: 'icons/icon-192.png',
      data: { category },
    });
  });

  it('gives two untagged notifications the same tag, so the second replaces the first', async () => {
    const { self, dispatch } = loadWorker();
    await dispatch('push', { data: pushData('{"body":"one"}') });
    await dispatch('push', { data: pushData('two') });
    const tags = self.registration.showNotification.mock.calls.map((call) => call[1].tag);
    expect(tags).toEqual(['morvendel', 'morvendel']);
  });

  it('focuses an open game window on a notification click', async () => {
    const other: FakeClient = { url: 'https://morvendel.example/forum/', focus: vi.fn() };
    const unfocusable: FakeClient = { url: 'https://morvendel.example/web-client/old' };
    const game: FakeClient = { url: 'https://morvendel.example/web-client/', focus: vi.fn(() => Promise.resolve(game)) };
    const second: FakeClient = { url: 'https://morvendel.example/web-client/?x', focus: vi.fn() };
    const { self, dispatch } = loadWorker([other, unfocusable, game, second]);
    const close = vi.fn();
    await dispatch('notificationclick', { notification: { close } });
    expect(close).toHaveBeenCalledOnce();
    expect(game.focus).toHaveBeenCalledOnce();
    expect(other.focus).not.toHaveBeenCalled();
    expect(second.focus).not.toHaveBeenCalled();
    expect(self.clients.openWindow).not.toHaveBeenCalled();
    expect(self.clients.matchAll).toHaveBeenCalledWith({ type: 'window', includeUncontrolled: true });
  });

  it('opens a window at its scope when no game window is open', async () => {
    const other: FakeClient = { url: 'https://morvendel.example/forum/', focus: vi.fn() };
    const { self, dispatch } = loadWorker([other]);
    const close = vi.fn();
    await dispatch('notificationclick', { notification: { close } });
    expect(close).toHaveBeenCalledOnce();
    expect(other.focus).not.toHaveBeenCalled();
    expect(self.clients.openWindow).toHaveBeenCalledWith('./');
  });

  it('has LF line ends (its script digest is taken over them)', () => {
    expect(script).not.toContain('\r');
  });
});
