// The one connection to the realm: settles the realm server, connects through the relay
// transport, turns its failure and close into dialogs unless another part claims them,
// writes every client packet with its exact bytes and answers the server's handshake.
import { clientConfig, realmOfHost, realmTarget, ServerRealm } from '../config';
import type { ConnectionTarget } from '../config';
import type { BridgeStore } from '../bridge/bridgeStore';
import { getDeviceId, getVisitorId, handshakeExtraLines, visitorNumber } from './handshake';
import type { DeviceIdSource, VisitorIdSource } from './handshake';

export { getDeviceId, getVisitorId, handshakeExtraLines, newDeviceId, visitorNumber } from './handshake';

/** What the connection needs of the relay transport. */
export interface GameSocket {
  connect(target: ConnectionTarget): void;
  write(text: string): void;
  /** Whether a write now goes out at once; a socket that cannot tell counts as open. */
  isOpen?(): boolean;
  onData(callback: (text: string) => void): void;
  onError(callback: () => void): void;
  onClose(callback: () => void): void;
}

/** The dialogs that the end of a connection may open, and what the connection reads of them. */
export interface ConnectionScreen {
  /** The kind of the open dialog, or null. */
  currentDialog(): string | null;
  /** Opens the Connection Failed dialog. */
  showConnectionFailed(): void;
  /** Clears the character and opens the Farewell dialog. */
  showFarewell(): void;
}

/** A handler that may claim the end of a connection: true when the end is its own. */
export type EndOfConnectionHandler = () => boolean;

/** An idle-callback request: runs `callback` when the page is idle or after `timeout` ms. */
export type RequestIdle = (callback: () => void, options: { timeout: number }) => void;

export interface GameConnectionDeps {
  readonly socket: GameSocket;
  readonly screen: ConnectionScreen;
  /** The bridge store, where the device id is kept; null where the page has none. */
  readonly bridgeStore: BridgeStore | null;
  /** Moves a stored test-realm setting back to main on a device that is not a staff device. */
  keepRealmForStaff(): void;
  isStaffDevice(): boolean;
  /** The `realm` setting of the client store, if any. */
  settingsRealm(): string | undefined;
  /** The page address's query, e.g. "?realm=test". */
  pageQuery(): string;
  /** The resume machine's handshake step and its pass to send. */
  resumeHandshake(): void;
  resumeWith(): string | null;
  /** The sign-in key store's key for a realm. */
  keyFor(realm: ServerRealm | null): Promise<string | null>;
  readonly visitorId: VisitorIdSource;
  readonly deviceId: DeviceIdSource;
  now(): number;
  requestIdle: RequestIdle;
  readonly console: Pick<Console, 'debug' | 'error'>;
}

export interface GameConnection {
  /** Sets the socket's callbacks, settles the target and connects; `receive` gets each text chunk. */
  connect(receive: (chunk: string) => void): void;
  /** Settles the target on the first call; answers its realm name. */
  plannedRealm(): ServerRealm;
  /** The realm name of the target, or null before one is settled. */
  realm(): ServerRealm | null;
  /** Connects to the target again as a new relay session; writes flow again. */
  reconnect(): void;
  /** Whether a handler claims the end of the connection; a claimed end silences writes. */
  disconnected(): boolean;
  setDisconnectHandler(handler: EndOfConnectionHandler): void;
  setSwitchHandler(handler: EndOfConnectionHandler): void;
  /** Hands raw text to the socket unless writes are silenced. */
  write(text: string): void;

  sendString(text: string): void;
  sendResponse(value: string | number): void;
  sendCancel(): void;
  sendPing(): void;
  sendChat(text: string): void;
  /**
   * Sends a chat text only when it goes out now, over an open connection that is not silenced;
   * false when nothing was sent, so that the caller can keep what the player wrote.
   */
  sendChatNow(text: string): boolean;
  sendExamine(name: string): void;
  sendScoreboard(first: number | string): void;
  sendPong(): void;
  sendPingRequest(gapMs: number): void;
  /** Answers the server's handshake packet (after an idle moment and the visitor id). */
  sendHandshake(): void;
}

/** The visitor values sent in place of real ones when the fingerprint library fails twice. */
export const missingVisitorId = '';
export const visitorIdFailedText =
  'Could not compute the browser visitor id; the handshake goes on without it.';

/** A value as it may stand inside a packet: NUL ends a value, so it is removed. */
const packetValue = (value: string | number): string => String(value).replace(/\0/g, '');

