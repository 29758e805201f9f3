import { afterEach, describe, expect, it, vi } from 'vitest';
import { createBridgeStore } from './bridgeStore';
import type { KeyValueStorage } from './bridgeStore';
import { createDesktopBridge, noUpdateWaitingText, openLinkFailedText } from './desktopBridge';
import type { DesktopBridge } from './desktopBridge';
import type { EventHandler, Ipc, InvokeArgs } from './ipc';
import { leavingEvent, startBridge, storedSettingsOrDefaults } from './startBridge';
import { trayStatusSync } from './traySync';
import { createUpdateHook } from './updateHook';
import { compareVersions } from './versions';
import type { RelaySocket } from '../link/relaySocket';
import { memoryKeyValueStorage } from '../testing/memoryStorage';

type Answer = (args: InvokeArgs) => unknown;

/** A command channel that records every call and answers from a table (a thrown text rejects). */
function fakeIpc(answers: Record<string, Answer> = {}) {
  const calls: [string, InvokeArgs][] = [];
  const listeners = new Map<string, EventHandler>();
  const channels = new Map<number, (message: unknown) => void>();
  let nextChannel = 7;
  const ipc: Ipc = {
    invoke: async (cmd, args = {}) => {
      calls.push([cmd, args]);
      const answer = answers[cmd];
      return answer ? answer(args) : null;
    },
    listen: async (event, handler) => {
      if (answers['listen'] !== undefined) answers['listen']({});
      listeners.set(event, handler);
      return async () => void listeners.delete(event);
    },
    createChannel: (onMessage) => {
      const id = nextChannel++;
      channels.set(id, onMessage);
      return { id, close: () => void channels.delete(id) };
    },
  };
  return { ipc, calls, listeners, channels };
}

const noSocket: RelaySocket = { connect: () => {}, write: () => {}, isOpen: () => false, onData: () => {}, onError: () => {}, onClose: () => {} };

function bridgeWith(answers: Record<string, Answer> = {}, options: { storage?: KeyValueStorage; versionFile?: () => Promise<Response> } = {}) {
  const fake = fakeIpc(answers);
  const errors: unknown[][] = [];
  const fetchVersionFile = vi.fn(options.versionFile ?? (() => Promise.resolve(new Response('', { status: 404 }))));
  const bridge = createDesktopBridge({
    ipc: fake.ipc,
    store: createBridgeStore(() => options.storage ?? memoryKeyValueStorage()),
    socket: noSocket,
    fetchVersionFile,
    console: { error: (...args: unknown[]) => void errors.push(args) },
  });
  return { bridge, ...fake, errors, fetchVersionFile };
}

const settle = () => new Promise<void>((resolve) => setTimeout(resolve, 0));
const rejectWith = (text: string) => (): never => {
  throw text;
};

afterEach(() => {
  vi.useRealTimers();
});

describe('openExternal', () => {
  it.each([
    ['https', 'https://morvendel.example/hero/Bob', ['plugin:opener|open_url', { url: 'https://morvendel.example/hero/Bob' }]],
    ['http', 'http://example.org/', ['plugin:opener|open_url', { url: 'http://example.org/' }]],
    ['mailto', 'mailto:someone@example.org', undefined],
    ['file', 'file:///etc/passwd', undefined],
  ])('%s', async (_name, address, call) => {
    const { bridge, calls } = bridgeWith();
    await bridge.openExternal(address);
    expect(calls[0]).toEqual(call);
  });

  it('fails at once for an address that does not parse, and logs a failing opener', async () => {
    const { bridge, calls, errors } = bridgeWith({ 'plugin:opener|open_url': rejectWith('refused') });
    await expect(bridge.openExternal('not a url')).rejects.toThrow();
    expect(calls).toEqual([]);
    await bridge.openExternal('https://example.org/');
    expect(errors).toEqual([[openLinkFailedText, 'refused']]);
  });
});

