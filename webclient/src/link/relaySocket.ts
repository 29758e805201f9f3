// The game's text stream over the web site's WebSocket relay. Short outages are hidden
// from the game: a dropped socket is reopened with growing delays and the relay is asked to
// resume the same relay session after the bytes already received.
import { clientConfig, realmOfHost } from '../config';
import type { ConnectionTarget, ServerRealm } from '../config';
import { statusLook, statusPillShape, statusPlacement } from './statusLook';
import { utf8Length } from './utf8Text';

export const initialReconnectDelayMs = 1_000;
export const longestReconnectDelayMs = 15_000;
export const giveUpAfterMs = 600_000;
export const silenceLimitMs = 150_000;
export const silenceCheckEveryMs = 30_000;
export const leavingWaitMs = 700;
export const leavingClose = { code: 4000, reason: 'Leaving' } as const;
export const silentClose = { code: 4001, reason: 'Silent' } as const;

/** The relay path under the web site; the realm name follows it. */
export const relayPath = '/web-client/ws/';

export const insecureRelayText = 'Secure pages require a secure WebSocket URL.';
export const unsupportedMessageText = 'Received an unsupported WebSocket message type.';
export const notConnectedText = 'Cannot send game data before the WebSocket is connected.';
export const openFailedText = 'Could not open the game WebSocket:';

const CONNECTING = 0;
const OPEN = 1;

/** What the transport uses of a WebSocket. */
export interface RelayWebSocket extends EventTarget {
  readonly readyState: number;
  binaryType: BinaryType;
  send(data: string): void;
  close(code?: number, reason?: string): void;
}

/** The socket object that the bridge exposes and the game connection drives. */
export interface RelaySocket {
  connect(target: ConnectionTarget): void;
  write(text: string): void;
  /** Whether a write now goes out at once (the socket is open), rather than waiting or failing. */
  isOpen(): boolean;
  onData(callback: (text: string) => void): void;
  onError(callback: () => void): void;
  onClose(callback: () => void): void;
}

type TimerHandle = ReturnType<typeof setTimeout>;

export interface RelayClock {
  now(): number;
  setTimeout(callback: () => void, ms: number): TimerHandle;
  clearTimeout(handle: TimerHandle): void;
}

/** The small status element shown while the transport reconnects. */
export interface ReconnectingPill {
  show(): void;
  hide(): void;
}

export interface RelayEnvironment {
  createWebSocket(url: string): RelayWebSocket;
  readonly clock: RelayClock;
  /** The page's own address. */
  pageAddress(): string;
  pageVisible(): boolean;
  readonly pill: ReconnectingPill;
  newSessionId(): string;
  readonly console: Pick<Console, 'error'>;
}

/** The page events the transport follows, and the timer of its silence check. */
export interface RelayPageEvents {
  readonly window: EventTarget;
  readonly document: EventTarget;
  setInterval(callback: () => void, ms: number): unknown;
}

export interface RelayTransport {
  /** The socket object, reading its relay base from `baseProvider` (the page's own relay path when not given). */
  createRelaySocket(baseProvider?: () => string): RelaySocket;
  /** Closes the current socket with 4000 "Leaving"; settles on its close or after `waitMs`. */
  closeForLeaving(waitMs?: number): Promise<void>;
  /** Follows page hide and show, visibility, focus and online, and starts the silence check. */
  installPageHandlers(events: RelayPageEvents): void;
  /** Closes a socket that has been silent too long and starts reconnecting at once. */
  checkSilentSocket(): void;
}

