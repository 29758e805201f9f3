// A scriptable stand-in for the web site and the realm behind its relay: serves the built
// client and the desktop version file, accepts the relay's WebSocket with its session,
// resume and got, replays the downstream bytes exactly on a resume, reads the client's
// packets, and records all of it for tests.
import { once } from 'node:events';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import type { IncomingMessage, Server, ServerResponse } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { WebSocketServer } from 'ws';
import type { WebSocket } from 'ws';
import { ClientPacketParser, handshakeAnswers } from './clientPackets.ts';
import type { ClientPacket } from './clientPackets.ts';
import { FrameCutter } from './frames.ts';
import { PortraitSite } from './portraitSite.ts';
import type { FrameMode } from './frames.ts';

export type RealmName = 'main' | 'test';

/** One attempt of the client to open the relay, and what became of it. */
export interface RelayConnection {
  readonly url: string;
  readonly realm: string;
  readonly session: string | null;
  readonly resume: boolean;
  readonly got: number | null;
  outcome: 'fresh' | 'resumed' | 'refused';
  /** The client's close of this socket, if it closed it. */
  clientClose: { code: number; reason: string } | null;
}

/** Sockets that the realm closed itself: their close is not the client's. */
const closedByRealm = new WeakSet<WebSocket>();

function closeFromRealm(socket: WebSocket, code: number, reason: string): void {
  closedByRealm.add(socket);
  socket.close(code, reason);
}

/** Close codes that end a relay session: nothing can resume it afterwards. */
const endingCodes = new Set([1000, 1001, 1011, 4004]);

export class RealmSession {
  private readonly downChunks: Buffer[] = [];
  private downLength = 0;
  private readonly parser = new ClientPacketParser();
  private readonly waiters = new Set<() => void>();
  private cutter: FrameCutter;
  socket: WebSocket | null = null;
  ended = false;
  /** Every upstream message as it arrived. */
  readonly upstream: string[] = [];

  constructor(
    readonly id: string,
    readonly realm: RealmName,
    frames: FrameMode,
  ) {
    this.cutter = new FrameCutter(frames);
  }

  /** The client's packets so far, in order. */
  get packets(): readonly ClientPacket[] {
    return this.parser.packets;
  }

  /** Every byte sent downstream so far. */
  get down(): Buffer {
    return Buffer.concat(this.downChunks, this.downLength);
  }

  get downBytes(): number {
    return this.downLength;
  }

  /** Cuts the frames of later sends (and of replays) in another way. */
  setFrames(frames: FrameMode): void {
    this.cutter = new FrameCutter(frames);
  }

  /** Sends raw stream text: kept for replay, and sent now if a socket is attached. */
  send(text: string): void {
    const bytes = Buffer.from(text, 'utf8');
    this.downChunks.push(bytes);
    this.downLength += bytes.length;
    this.transmit(bytes);
  }

  /** Sends raw bytes (a character may be cut at their end): kept for replay, and sent now as one binary frame. */
  sendBytes(bytes: Buffer): void {
    this.downChunks.push(bytes);
    this.downLength += bytes.length;
    if (this.socket?.readyState === this.socket?.OPEN) this.socket?.send(bytes, { binary: true });
  }

  /** Sends one packet: its number line and its argument lines. */
  sendPacket(number: number, ...args: readonly (string | number)[]): void {
    this.send(packetText(number, ...args));
  }

  /** Sends a story or in-band line as a WRITE_LINE packet. */
  writeLine(line: string): void {
    this.sendPacket(11, line);
  }

  /** Ends the relay connection with a close code; the codes that end a session also end it here. */
  close(code: number, reason = ''): void {
    if (endingCodes.has(code)) this.ended = true;
    if (this.socket) closeFromRealm(this.socket, code, reason);
  }

  /** Drops the connection as a network fault would (no close frame); with `end`, a resume is refused. */
  drop(options: { end?: boolean } = {}): void {
    if (options.end) this.ended = true;
    this.socket?.terminate();
    this.socket = null;
  }

  /** Resolves when `test` holds, checked after every upstream message and every 20 ms; fails after `ms`. */
  waitFor<T>(test: (session: this) => T | undefined | false, ms = 10_000, what = 'a condition'): Promise<T> {
    return new Promise((resolve, reject) => {
      const finish = (): void => {
        clearTimeout(timer);
        clearInterval(poll);
        this.waiters.delete(check);
      };
      const check = (): void => {
        const value = test(this);
        if (value === undefined || value === false) return;
        finish();
        resolve(value);
      };
      const timer = setTimeout(() => {
        finish();
        reject(new Error(`session ${this.id}: timed out waiting for ${what}`));
      }, ms);
      const poll = setInterval(check, 20);
      this.waiters.add(check);
      check();
    });
  }