export function createGameConnection(resolveDeps: () => GameConnectionDeps): GameConnection {
  let target: ConnectionTarget | null = null;
  let quiet = false;
  let disconnectHandler: EndOfConnectionHandler = () => false;
  let switchHandler: EndOfConnectionHandler = () => false;

  const settleTarget = (deps: GameConnectionDeps): ConnectionTarget => {
    if (target) return target;
    deps.keepRealmForStaff();
    const setting = deps.settingsRealm() ?? ServerRealm.Main;
    let chosen: ServerRealm = ServerRealm.Main;
    if (new URLSearchParams(deps.pageQuery()).get('realm') === ServerRealm.Test) {
      chosen = ServerRealm.Test;
    } else if (deps.isStaffDevice() && setting === ServerRealm.Test) {
      chosen = ServerRealm.Test;
    }
    target = realmTarget(chosen);
    return target;
  };

  const connection: GameConnection = {
    connect(receive) {
      const deps = resolveDeps();
      deps.socket.onData((text) => receive(text));
      deps.socket.onError(() => {
        if (!connection.disconnected()) deps.screen.showConnectionFailed();
      });
      deps.socket.onClose(() => {
        if (connection.disconnected()) return;
        if (deps.screen.currentDialog() === 'connectionClosed') return;
        deps.screen.showFarewell();
      });
      deps.socket.connect(settleTarget(deps));
    },

    plannedRealm() {
      return realmOfHost(settleTarget(resolveDeps()).host) ?? ServerRealm.Main;
    },

    realm() {
      return target ? realmOfHost(target.host) : null;
    },

    reconnect() {
      if (!target) return;
      quiet = false;
      resolveDeps().socket.connect(target);
    },

    disconnected() {
      if (switchHandler() || disconnectHandler()) {
        quiet = true;
        return true;
      }
      return false;
    },

    setDisconnectHandler(handler) {
      disconnectHandler = handler;
    },

    setSwitchHandler(handler) {
      switchHandler = handler;
    },

    write(text) {
      if (quiet) return;
      resolveDeps().socket.write(text);
    },

    sendString(text) {
      connection.write(`${packetValue(text)}\0`);
    },
    sendResponse(value) {
      connection.write(`${clientConfig.C_RESPONSE_PACKET}${packetValue(value)}\0`);
    },
    sendCancel() {
      resolveDeps().console.debug('Send Cancel');
      connection.write(clientConfig.C_CANCEL_PACKET);
    },
    sendPing() {
      resolveDeps().console.debug('Send Ping');
      connection.write(clientConfig.C_PING_PACKET);
    },
    sendChat(text) {
      connection.write(`${clientConfig.C_CHAT_PACKET}${packetValue(text)}\0`);
    },
    sendChatNow(text) {
      if (quiet || resolveDeps().socket.isOpen?.() === false) return false;
      connection.sendChat(text);
      return true;
    },
    sendExamine(name) {
      connection.write(`${clientConfig.C_EXAMINE_PACKET}${packetValue(name)}\0`);
    },
    sendScoreboard(first) {
      connection.write(`${clientConfig.C_SCOREBOARD_PACKET}${packetValue(first)}\0`);
    },
    sendPong() {
      resolveDeps().console.debug('Send Pong');
      connection.write(clientConfig.C_PONG_PACKET);
    },
    sendPingRequest(gapMs) {
      resolveDeps().console.debug('Send Ping Request', gapMs);
      connection.write(clientConfig.C_PING_REQUEST_PACKET);
      connection.sendResponse(gapMs);
    },

    sendHandshake() {
      const deps = resolveDeps();
      deps.resumeHandshake();
      deps.requestIdle(
        () => {
          void answerHandshake(deps);
        },
        { timeout: 500 },
      );
    },
  };

  /** The visitor id, asked twice; the empty text when both requests fail. */
  const visitorIdOrMissing = async (deps: GameConnectionDeps): Promise<string> => {
    try {
      return await deps.visitorId();
    } catch {
      try {
        return await deps.visitorId();
      } catch (error) {
        deps.console.error(visitorIdFailedText, error);
        return missingVisitorId;
      }
    }
  };

  const answerHandshake = async (deps: GameConnectionDeps): Promise<void> => {
    const [visitorId, signinKey] = await Promise.all([
      visitorIdOrMissing(deps),
      deps.keyFor(connection.realm()).catch(() => null),
    ]);
    connection.sendResponse(clientConfig.betaClientName);
    connection.sendResponse(clientConfig.betaVersion);
    connection.sendResponse(clientConfig.clientVersion);
    connection.sendResponse(visitorId === missingVisitorId ? 0 : visitorNumber(visitorId));
    connection.sendResponse(visitorId);
    connection.sendResponse(deps.now());
    const extraLines = handshakeExtraLines(clientConfig.clientVersion, {
      resumePass: deps.resumeWith(),
      deviceId: deps.deviceId(deps.bridgeStore),
      signinKey,
    });
    for (const line of extraLines) connection.sendResponse(line);
  };

  return connection;
}

let pageDeps: GameConnectionDeps | null = null;

/** Gives the page's connection its dependencies; the page's start-up calls it once. */
export function wireGameConnection(deps: GameConnectionDeps): void {
  pageDeps = deps;
}

/** The page's one connection; its dependencies are wired at start-up. */
export const gameConnection: GameConnection = createGameConnection(() => {
  if (!pageDeps) throw new Error('The game connection is used before the page wired it.');
  return pageDeps;
});

/** Defaults for the parts of the connection's dependencies that do not depend on the page's wiring. */
export const connectionDefaults = {
  visitorId: getVisitorId,
  deviceId: getDeviceId,
} as const;
