import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clientConfig } from '../config';
import {
  createRelayTransport,
  insecureRelayText,
  newSessionId,
  relaySocketUrl,
} from './relaySocket';
import type { RelayEnvironment, RelayWebSocket } from './relaySocket';
import { utf8Length } from './utf8Text';

const base = 'https://site.example/web-client/ws/';
const page = 'morvendel://localhost/index.html';
const mainTarget = { host: clientConfig.realm.main, port: clientConfig.PORT };
const testTarget = { host: clientConfig.realm.test, port: clientConfig.PORT };

/** A WebSocket that tests open, feed and close by hand; it records what was sent and how it was closed. */
class FakeSocket extends EventTarget implements RelayWebSocket {
  readyState = 0;
  binaryType: BinaryType = 'blob';
  readonly sent: string[] = [];
  closedWith: { code: number | undefined; reason: string | undefined } | null = null;
  throwOnClose = false;

  constructor(readonly url: string) {
    super();
  }
  send(data: string): void {
    if (this.readyState !== 1) throw new Error('not open');
    this.sent.push(data);
  }
  close(code?: number, reason?: string): void {
    if (this.throwOnClose) throw new Error('close failed');
    this.closedWith = { code, reason };
    this.readyState = 2;
  }
  open(): void {
    this.readyState = 1;
    this.dispatchEvent(new Event('open'));
  }
  receive(data: unknown): void {
    this.dispatchEvent(Object.assign(new Event('message'), { data }));
  }
  /** The peer or the network ends the socket with `code`. */
  drop(code: number): void {
    this.readyState = 3;
    this.dispatchEvent(Object.assign(new Event('close'), { code, reason: '' }));
  }
  get query(): URLSearchParams {
    return new URL(this.url).searchParams;
  }
}

interface Harness {
  sockets: FakeSocket[];
  last(): FakeSocket;
  data: string[];
  failures: number;
  closes: number;
  pill: boolean[];
  errors: unknown[][];
  visible: boolean;
  transport: ReturnType<typeof createRelayTransport>;
  socket: ReturnType<ReturnType<typeof createRelayTransport>['createRelaySocket']>;
  window: EventTarget;
  document: EventTarget;
}

function harness(): Harness {
  let sessions = 0;
  const h: Partial<Harness> & { sockets: FakeSocket[]; data: string[]; pill: boolean[]; errors: unknown[][] } = {
    sockets: [],
    data: [],
    pill: [],
    errors: [],
    failures: 0,
    closes: 0,
    visible: true,
  };
  const env: RelayEnvironment = {
    createWebSocket: (url) => {
      const socket = new FakeSocket(url);
      h.sockets.push(socket);
      return socket;
    },
    clock: { now: () => Date.now(), setTimeout: (cb, ms) => setTimeout(cb, ms), clearTimeout: (t) => clearTimeout(t) },
    pageAddress: () => page,
    pageVisible: () => h.visible ?? true,
    pill: { show: () => h.pill.push(true), hide: () => h.pill.push(false) },
    newSessionId: () => `session-${++sessions}`,
    console: { error: (...args: unknown[]) => h.errors.push(args) },
  };
  const transport = createRelayTransport(env);
  const socket = transport.createRelaySocket(() => base);
  socket.onData((text) => h.data.push(text));
  socket.onError(() => (h.failures = (h.failures ?? 0) + 1));
  socket.onClose(() => (h.closes = (h.closes ?? 0) + 1));
  const window = new EventTarget();
  const document = new EventTarget();
  transport.installPageHandlers({ window, document, setInterval: (cb, ms) => setInterval(cb, ms) });
  return Object.assign(h, {
    transport,
    socket,
    window,
    document,
    last: () => {
      const socket = h.sockets.at(-1);
      if (!socket) throw new Error('no socket was opened');
      return socket;
    },
  }) as Harness;
}

/** The pill is shown now: its last change was a show. */
const pillShown = (h: Harness): boolean => h.pill.at(-1) === true;

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date('2026-03-01T12:00:00Z'));
});
afterEach(() => {
  vi.useRealTimers();
});

