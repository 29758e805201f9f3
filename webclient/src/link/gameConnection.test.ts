import { describe, expect, it, vi } from 'vitest';
import { clientConfig } from '../config';
import { createBridgeStore } from '../bridge/bridgeStore';
import { createGameConnection, visitorIdFailedText } from './gameConnection';
import type { GameConnection, GameConnectionDeps, GameSocket } from './gameConnection';
import {
  createDeviceIdSource,
  createVisitorIdSource,
  handshakeExtraLines,
  newDeviceId,
  visitorNumber,
} from './handshake';
import { memoryKeyValueStorage } from '../testing/memoryStorage';

const visitor = '0a1b2c3d4e5f60718293a4b5c6d7e8f9';
const device = 'fedcba9876543210fedcba9876543210';
const key = 'ab'.repeat(32);
const pass = 'cd'.repeat(32);

interface Recorded {
  writes: string[];
  connects: { host: string; port: number }[];
  screen: string[];
  dialog: string | null;
  socket: GameSocket & { fail(): void; close(): void; data(text: string): void };
}

function setup(overrides: Partial<GameConnectionDeps> = {}): { connection: GameConnection; rec: Recorded; deps: GameConnectionDeps } {
  let onData: (text: string) => void = () => {};
  let onError = (): void => {};
  let onClose = (): void => {};
  const rec: Recorded = {
    writes: [],
    connects: [],
    screen: [],
    dialog: null,
    socket: {
      connect: (target) => void rec.connects.push(target),
      write: (text) => void rec.writes.push(text),
      onData: (cb) => (onData = cb),
      onError: (cb) => (onError = cb),
      onClose: (cb) => (onClose = cb),
      fail: () => onError(),
      close: () => onClose(),
      data: (text) => onData(text),
    },
  };
  const deps: GameConnectionDeps = {
    socket: rec.socket,
    screen: {
      currentDialog: () => rec.dialog,
      showConnectionFailed: () => {
        rec.screen.push('connectionFailed');
        rec.dialog = 'connectionFailed';
      },
      showFarewell: () => {
        rec.screen.push('clearCharacter+connectionClosed');
        rec.dialog = 'connectionClosed';
      },
    },
    bridgeStore: createBridgeStore(() => memoryKeyValueStorage({ 'morvendel.desktop.deviceId': JSON.stringify(device) })),
    keepRealmForStaff: () => {},
    isStaffDevice: () => false,
    settingsRealm: () => undefined,
    pageQuery: () => '',
    resumeHandshake: () => {},
    resumeWith: () => null,
    keyFor: async () => null,
    visitorId: async () => visitor,
    deviceId: createDeviceIdSource(),
    now: () => 1767225600123,
    requestIdle: (callback) => callback(),
    console: { debug: () => {}, error: () => {} },
    ...overrides,
  };
  return { connection: createGameConnection(() => deps), rec, deps };
}

/** Lets the handshake's promises settle. */
const settle = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** The values of the RESPONSE packets among `writes`. */
const responses = (writes: string[]): string[] =>
  writes.map((w) => {
    expect(w.startsWith('1\0') && w.endsWith('\0')).toBe(true);
    return w.slice(2, -1);
  });