  /** The nine handshake answers, once they have all arrived. */
  handshake(ms?: number): Promise<string[]> {
    return this.waitFor((s) => {
      const answers = handshakeAnswers(s.packets);
      return answers.length === 9 ? answers : undefined;
    }, ms, 'the nine handshake answers');
  }

  attach(socket: WebSocket, from: number): void {
    this.socket = socket;
    socket.on('message', (data, binary) => {
      const text = binary ? '[binary]' : data.toString();
      this.upstream.push(text);
      this.parser.push(text);
      for (const waiter of [...this.waiters]) waiter();
    });
    socket.on('close', () => {
      if (this.socket === socket) this.socket = null;
    });
    this.transmit(this.down.subarray(from));
  }

  private transmit(bytes: Buffer): void {
    const socket = this.socket;
    if (!socket || socket.readyState !== socket.OPEN) return;
    for (const frame of this.cutter.frames(bytes)) socket.send(frame.data, { binary: frame.binary });
  }
}

/** The text of one server packet. */
export function packetText(number: number, ...args: readonly (string | number)[]): string {
  return [number, ...args].map((line) => `${line}\n`).join('');
}

export interface VersionFileAnswer {
  readonly status: number;
  readonly body: string;
}

export interface FakeRealmOptions {
  readonly port?: number;
  readonly host?: string;
  /** The built client to serve at the site's root. */
  readonly staticDir?: string;
  /** How new sessions cut their frames. */
  readonly frames?: FrameMode;
  /** Sends the handshake packet first on every fresh session (on by default). */
  readonly handshakeFirst?: boolean;
  /** The Content-Security-Policy header of the pages served, or how to make it from the realm's origin. */
  readonly contentSecurityPolicy?: string | ((origin: string) => string);
}

const contentTypes: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.eot': 'application/vnd.ms-fontobject',
  '.webmanifest': 'application/manifest+json',
};

export class FakeRealm {
  readonly sessions: RealmSession[] = [];
  readonly connections: RelayConnection[] = [];
  /** What `GET /client/desktop-native.json` answers; 404 while null. */
  versionFile: VersionFileAnswer | null = null;
  versionFileRequests = 0;
  /** Further answers of the web site by path, which scenes add (the sky document, portraits...). */
  readonly siteRoutes = new Map<string, (request: IncomingMessage, response: ServerResponse) => void>();
  /** The web site's monster portraits: an empty list unless a test gives its own. */
  portraits = new PortraitSite([], new Map());
  /** While set, relay connections get no answer (the relay is silent); `releaseRelay` lets them in. */
  holdRelay = false;
  private heldUpgrades: { readonly socket: { destroy(): void }; readonly upgrade: () => void }[] = [];
  frames: FrameMode;
  private readonly sessionWaiters: ((session: RealmSession) => void)[] = [];
  private handedOut = 0;
  private readonly http: Server;
  private readonly wss = new WebSocketServer({ noServer: true });

  private constructor(private readonly options: FakeRealmOptions) {
    this.frames = options.frames ?? { kind: 'whole' };
    this.http = createServer((request, response) => void this.serve(request, response));
    this.http.on('upgrade', (request, socket, head) => {
      const url = new URL(request.url ?? '/', 'http://fake');
      const realm = /^\/web-client\/ws\/(main|test)$/.exec(url.pathname)?.[1];
      if (!realm) {
        socket.end('HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n');
        return;
      }
      const upgrade = (): void => this.wss.handleUpgrade(request, socket, head, (ws) => this.accept(ws, realm as RealmName, url));
      if (this.holdRelay) this.heldUpgrades.push({ socket, upgrade });
      else upgrade();
    });
  }

  static async start(options: FakeRealmOptions = {}): Promise<FakeRealm> {
    const realm = new FakeRealm(options);
    realm.http.listen(options.port ?? 0, options.host ?? '127.0.0.1');
    await once(realm.http, 'listening');
    return realm;
  }

  get origin(): string {
    const address = this.http.address();
    if (!address || typeof address === 'string') throw new Error('the fake realm is not listening');
    return `http://${address.address}:${address.port}`;
  }

  /** Ends the relay's silence: the held connections are answered now. */
  releaseRelay(): void {
    this.holdRelay = false;
    const held = this.heldUpgrades;
    this.heldUpgrades = [];
    for (const { upgrade } of held) upgrade();
  }