describe('relay address', () => {
  it.each([
    ['https base from the desktop page', base, page, 'wss://site.example/web-client/ws/main?session=s'],
    ['http base from an http page', 'http://127.0.0.1:43380/web-client/ws/', 'http://127.0.0.1:43380/', 'ws://127.0.0.1:43380/web-client/ws/main?session=s'],
    ['http base from an https page', 'http://site.example/web-client/ws/', 'https://site.example/', 'wss://site.example/web-client/ws/main?session=s'],
    ['ws base from an http page', 'ws://site.example/web-client/ws/', 'http://site.example/', 'ws://site.example/web-client/ws/main?session=s'],
  ])('%s', (_name, relayBase, pageAddress, expected) => {
    expect(relaySocketUrl(relayBase, pageAddress, 'main', 's', null)).toBe(expected);
  });

  it('refuses an insecure WebSocket base on a secure page', () => {
    expect(() => relaySocketUrl('ws://site.example/web-client/ws/', 'https://site.example/', 'main', 's', null)).toThrow(
      insecureRelayText,
    );
  });

  it('adds resume and got after the session, in this order', () => {
    const url = relaySocketUrl(base, page, 'test', 'abc', { got: 1234 });
    expect(url).toBe('wss://site.example/web-client/ws/test?session=abc&resume=1&got=1234');
  });

  it('session ids are UUIDs where the page has them, else 32 lower-case hex digits', () => {
    expect(newSessionId({ randomUUID: () => '0f0e0d0c-0000-4000-8000-000000000000' })).toMatch(/^[0-9a-f-]{36}$/);
    const id = newSessionId({ getRandomValues: <T extends ArrayBufferView | null>(array: T) => {
      if (array instanceof Uint8Array) array.fill(0xab);
      return array;
    } });
    expect(id).toBe('ab'.repeat(16));
  });

  it.each([
    ['ascii', 'abc', 3],
    ['two-byte', 'é', 2],
    ['three-byte', '…', 3],
    ['surrogate pair', '😀', 4],
    ['mixed', 'a€😀\n', 1 + 3 + 4 + 1],
  ])('utf8Length of %s', (_name, text, bytes) => {
    expect(utf8Length(text)).toBe(bytes);
    expect(utf8Length(text)).toBe(new TextEncoder().encode(text).length);
  });
});

describe('connect', () => {
  it.each([
    ['another host', { host: 'elsewhere.example', port: clientConfig.PORT }],
    ['the realm host on another port', { host: clientConfig.realm.main, port: 80 }],
  ])('refuses %s without opening a socket', (_name, target) => {
    const h = harness();
    h.socket.connect(target);
    expect(h.sockets).toHaveLength(0);
    expect(h.failures).toBe(1);
    expect(h.errors[0]?.[0]).toBe(`Unsupported game server ${target.host}:${target.port}`);
  });

  it('opens the realm path with the session and no resume, asking for byte buffers', () => {
    const h = harness();
    h.socket.connect(testTarget);
    expect(h.last().url).toBe('wss://site.example/web-client/ws/test?session=session-1');
    expect(h.last().binaryType).toBe('arraybuffer');
  });

  it('a second connect closes the first socket with 4000, empties the queue and takes a new session', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    const first = h.last();
    h.socket.write('queued for the old session');
    h.socket.connect(mainTarget);
    expect(first.closedWith).toEqual({ code: 4000, reason: 'Leaving' });
    const second = h.last();
    expect(second.query.get('session')).toBe('session-2');
    expect(second.query.has('resume')).toBe(false);
    second.open();
    expect(second.sent).toEqual([]);
    // The old socket's late events count for nothing.
    first.drop(1000);
    expect(h.closes).toBe(0);
  });

  it('a socket that never opened and closes abnormally reports a failure and does not reconnect', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().drop(1006);
    vi.advanceTimersByTime(60_000);
    expect(h.failures).toBe(1);
    expect(h.sockets).toHaveLength(1);
  });
});

describe('writes', () => {
  it('queues texts while connecting and sends them in order on open, then sends directly', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.socket.write('a');
    h.socket.write('b');
    h.last().open();
    h.socket.write('c');
    expect(h.last().sent).toEqual(['a', 'b', 'c']);
  });

  it('with no socket and no reconnecting, reports one failure and drops the text', () => {
    const h = harness();
    h.socket.write('lost');
    h.socket.write('lost too');
    expect(h.failures).toBe(1);
    expect(h.errors.map((e) => e[0])).toEqual([
      'Cannot send game data before the WebSocket is connected.',
      'Cannot send game data before the WebSocket is connected.',
    ]);
  });

  it('texts written while reconnecting go out, in order, on the attempt that opens', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().drop(1006);
    h.socket.write('x');
    h.socket.write('y');
    vi.advanceTimersByTime(1000);
    h.socket.write('z');
    h.last().open();
    expect(h.last().sent).toEqual(['x', 'y', 'z']);
    expect(h.failures).toBe(0);
  });

  it('is open only while a write would go out at once', () => {
    const h = harness();
    expect(h.socket.isOpen()).toBe(false);
    h.socket.connect(mainTarget);
    expect(h.socket.isOpen()).toBe(false);
    h.last().open();
    expect(h.socket.isOpen()).toBe(true);
    h.last().drop(1006);
    expect(h.socket.isOpen()).toBe(false);
  });
});