describe('packet writers', () => {
  it.each<[string, (c: GameConnection) => void, string[]]>([
    ['sendString', (c) => c.sendString('hello'), ['hello\0']],
    ['sendResponse with a number', (c) => c.sendResponse(7), ['1\x007\0']],
    ['sendResponse with a text', (c) => c.sendResponse('Aragorn'), ['1\0Aragorn\0']],
    ['sendResponse with the empty text', (c) => c.sendResponse(''), ['1\0\0']],
    ['sendCancel', (c) => c.sendCancel(), ['2\0']],
    ['sendPing', (c) => c.sendPing(), ['3\0']],
    ['sendChat', (c) => c.sendChat('/afk background'), ['4\0/afk background\0']],
    ['sendExamine', (c) => c.sendExamine('Éowyn'), ['5\0Éowyn\0']],
    ['sendScoreboard', (c) => c.sendScoreboard(50), ['7\x0050\0']],
    ['sendPong', (c) => c.sendPong(), ['8\0']],
    ['sendPingRequest', (c) => c.sendPingRequest(5234), ['9\0', '1\x005234\0']],
    // A NUL inside a value would end it early and turn the rest into packets of its own.
    ['sendChat with NULs inside', (c) => c.sendChat('x\u00001\u00003'), ['4\0x13\0']],
    ['sendResponse with NULs inside', (c) => c.sendResponse('\0pw\0'), ['1\0pw\0']],
    ['sendExamine with a NUL inside', (c) => c.sendExamine('Bo\0b'), ['5\0Bob\0']],
    ['sendString with a NUL inside', (c) => c.sendString('a\0b'), ['ab\0']],
  ])('%s', (_name, send, bytes) => {
    const { connection, rec } = setup();
    send(connection);
    expect(rec.writes).toEqual(bytes);
  });

  it('logs the debug texts of the argument-less writers and the ping request', () => {
    const debug = vi.fn();
    const { connection } = setup({ console: { debug, error: () => {} } });
    connection.sendCancel();
    connection.sendPing();
    connection.sendPong();
    connection.sendPingRequest(6000);
    expect(debug.mock.calls).toEqual([['Send Cancel'], ['Send Ping'], ['Send Pong'], ['Send Ping Request', 6000]]);
  });
});

describe('handshake', () => {
  it('sends the nine responses, without a pass or a key, after an idle moment', async () => {
    const idle = { run: (): void => {} };
    const requestIdle = vi.fn((callback: () => void, _options: { timeout: number }) => void (idle.run = callback));
    const resumeHandshake = vi.fn();
    const { connection, rec } = setup({ requestIdle, resumeHandshake });
    connection.plannedRealm();
    connection.sendHandshake();
    expect(resumeHandshake).toHaveBeenCalledOnce();
    expect(requestIdle.mock.calls[0]?.[1]).toEqual({ timeout: 500 });
    await settle();
    expect(rec.writes).toEqual([]);
    idle.run();
    await settle();
    expect(responses(rec.writes)).toEqual([
      'BETA',
      '1.010',
      clientConfig.clientVersion,
      String(0x0a1b2c),
      visitor,
      '1767225600123',
      '',
      `MORVENDEL_DEVICE:${device}`,
      '',
    ]);
  });

  it('carries the resume pass and the sign-in key of the connection realm', async () => {
    const keyFor = vi.fn(async () => key);
    const { connection, rec } = setup({ keyFor, resumeWith: () => pass, pageQuery: () => '?realm=test' });
    connection.plannedRealm();
    connection.sendHandshake();
    await settle();
    expect(keyFor).toHaveBeenCalledWith('test');
    expect(responses(rec.writes).slice(6)).toEqual([
      `MORVENDEL_RESUME_WITH:${pass}`,
      `MORVENDEL_DEVICE:${device}`,
      `MORVENDEL_SIGNIN_WITH:${key}`,
    ]);
  });

  it('waits for the visitor id and the key before sending anything', async () => {
    let giveKey: (value: string | null) => void = () => {};
    const { connection, rec } = setup({ keyFor: () => new Promise((resolve) => (giveKey = resolve)) });
    connection.sendHandshake();
    await settle();
    expect(rec.writes).toEqual([]);
    giveKey(null);
    await settle();
    expect(rec.writes).toHaveLength(9);
  });

  it('asks for the visitor id again after a failure', async () => {
    const visitorId = vi.fn<() => Promise<string>>().mockRejectedValueOnce(new Error('no canvas')).mockResolvedValue(visitor);
    const { connection, rec } = setup({ visitorId });
    connection.sendHandshake();
    await settle();
    expect(visitorId).toHaveBeenCalledTimes(2);
    expect(responses(rec.writes)[4]).toBe(visitor);
  });

  it('goes on with an empty visitor id and a clear error when the library fails twice', async () => {
    const error = vi.fn();
    const { connection, rec } = setup({
      visitorId: () => Promise.reject(new Error('blocked')),
      console: { debug: () => {}, error },
    });
    connection.sendHandshake();
    await settle();
    expect(error.mock.calls[0]?.[0]).toBe(visitorIdFailedText);
    const values = responses(rec.writes);
    expect(values).toHaveLength(9);
    expect(values.slice(3, 5)).toEqual(['0', '']);
  });

  it.each([
    ['all f', 'ffffff' + '0'.repeat(26), 16777215],
    ['all 0', '000000' + 'f'.repeat(26), 0],
    ['mixed', visitor, 0x0a1b2c],
  ])('visitor number of %s', (_name, id, number) => {
    expect(visitorNumber(id)).toBe(number);
  });

  it.each([
    ['all three words, no values', 'x resume device stay', { resumePass: null, deviceId: null, signinKey: null }, ['', '', '']],
    ['only the words present add lines', 'x device', { resumePass: pass, deviceId: device, signinKey: key }, [`MORVENDEL_DEVICE:${device}`]],
    ['"stays" is not "stay"', 'x stays device', { resumePass: null, deviceId: device, signinKey: key }, [`MORVENDEL_DEVICE:${device}`]],
    ['an upper-case device id is empty', 'resume device stay', { resumePass: null, deviceId: device.toUpperCase(), signinKey: null }, ['', '', '']],
    ['a short key is empty', 'a  stay\tdevice', { resumePass: null, deviceId: device, signinKey: 'ab' }, [`MORVENDEL_DEVICE:${device}`, '']],
  ])('extra lines: %s', (_name, capabilities, values, lines) => {
    expect(handshakeExtraLines(capabilities, values)).toEqual(lines);
  });
});