  /** The next fresh session that no test has taken yet, waiting for it if need be. */
  nextSession(ms = 10_000): Promise<RealmSession> {
    const ready = this.sessions[this.handedOut];
    if (ready) {
      this.handedOut += 1;
      return Promise.resolve(ready);
    }
    return new Promise((resolve, reject) => {
      const waiter = (session: RealmSession): void => {
        clearTimeout(timer);
        resolve(session);
      };
      const timer = setTimeout(() => {
        this.sessionWaiters.splice(this.sessionWaiters.indexOf(waiter), 1);
        reject(new Error('timed out waiting for a relay session'));
      }, ms);
      this.sessionWaiters.push(waiter);
    });
  }

  /** Resolves once `count` relay connections have been attempted. */
  async connectionCount(count: number, ms = 10_000): Promise<void> {
    const until = Date.now() + ms;
    while (this.connections.length < count) {
      if (Date.now() > until) throw new Error(`timed out waiting for ${count} relay connections`);
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
  }

  async stop(): Promise<void> {
    for (const { socket } of this.heldUpgrades) socket.destroy();
    this.heldUpgrades = [];
    for (const client of this.wss.clients) client.terminate();
    this.wss.close();
    this.http.closeAllConnections();
    await new Promise((resolve) => this.http.close(resolve));
  }

  private accept(ws: WebSocket, realm: RealmName, url: URL): void {
    const id = url.searchParams.get('session');
    const resume = url.searchParams.get('resume') === '1';
    const gotText = url.searchParams.get('got');
    const got = gotText !== null && /^\d+$/.test(gotText) ? Number(gotText) : null;
    const connection: RelayConnection = {
      url: url.pathname + url.search,
      realm,
      session: id,
      resume,
      got,
      outcome: 'refused',
      clientClose: null,
    };
    this.connections.push(connection);
    ws.on('close', (code, reason) => {
      // A close that the client began carries its own code; ours are recorded by the session.
      if (!closedByRealm.has(ws) && code !== 1005 && code !== 1006) connection.clientClose = { code, reason: reason.toString() };
    });
    if (!id) {
      closeFromRealm(ws, 4004, 'no session');
      return;
    }
    const known = this.sessions.find((session) => session.id === id);
    if (resume) {
      if (!known || known.ended || known.realm !== realm || got === null || got > known.downBytes) {
        closeFromRealm(ws, 4004, 'unknown session');
        return;
      }
      connection.outcome = 'resumed';
      known.socket?.terminate();
      known.attach(ws, got);
      return;
    }
    if (known) {
      // A fresh connect never reuses a session id; refuse it so that a test sees it.
      closeFromRealm(ws, 4004, 'session id reused');
      return;
    }
    connection.outcome = 'fresh';
    const session = new RealmSession(id, realm, this.frames);
    this.sessions.push(session);
    session.attach(ws, 0);
    if (this.options.handshakeFirst ?? true) session.sendPacket(2);
    const waiter = this.sessionWaiters.shift();
    if (waiter) {
      this.handedOut += 1;
      waiter(session);
    }
  }

  private async serve(request: IncomingMessage, response: ServerResponse): Promise<void> {
    const path = new URL(request.url ?? '/', 'http://fake').pathname;
    if (path === '/client/desktop-native.json') {
      this.versionFileRequests += 1;
      const answer = this.versionFile ?? { status: 404, body: '' };
      response.writeHead(answer.status, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
      response.end(answer.body);
      return;
    }
    const route = this.siteRoutes.get(path);
    if (route) {
      route(request, response);
      return;
    }
    const portrait = request.method === 'GET' ? this.portraits.answer(path) : undefined;
    if (portrait) {
      response.writeHead(portrait.status, { 'Content-Type': portrait.type });
      response.end(portrait.body);
      return;
    }
    const root = this.options.staticDir;
    if (!root || request.method !== 'GET') {
      response.writeHead(404).end();
      return;
    }
    const relative = normalize(decodeURIComponent(path)).replace(/^(\.\.[/\\])+/, '');
    const file = relative === '/' || relative === '' ? 'index.html' : relative.slice(1);
    try {
      const body = await readFile(join(root, file));
      const headers: Record<string, string> = { 'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream' };
      const policy = this.options.contentSecurityPolicy;
      if (policy && extname(file) === '.html') {
        headers['Content-Security-Policy'] = typeof policy === 'function' ? policy(this.origin) : policy;
      }
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  }
}