describe('store', () => {
  it('answers defaults, keeps JSON, and answers the default again after reset', () => {
    const storage = memoryKeyValueStorage();
    const { bridge } = bridgeWith({}, { storage });
    expect(bridge.store.get('settings')).toEqual({ equipmentIcons: 'modern', realm: 'main' });
    expect(bridge.store.get('accounts')).toEqual([]);
    expect(bridge.store.get('deviceId')).toBeUndefined();
    bridge.store.set('accounts', ['Bob']);
    expect(storage.getItem('morvendel.desktop.accounts')).toBe('["Bob"]');
    bridge.store.reset('accounts');
    expect(bridge.store.get('accounts')).toEqual([]);
  });

  it('a stored text that is not JSON makes get fail', () => {
    const { bridge } = bridgeWith({}, { storage: memoryKeyValueStorage({ 'morvendel.desktop.settings': '{oops' }) });
    expect(() => bridge.store.get('settings')).toThrow(SyntaxError);
  });

  it.each([
    ['without keepPlaying', { uiStyle: 'java' }, true],
    ['with keepPlaying true', { keepPlaying: true }, true],
    ['with keepPlaying false', { keepPlaying: false }, false],
    ['with keepPlaying "false"', { keepPlaying: 'false' }, true],
  ])('every set of settings tells the shell the keep-playing choice: %s', async (_name, settings, on) => {
    const { bridge, calls } = bridgeWith({ keep_playing_set: rejectWith('ignored') });
    bridge.store.set('settings', settings);
    bridge.store.set('settings', settings);
    bridge.store.set('accounts', []);
    await settle();
    expect(calls).toEqual([
      ['keep_playing_set', { on }],
      ['keep_playing_set', { on }],
    ]);
  });
});

describe('update check', () => {
  const offered = { version: '1.6.20', date: null, body: null };

  it('holds an offered update and runs the callback', async () => {
    const { bridge, fetchVersionFile } = bridgeWith({ 'plugin:updater|check': () => offered });
    const callback = vi.fn();
    expect(bridge.canInstallUpdate()).toBe(false);
    await bridge.onUpdateAvailable(callback);
    expect(callback).toHaveBeenCalledOnce();
    expect(bridge.canInstallUpdate()).toBe(true);
    expect(fetchVersionFile).not.toHaveBeenCalled();
  });

  it('a check that answers no update ends there, whatever the version file says', async () => {
    const versionFile = () => Promise.resolve(Response.json({ version: '9.9.9' }));
    const { bridge, fetchVersionFile } = bridgeWith({ 'plugin:updater|check': () => null }, { versionFile });
    const callback = vi.fn();
    await bridge.onUpdateAvailable(callback);
    expect(callback).not.toHaveBeenCalled();
    expect(fetchVersionFile).not.toHaveBeenCalled();
  });

  it.each([
    ['a newer published version', () => Response.json({ version: '1.6.20' }), true],
    ['the same version', () => Response.json({ version: '1.6.19' }), false],
    ['a file that is not found', () => new Response('{"version":"2.0"}', { status: 404 }), false],
    ['a file that is not JSON', () => new Response('<html>'), false],
    ['a version that is not a text', () => Response.json({ version: 2 }), false],
  ])('a failed check falls back to the version file: %s', async (_name, answer, runs) => {
    const { bridge } = bridgeWith(
      { 'plugin:updater|check': rejectWith('offline'), 'plugin:app|version': () => '1.6.19' },
      { versionFile: () => Promise.resolve(answer()) },
    );
    const callback = vi.fn();
    await bridge.onUpdateAvailable(callback);
    expect(callback.mock.calls.length).toBe(runs ? 1 : 0);
    expect(bridge.canInstallUpdate()).toBe(false);
  });

  it('installUpdate without a held update fails with "No update is waiting."', async () => {
    const { bridge } = bridgeWith();
    await expect(bridge.installUpdate(() => {})).rejects.toThrow(noUpdateWaitingText);
  });

  it.each([
    ['a known length', 1000, [0, 25, 100, 100], true],
    ['no length', undefined, [null, null, null, null], true],
  ])('installUpdate reports progress for %s, then restarts', async (_name, contentLength, reports, restarts) => {
    const fake = bridgeWith({
      'plugin:updater|check': () => offered,
      'plugin:updater|download_and_install': (args) => {
        const deliver = fake.channels.get(args.onEvent as number);
        deliver?.({ event: 'Started', data: contentLength === undefined ? {} : { contentLength } });
        deliver?.({ event: 'Progress', data: { chunkLength: 250 } });
        deliver?.({ event: 'Progress', data: { chunkLength: 750 } });
        deliver?.({ event: 'Progress', data: { chunkLength: 10 } });
        deliver?.({ event: 'Finished' });
        return null;
      },
    });
    await fake.bridge.onUpdateAvailable(() => {});
    const progress: (number | null)[] = [];
    await fake.bridge.installUpdate((percent) => progress.push(percent));
    expect(progress).toEqual(reports);
    expect(fake.calls.map(([cmd]) => cmd).includes('plugin:process|restart')).toBe(restarts);
    expect(fake.channels.size).toBe(0);
  });

  it('a failed download rejects and does not restart', async () => {
    const fake = bridgeWith({
      'plugin:updater|check': () => offered,
      'plugin:updater|download_and_install': rejectWith('the update was refused: bad signature'),
    });
    await fake.bridge.onUpdateAvailable(() => {});
    await expect(fake.bridge.installUpdate(() => {})).rejects.toBe('the update was refused: bad signature');
    expect(fake.calls.map(([cmd]) => cmd)).not.toContain('plugin:process|restart');
  });
});