describe('device id', () => {
  const deviceKey = 'morvendel.desktop.deviceId';

  it.each([
    ['nothing stored', undefined],
    ['an upper-case id', JSON.stringify(device.toUpperCase())],
    ['a text that is not JSON', '{broken'],
    ['a number', '12'],
  ])('replaces %s by a new lower-case id, stored and reused in the page', (_name, stored) => {
    const storage = memoryKeyValueStorage(stored === undefined ? {} : { [deviceKey]: stored });
    const store = createBridgeStore(() => storage);
    const deviceId = createDeviceIdSource(() => device);
    expect(deviceId(store)).toBe(device);
    expect(storage.items.get(deviceKey)).toBe(JSON.stringify(device));
    storage.items.delete(deviceKey);
    expect(deviceId(store)).toBe(device);
  });

  it('keeps a valid stored id, and works without a store or when storing fails', () => {
    const kept = createBridgeStore(() => memoryKeyValueStorage({ [deviceKey]: JSON.stringify(device) }));
    expect(createDeviceIdSource(() => 'new')(kept)).toBe(device);
    const made = createDeviceIdSource(() => device);
    expect(made(null)).toBe(device);
    const refusing = createBridgeStore(() => ({
      getItem: () => null,
      setItem: () => {
        throw new Error('quota');
      },
      removeItem: () => {},
    }));
    expect(made(refusing)).toBe(device);
  });

  it('newDeviceId is 32 lower-case hex digits from the random source', () => {
    expect(newDeviceId()).toMatch(/^[0-9a-f]{32}$/);
    const fixed = newDeviceId({
      getRandomValues: <T extends ArrayBufferView | null>(array: T) => {
        if (array instanceof Uint8Array) array.set([0, 1, 0xab, 0xff]);
        return array;
      },
    });
    expect(fixed).toBe('0001abff' + '0'.repeat(24));
  });
});

describe('visitor id source', () => {
  it('holds a successful answer and drops a failed one', async () => {
    const compute = vi.fn<() => Promise<string>>().mockRejectedValueOnce(new Error('x')).mockResolvedValue(visitor);
    const source = createVisitorIdSource(compute);
    await expect(source()).rejects.toThrow('x');
    await expect(source()).resolves.toBe(visitor);
    await expect(source()).resolves.toBe(visitor);
    expect(compute).toHaveBeenCalledTimes(2);
  });
});