describe('received data', () => {
  it('passes text and binary messages on and counts their UTF-8 bytes for the resume', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().receive('11\nhé\n');
    const bytes = new TextEncoder().encode('11\n€😀\n');
    h.last().receive(bytes.buffer.slice(0, 5)); // cut inside the euro sign
    h.last().receive(bytes.buffer.slice(5));
    expect(h.data.join('')).toBe('11\nhé\n11\n€😀\n');
    h.last().drop(1006);
    vi.advanceTimersByTime(1000);
    expect(h.last().query.get('got')).toBe(String(utf8Length('11\nhé\n') + bytes.length));
  });

  it('a relay resume keeps a character cut between two binary messages whole', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    const euro = new TextEncoder().encode('€');
    h.last().receive(euro.buffer.slice(0, 1));
    h.last().drop(1006);
    vi.advanceTimersByTime(1000);
    h.last().open();
    h.last().receive(euro.buffer.slice(1));
    expect(h.data.join('')).toBe('€');
  });

  it('a fresh connect starts a fresh decoder: bytes left by the old stream never reach the new one', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().receive(new TextEncoder().encode('€').buffer.slice(0, 2));
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().receive(new TextEncoder().encode('2\n').buffer);
    expect(h.data.join('')).toBe('2\n');
  });

  it('a message of another kind logs and reports one failure', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().receive({ not: 'text' });
    h.last().receive(42);
    expect(h.errors.map((e) => e[0])).toContain('Received an unsupported WebSocket message type.');
    expect(h.failures).toBe(1);
  });
});

describe('reconnecting', () => {
  it('tries after 1, 2, 4, 8, 15, 15 s with resume and got, keeping the path and session', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().receive('4\n');
    h.last().drop(1006);
    expect(pillShown(h)).toBe(true);
    for (const gap of [1000, 2000, 4000, 8000, 15000, 15000]) {
      const count = h.sockets.length;
      vi.advanceTimersByTime(gap - 1);
      expect(h.sockets).toHaveLength(count);
      vi.advanceTimersByTime(1);
      expect(h.sockets).toHaveLength(count + 1);
      const attempt = h.last();
      expect(attempt.url).toBe('wss://site.example/web-client/ws/main?session=session-1&resume=1&got=2');
      attempt.drop(1006);
    }
    expect(h.failures).toBe(0);
  });

  it('an attempt that opens ends reconnecting and hides the pill', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().drop(1006);
    vi.advanceTimersByTime(1000);
    h.last().open();
    expect(pillShown(h)).toBe(false);
    // A later drop starts over at 1 s.
    h.last().drop(1006);
    const count = h.sockets.length;
    vi.advanceTimersByTime(1000);
    expect(h.sockets).toHaveLength(count + 1);
  });

  it('gives up at the first attempt scheduled more than 600 s after the first failure, once', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().drop(1006);
    let attempts = 0;
    while (h.failures === 0 && attempts < 100) {
      vi.advanceTimersByTime(15_000);
      h.last().drop(1006);
      attempts++;
    }
    expect(h.failures).toBe(1);
    expect(pillShown(h)).toBe(false);
    // The last attempt was made within the window, the give-up came when the next was due.
    expect(Date.now() - new Date('2026-03-01T12:00:00Z').getTime()).toBeGreaterThan(600_000);
    const count = h.sockets.length;
    vi.advanceTimersByTime(120_000);
    expect(h.sockets).toHaveLength(count);
    expect(h.failures).toBe(1);
  });

  it.each([1001, 1011, 4004])('close code %i gives up at once, even while reconnecting', (code) => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().drop(1006);
    vi.advanceTimersByTime(1000);
    h.last().drop(code);
    expect(h.failures).toBe(1);
    expect(pillShown(h)).toBe(false);
    const count = h.sockets.length;
    vi.advanceTimersByTime(60_000);
    expect(h.sockets).toHaveLength(count);
  });

  it('1000 runs the close callback, but not after a failure of the same connect', () => {
    const normal = harness();
    normal.socket.connect(mainTarget);
    normal.last().open();
    normal.last().drop(1000);
    expect([normal.closes, normal.failures]).toEqual([1, 0]);

    const failed = harness();
    failed.socket.connect(mainTarget);
    failed.last().open();
    failed.last().receive(new Blob(['x']));
    failed.last().drop(1000);
    expect([failed.closes, failed.failures]).toEqual([0, 1]);
  });

  it('an older attempt that opens after a newer one started sends nothing and keeps the pill', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().drop(1006);
    vi.advanceTimersByTime(1000);
    const older = h.last();
    h.socket.write('waiting');
    // The page becomes visible again: an attempt at once supersedes the one still connecting.
    h.document.dispatchEvent(new Event('visibilitychange'));
    vi.advanceTimersByTime(0);
    const newer = h.last();
    expect(newer).not.toBe(older);
    older.open();
    expect(older.sent).toEqual([]);
    expect(pillShown(h)).toBe(true);
    older.drop(1011);
    expect(h.failures).toBe(0);
    newer.open();
    expect(newer.sent).toEqual(['waiting']);
    expect(pillShown(h)).toBe(false);
  });

  it('returning to a hidden page does not try at once', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().drop(1006);
    h.visible = false;
    h.window.dispatchEvent(new Event('online'));
    vi.advanceTimersByTime(999);
    expect(h.sockets).toHaveLength(1);
    h.visible = true;
    h.window.dispatchEvent(new Event('pageshow'));
    vi.advanceTimersByTime(0);
    expect(h.sockets).toHaveLength(2);
  });
});