/** A relay session id: a random UUID where the page has one, else 32 random lower-case hex digits. */
export function newSessionId(random: Partial<Pick<Crypto, 'randomUUID' | 'getRandomValues'>> = globalThis.crypto): string {
  if (typeof random.randomUUID === 'function') return random.randomUUID();
  if (typeof random.getRandomValues !== 'function') throw new Error('The page has no random source.');
  const bytes = random.getRandomValues(new Uint8Array(16));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

/** The relay base of the page: the relay path resolved against the page's own address. */
export const relayBaseUrl = (pageAddress: string): string => new URL(relayPath, pageAddress).href;

/** Where a relay-session resume attempt continues: after `got` bytes. */
export interface RelayResume {
  readonly got: number;
}

/** The WebSocket address of a realm's relay, for a fresh connect or a resume attempt. */
export function relaySocketUrl(
  base: string,
  pageAddress: string,
  realm: ServerRealm,
  sessionId: string,
  resume: RelayResume | null,
): string {
  const url = new URL(base, pageAddress);
  const pageSecure = new URL(pageAddress).protocol === 'https:';
  if (url.protocol === 'http:' || url.protocol === 'https:') {
    url.protocol = pageSecure || url.protocol === 'https:' ? 'wss:' : 'ws:';
  } else if (pageSecure && url.protocol !== 'wss:') {
    throw new Error(insecureRelayText);
  }
  const target = new URL(realm, url);
  target.search = '';
  target.searchParams.set('session', sessionId);
  if (resume) {
    target.searchParams.set('resume', '1');
    target.searchParams.set('got', String(resume.got));
  }
  return target.href;
}

const closeCodeOf = (event: Event): number | undefined =>
  'code' in event && typeof event.code === 'number' ? event.code : undefined;

const messageDataOf = (event: Event): unknown => ('data' in event ? event.data : undefined);

/** Closes `socket` with `close` if it is open or still connecting; errors are of no interest then. */
function closeQuietly(socket: RelayWebSocket | null, close: { code: number; reason: string }): void {
  if (!socket || (socket.readyState !== CONNECTING && socket.readyState !== OPEN)) return;
  try {
    socket.close(close.code, close.reason);
  } catch {
    // The socket is forgotten either way.
  }
}

export function createRelayTransport(env: RelayEnvironment): RelayTransport {
  const { clock } = env;
  let current: RelayWebSocket | null = null;
  let sessionId = env.newSessionId();
  let connectCount = 0;
  let realm: ServerRealm | null = null;
  let opened = false;
  // The time of the failure that began the current run of attempts; null while not reconnecting.
  let reconnectStart: number | null = null;
  let reconnectDelay = initialReconnectDelayMs;
  let reconnectTimer: TimerHandle | null = null;
  let writeQueue: string[] = [];
  let bytesReceived = 0;
  let lastReceive = clock.now();
  let failureReported = false;
  // One streaming decoder per connect: a character cut between two binary messages decodes
  // whole across a relay resume, but bytes left over from an old stream never reach a new one.
  let decoder = new TextDecoder();
  let baseProvider: () => string = () => relayBaseUrl(env.pageAddress());
  let onData: (text: string) => void = () => {};
  let onError: () => void = () => {};
  let onClose: () => void = () => {};

  const reconnecting = (): boolean => reconnectStart !== null;

  const cancelReconnectTimer = (): void => {
    if (reconnectTimer !== null) clock.clearTimeout(reconnectTimer);
    reconnectTimer = null;
  };

  const endReconnecting = (): void => {
    reconnectStart = null;
    env.pill.hide();
  };

  const reportSocketFailure = (): void => {
    if (failureReported) return;
    failureReported = true;
    onError();
  };

  const giveUpReconnecting = (): void => {
    cancelReconnectTimer();
    endReconnecting();
    reportSocketFailure();
  };

  const scheduleReconnect = (atOnce: boolean): void => {
    if (reconnectStart === null) {
      reconnectStart = clock.now();
      reconnectDelay = initialReconnectDelayMs;
    }
    env.pill.show();
    if (clock.now() - reconnectStart > giveUpAfterMs) {
      giveUpReconnecting();
      return;
    }
    cancelReconnectTimer();
    reconnectTimer = clock.setTimeout(
      () => {
        reconnectTimer = null;
        openRelaySocket(true);
      },
      atOnce ? 0 : reconnectDelay,
    );
    reconnectDelay = Math.min(reconnectDelay * 2, longestReconnectDelayMs);
  };

  const openRelaySocket = (reconnectAttempt: boolean): void => {
    if (realm === null) return;
    let socket: RelayWebSocket;
    try {
      const resume = reconnectAttempt ? { got: bytesReceived } : null;
      const url = relaySocketUrl(baseProvider(), env.pageAddress(), realm, sessionId, resume);
      if (!reconnectAttempt) {
        bytesReceived = 0;
        decoder = new TextDecoder();
      }
      socket = env.createWebSocket(url);
    } catch (error) {
      env.console.error(openFailedText, error);
      if (reconnectAttempt) scheduleReconnect(false);
      else reportSocketFailure();
      return;
    }
    current = socket;
    lastReceive = clock.now();
    socket.binaryType = 'arraybuffer';

    socket.addEventListener('open', () => {
      if (socket !== current) return;
      opened = true;
      if (reconnecting()) endReconnecting();
      while (socket.readyState === OPEN) {
        const next = writeQueue.shift();
        if (next === undefined) break;
        socket.send(next);
      }
    });

    socket.addEventListener('message', (event) => {
      if (socket !== current) return;
      lastReceive = clock.now();
      const data = messageDataOf(event);
      if (typeof data === 'string') {
        bytesReceived += utf8Length(data);
        onData(data);
      } else if (data instanceof ArrayBuffer) {
        bytesReceived += data.byteLength;
        const text = decoder.decode(new Uint8Array(data), { stream: true });
        if (text !== '') onData(text);
      } else {
        env.console.error(unsupportedMessageText);
        reportSocketFailure();
      }
    });

    socket.addEventListener('close', (event) => {
      if (socket !== current) return;
      const code = closeCodeOf(event);
      if (code === 1000) {
        cancelReconnectTimer();
        endReconnecting();
        if (!failureReported) onClose();
      } else if (code === 4004 || code === 1001 || code === 1011) {
        giveUpReconnecting();
      } else if (opened) {
        scheduleReconnect(false);
      } else {
        reportSocketFailure();
      }
    });
  };

  const connect = (target: ConnectionTarget): void => {
    connectCount += 1;
    const targetRealm = realmOfHost(target.host);
    if (targetRealm === null || target.port !== clientConfig.PORT) {
      env.console.error(`Unsupported game server ${target.host}:${target.port}`);
      reportSocketFailure();
      return;
    }
    if (connectCount > 1) {
      cancelReconnectTimer();
      endReconnecting();
      writeQueue = [];
      const previous = current;
      current = null;
      closeQuietly(previous, leavingClose);
      sessionId = env.newSessionId();
      opened = false;
    }
    failureReported = false;
    realm = targetRealm;
    openRelaySocket(false);
  };

  const write = (text: string): void => {
    const socket = current;
    if (socket && socket.readyState === CONNECTING) {
      writeQueue.push(text);
    } else if (!socket || socket.readyState !== OPEN) {
      if (reconnecting()) {
        writeQueue.push(text);
      } else {
        env.console.error(notConnectedText);
        reportSocketFailure();
      }
    } else {
      socket.send(text);
    }
  };

  const closeForLeaving = (waitMs: number = leavingWaitMs): Promise<void> => {
    cancelReconnectTimer();
    endReconnecting();
    const socket = current;
    current = null;
    if (!socket || (socket.readyState !== CONNECTING && socket.readyState !== OPEN)) {
      return Promise.resolve();
    }
    return new Promise((resolve) => {
      let timer: TimerHandle | null = null;
      const settle = (): void => {
        if (timer !== null) clock.clearTimeout(timer);
        timer = null;
        resolve();
      };
      timer = clock.setTimeout(settle, waitMs);
      socket.addEventListener('close', settle, { once: true });
      try {
        socket.close(leavingClose.code, leavingClose.reason);
      } catch {
        settle();
      }
    });
  };

  const checkSilentSocket = (): void => {
    const socket = current;
    if (!socket || socket.readyState !== OPEN || !opened) return;
    if (clock.now() - lastReceive < silenceLimitMs) return;
    lastReceive = clock.now();
    current = null;
    closeQuietly(socket, silentClose);
    scheduleReconnect(true);
  };

  const reconnectOnReturn = (): void => {
    if (reconnecting() && env.pageVisible()) scheduleReconnect(true);
  };

  const pageHidden = (): void => {
    cancelReconnectTimer();
    const socket = current;
    current = null;
    closeQuietly(socket, leavingClose);
  };

  const installPageHandlers = (events: RelayPageEvents): void => {
    events.window.addEventListener('pagehide', pageHidden);
    events.window.addEventListener('pageshow', reconnectOnReturn);
    events.window.addEventListener('online', () => {
      reconnectOnReturn();
      checkSilentSocket();
    });
    events.window.addEventListener('focus', checkSilentSocket);
    events.document.addEventListener('visibilitychange', () => {
      if (!env.pageVisible()) return;
      reconnectOnReturn();
      checkSilentSocket();
    });
    events.setInterval(checkSilentSocket, silenceCheckEveryMs);
  };

  const createRelaySocket = (provider?: () => string): RelaySocket => {
    if (provider) baseProvider = provider;
    return {
      connect,
      write,
      isOpen: () => current !== null && current.readyState === OPEN,
      onData(callback) {
        onData = callback;
      },
      onError(callback) {
        onError = callback;
      },
      onClose(callback) {
        onClose = callback;
      },
    };
  };

  return { createRelaySocket, closeForLeaving, installPageHandlers, checkSilentSocket };
}


export const reconnectingPillId = 'morvendel-reconnecting';
export const reconnectingText = 'Reconnecting to the realm…';

/** The reconnecting pill as an element of `document`'s body. */
export function documentPill(document: Document): ReconnectingPill {
  return {
    show() {
      if (document.getElementById(reconnectingPillId)) return;
      const pill = document.createElement('div');
      pill.id = reconnectingPillId;
      pill.setAttribute('role', 'status');
      pill.textContent = reconnectingText;
      Object.assign(pill.style, statusPlacement, statusLook, statusPillShape, { zIndex: '2000' });
      document.body.appendChild(pill);
    },
    hide() {
      document.getElementById(reconnectingPillId)?.remove();
    },
  };
}