describe('shell commands', () => {
  it('sign-in keys, tray status and attention go to their commands with their arguments', async () => {
    const { bridge, calls } = bridgeWith({ signin_keys_get: () => '{"v":2}', signin_key_get: () => null, tray_status: rejectWith('too long') });
    expect(await bridge.signinKeys.get('main')).toBe('{"v":2}');
    expect(await bridge.signinKeys.set('main', '{"v":2}')).toBeNull();
    expect(await bridge.signinKeys.remove('test')).toBeNull();
    expect(await bridge.signinKey.get('main')).toBeNull();
    expect(await bridge.signinKey.remove('main')).toBeNull();
    bridge.keepPlaying.status('Bob');
    bridge.sendActionIndicator();
    await settle();
    expect(calls).toEqual([
      ['signin_keys_get', { realm: 'main' }],
      ['signin_keys_set', { realm: 'main', doc: '{"v":2}' }],
      ['signin_keys_delete', { realm: 'test' }],
      ['signin_key_get', { realm: 'main' }],
      ['signin_key_delete', { realm: 'main' }],
      ['tray_status', { name: 'Bob' }],
      ['plugin:window|request_user_attention', { label: 'main', value: 'Informational' }],
    ]);
  });

  it('a shell failure reaches the caller as its error text', async () => {
    const { bridge } = bridgeWith({ signin_keys_set: rejectWith('The document is too long.') });
    await expect(bridge.signinKeys.set('main', 'x')).rejects.toBe('The document is too long.');
  });
});