describe('realm plan', () => {
  it.each([
    ['main by default', {}, 'main'],
    ['test from the page query', { pageQuery: () => '?realm=test' }, 'test'],
    ['the test setting on a staff device', { isStaffDevice: () => true, settingsRealm: (): string => 'test' }, 'test'],
    ['main for the test setting on another device', { settingsRealm: (): string => 'test' }, 'main'],
  ] as const)('%s', (_name, overrides, realm) => {
    const { connection, rec } = setup(overrides);
    expect(connection.realm()).toBeNull();
    expect(connection.plannedRealm()).toBe(realm);
    connection.connect(() => {});
    expect(rec.connects).toEqual([{ host: clientConfig.realm[realm], port: 43302 }]);
    expect(connection.realm()).toBe(realm);
  });

  it('puts the stored settings right first and keeps the target for the page', () => {
    const keepRealmForStaff = vi.fn();
    let query = '?realm=test';
    const { connection } = setup({ keepRealmForStaff, pageQuery: () => query });
    expect(connection.plannedRealm()).toBe('test');
    query = '';
    expect(connection.plannedRealm()).toBe('test');
    expect(keepRealmForStaff).toHaveBeenCalledOnce();
  });
});

describe('end of the connection', () => {
  it('hands data to the data function, a failure to Connection Failed, a close to Farewell once', () => {
    const chunks: string[] = [];
    const { connection, rec } = setup();
    connection.connect((chunk) => chunks.push(chunk));
    rec.socket.data('2\n');
    expect(chunks).toEqual(['2\n']);
    rec.socket.fail();
    expect(rec.screen).toEqual(['connectionFailed']);
    rec.socket.close();
    rec.socket.close();
    expect(rec.screen).toEqual(['connectionFailed', 'clearCharacter+connectionClosed']);
  });

  it('sends a chat text now only over an open, unsilenced connection, and says whether it did', () => {
    let open = false;
    const { connection, rec } = setup();
    rec.socket.isOpen = () => open;
    let claim = false;
    connection.setDisconnectHandler(() => claim);
    connection.connect(() => {});
    expect(connection.sendChatNow('/raven Ann hi')).toBe(false);
    open = true;
    expect(connection.sendChatNow('/raven Ann hi\0x')).toBe(true);
    expect(rec.writes).toEqual(['4\0/raven Ann hix\0']);
    claim = true;
    rec.socket.close();
    expect(connection.sendChatNow('/raven Ann again')).toBe(false);
    expect(rec.writes).toHaveLength(1);
  });

  it('a claimed end opens nothing and silences writes until reconnect', () => {
    const { connection, rec } = setup();
    let claim = true;
    connection.setDisconnectHandler(() => claim);
    connection.connect(() => {});
    rec.socket.close();
    rec.socket.fail();
    expect(rec.screen).toEqual([]);
    connection.sendChat('hello?');
    expect(rec.writes).toEqual([]);
    claim = false;
    connection.reconnect();
    expect(rec.connects).toHaveLength(2);
    connection.sendChat('back');
    expect(rec.writes).toEqual(['4\0back\0']);
  });

  it('asks the account switch first and the resume machine only when the switch declines', () => {
    const order: string[] = [];
    const { connection } = setup();
    connection.setSwitchHandler(() => (order.push('switch'), true));
    connection.setDisconnectHandler(() => (order.push('resume'), true));
    expect(connection.disconnected()).toBe(true);
    connection.setSwitchHandler(() => (order.push('switch'), false));
    expect(connection.disconnected()).toBe(true);
    expect(order).toEqual(['switch', 'switch', 'resume']);
  });

  it('reconnect without a target does nothing', () => {
    const { connection, rec } = setup();
    connection.reconnect();
    expect(rec.connects).toEqual([]);
  });
});