describe('silence', () => {
  it('closes a socket silent for 150 s with 4001 "Silent" at the next check and resumes at once', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    const silent = h.last();
    silent.open();
    silent.receive('58\n');
    vi.advanceTimersByTime(149_999);
    expect(silent.closedWith).toBeNull();
    vi.advanceTimersByTime(30_000);
    expect(silent.closedWith).toEqual({ code: 4001, reason: 'Silent' });
    expect(pillShown(h)).toBe(true);
    vi.advanceTimersByTime(0);
    expect(h.last()).not.toBe(silent);
    expect(h.last().query.get('resume')).toBe('1');
    expect(h.last().query.get('got')).toBe('3');
    // The transport's own close calls nothing back.
    silent.drop(4001);
    expect([h.failures, h.closes]).toEqual([0, 0]);
  });

  it('a socket that keeps receiving is never closed, and focus checks at once', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    for (let i = 0; i < 20; i++) {
      vi.advanceTimersByTime(20_000);
      h.last().receive('58\n');
    }
    expect(h.last().closedWith).toBeNull();
    vi.setSystemTime(Date.now() + 150_000);
    h.window.dispatchEvent(new Event('focus'));
    expect(h.last().closedWith).toEqual({ code: 4001, reason: 'Silent' });
  });
});

describe('leaving', () => {
  it('closes with 4000 "Leaving" and settles on the close', async () => {
    const h = harness();
    h.socket.connect(mainTarget);
    const socket = h.last();
    socket.open();
    let settled = false;
    const leaving = h.transport.closeForLeaving().then(() => (settled = true));
    expect(socket.closedWith).toEqual({ code: 4000, reason: 'Leaving' });
    await Promise.resolve();
    expect(settled).toBe(false);
    socket.drop(4000);
    await leaving;
    expect(settled).toBe(true);
    expect([h.closes, h.failures]).toEqual([0, 0]);
  });

  it('settles after the wait when the socket never reports its close', async () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    let settled = false;
    const leaving = h.transport.closeForLeaving().then(() => (settled = true));
    await vi.advanceTimersByTimeAsync(699);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await leaving;
    expect(settled).toBe(true);
  });

  it('settles at once without a socket, and when closing throws', async () => {
    // Settled within the current turn: no timer advanced and no wait left behind.
    const settlesAtOnce = async (leave: () => Promise<void>): Promise<void> => {
      const timers = vi.getTimerCount();
      let settled = false;
      void leave().then(() => (settled = true));
      await Promise.resolve();
      await Promise.resolve();
      expect(settled).toBe(true);
      expect(vi.getTimerCount()).toBe(timers);
    };
    const h = harness();
    await settlesAtOnce(() => h.transport.closeForLeaving());
    h.socket.connect(mainTarget);
    const socket = h.last();
    socket.throwOnClose = true;
    await settlesAtOnce(() => h.transport.closeForLeaving());
    expect(socket.closedWith).toBeNull();
    expect(h.sockets).toHaveLength(1);
  });

  it('ends a reconnect under way: no further attempt, and the pill goes', async () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().drop(1006);
    expect(pillShown(h)).toBe(true);
    await h.transport.closeForLeaving();
    expect(pillShown(h)).toBe(false);
    vi.advanceTimersByTime(60_000);
    expect(h.sockets).toHaveLength(1);
    expect(pillShown(h)).toBe(false);
  });

  it('page hide closes an open socket with 4000 and a later page show resumes a reconnect under way', () => {
    const h = harness();
    h.socket.connect(mainTarget);
    h.last().open();
    h.last().drop(1006);
    vi.advanceTimersByTime(1000);
    const attempt = h.last();
    h.window.dispatchEvent(new Event('pagehide'));
    expect(attempt.closedWith).toEqual({ code: 4000, reason: 'Leaving' });
    vi.advanceTimersByTime(60_000);
    expect(h.sockets).toHaveLength(2);
    h.window.dispatchEvent(new Event('pageshow'));
    vi.advanceTimersByTime(0);
    expect(h.sockets).toHaveLength(3);
    expect(h.last().query.get('resume')).toBe('1');
  });
});