describe('start and leaving', () => {
  function started(answers: Record<string, Answer>, closeForLeaving: () => Promise<void>, storage = memoryKeyValueStorage()) {
    const fake = bridgeWith(answers, { storage });
    const installed: DesktopBridge[] = [];
    const warnings: unknown[][] = [];
    startBridge({
      ipc: fake.ipc,
      bridge: fake.bridge,
      closeForLeaving,
      install: (bridge) => void installed.push(bridge),
      console: { warn: (...args: unknown[]) => void warnings.push(args) },
    });
    return { ...fake, installed, warnings };
  }

  it('installs the bridge and tells the shell the stored keep-playing choice', async () => {
    const storage = memoryKeyValueStorage({ 'morvendel.desktop.settings': '{"keepPlaying":false}' });
    const { installed, calls, bridge } = started({}, async () => {}, storage);
    await settle();
    expect(installed).toEqual([bridge]);
    expect(calls).toEqual([['keep_playing_set', { on: false }]]);
  });

  it('a damaged stored settings text does not stop the start: the defaults apply', async () => {
    const storage = memoryKeyValueStorage({ 'morvendel.desktop.settings': 'not json' });
    const { installed, calls, warnings } = started({}, async () => {}, storage);
    await settle();
    expect(installed).toHaveLength(1);
    expect(calls).toEqual([['keep_playing_set', { on: true }]]);
    expect(warnings).toHaveLength(1);
  });

  it('on morvendel-leaving, closes for leaving and then invokes leaving_done', async () => {
    const order: string[] = [];
    let finishClose = (): void => {};
    const { listeners, calls } = started({ leaving_done: () => void order.push('leaving_done') }, () => {
      order.push('closeForLeaving');
      return new Promise((resolve) => (finishClose = resolve));
    });
    await settle();
    listeners.get(leavingEvent)?.({ event: leavingEvent, payload: null });
    await settle();
    expect(order).toEqual(['closeForLeaving']);
    finishClose();
    await settle();
    expect(order).toEqual(['closeForLeaving', 'leaving_done']);
    expect(calls.at(-1)).toEqual(['leaving_done', {}]);
  });

  it('a failing subscription or leaving_done changes nothing at start', async () => {
    const { installed } = started({ listen: rejectWith('no events'), leaving_done: rejectWith('late') }, async () => {});
    await settle();
    expect(installed).toHaveLength(1);
  });

  it('storedSettingsOrDefaults answers what is stored when it parses', () => {
    const store = createBridgeStore(() => memoryKeyValueStorage({ 'morvendel.desktop.settings': '{"uiStyle":"java"}' }));
    expect(storedSettingsOrDefaults(store, { warn: () => {} })).toEqual({ uiStyle: 'java' });
  });
});

describe('compareVersions', () => {
  it.each([
    ['1.6.20', '1.6.19', true],
    ['1.6.19', '1.6.20', false],
    ['1.6', '1.6.0', false],
    ['1.6.0', '1.6', false],
    ['1.10', '1.9', true],
    ['2', '1.99.99', true],
    ['1.x.1', '1.0.0', true],
    ['1.6.19', '1.6.19', false],
  ])('%s newer than %s: %s', (a, b, newer) => {
    expect(compareVersions(a, b)).toBe(newer);
  });
});

describe('update hook', () => {
  it('opens the update dialog from the check, and asks for attention only without focus', async () => {
    const dialogs: string[] = [];
    let focus = true;
    const { bridge, calls } = bridgeWith({ 'plugin:updater|check': () => ({ version: '2.0.0' }) });
    const hook = createUpdateHook({ bridge: () => bridge, openDialog: (type) => void dialogs.push(type), pageHasFocus: () => focus });
    hook.connect();
    await settle();
    expect(dialogs).toEqual(['updateAvailable']);
    hook.sendActionIndicator();
    focus = false;
    hook.sendActionIndicator();
    await settle();
    expect(calls.filter(([cmd]) => cmd === 'plugin:window|request_user_attention')).toHaveLength(1);
  });

  it('does nothing without a bridge', () => {
    const hook = createUpdateHook({ bridge: () => undefined, openDialog: () => {}, pageHasFocus: () => false });
    expect(() => {
      hook.connect();
      hook.sendActionIndicator();
    }).not.toThrow();
  });
});

describe('tray status sync', () => {
  function characterStore(name: unknown) {
    const listeners = new Set<() => void>();
    const state = { character: { name } };
    return {
      getState: () => state,
      subscribe: (listener: () => void) => (listeners.add(listener), () => void listeners.delete(listener)),
      setName(next: unknown) {
        state.character = { name: next };
        for (const listener of listeners) listener();
      },
    };
  }

  it('sends the trimmed name at most once per 800 ms, and nothing for a change that is undone in time', () => {
    vi.useFakeTimers();
    const store = characterStore(undefined);
    const sent: (string | null)[] = [];
    trayStatusSync(store, (name) => sent.push(name));
    expect(sent).toEqual([null]);
    store.setName('  Aragorn ');
    vi.advanceTimersByTime(400);
    store.setName('Legolas');
    vi.advanceTimersByTime(400);
    expect(sent).toEqual([null, 'Legolas']);
    store.setName('Gimli');
    store.setName('Legolas');
    vi.advanceTimersByTime(800);
    expect(sent).toEqual([null, 'Legolas']);
    store.setName('   ');
    vi.advanceTimersByTime(800);
    expect(sent).toEqual([null, 'Legolas', null]);
  });
});
