// The web site's passkey endpoints as the fake realm serves them: `options`, `verify` and
// `status` under /web-client/passkey/, with the answers a test chooses (a status, an HTTP error
// with a body, an unreadable answer, a slow one), every request recorded. The desktop page asks
// from its own origin, so the answers carry the CORS headers a real site sends for it.
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { FakeRealm } from './fakeRealm.ts';
import { readBody } from './siteRequest.ts';

export type PasskeyAnswer =
  | { readonly kind: 'json'; readonly status?: number; readonly body: unknown }
  /** A body that is not JSON. */
  | { readonly kind: 'unreadable'; readonly status?: number }
  /** The answer, sent only after `ms`. */
  | { readonly kind: 'slow'; readonly ms: number; readonly body: unknown };

export interface PasskeyRequestSeen {
  readonly name: 'options' | 'verify' | 'status';
  readonly method: string;
  readonly query: string;
  readonly body: unknown;
  readonly origin: string | undefined;
  readonly cacheControl: string | undefined;
}

const names = ['options', 'verify', 'status'] as const;

export class PasskeySite {
  /** Answers of `status`, taken one per request; the last one stays. */
  statusAnswers: PasskeyAnswer[] = [{ kind: 'json', body: { status: 'new' } }];
  optionsAnswer: PasskeyAnswer = { kind: 'json', body: { purpose: 'login', options: {} } };
  verifyAnswer: PasskeyAnswer = { kind: 'json', body: { ok: true } };
  readonly requests: PasskeyRequestSeen[] = [];
  private readonly timers = new Set<ReturnType<typeof setTimeout>>();

  constructor(realm: FakeRealm) {
    for (const name of names) {
      realm.siteRoutes.set(`/web-client/passkey/${name}`, (request, response) => void this.serve(name, request, response));
    }
  }

  /** The requests of one endpoint. */
  seen(name: PasskeyRequestSeen['name']): PasskeyRequestSeen[] {
    return this.requests.filter((request) => request.name === name);
  }

  /** Stops the slow answers still waiting. */
  stop(): void {
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
  }

  private async serve(name: PasskeyRequestSeen['name'], request: IncomingMessage, response: ServerResponse): Promise<void> {
    const origin = request.headers.origin;
    const cors: Record<string, string> = origin
      ? { 'Access-Control-Allow-Origin': origin, 'Access-Control-Allow-Headers': 'content-type', 'Access-Control-Allow-Methods': 'GET, POST', Vary: 'Origin' }
      : {};
    if (request.method === 'OPTIONS') {
      response.writeHead(204, cors).end();
      return;
    }
    const body = await readBody(request);
    this.requests.push({
      name,
      method: request.method ?? '',
      query: new URL(request.url ?? '/', 'http://fake').search,
      body,
      origin,
      cacheControl: request.headers['cache-control'],
    });
    const answer =
      name === 'status'
        ? this.statusAnswers.length > 1
          ? (this.statusAnswers.shift() as PasskeyAnswer)
          : (this.statusAnswers[0] as PasskeyAnswer)
        : name === 'options'
          ? this.optionsAnswer
          : this.verifyAnswer;
    const headers = { ...cors, 'Content-Type': 'application/json', 'Cache-Control': 'no-store' };
    switch (answer.kind) {
      case 'json':
        response.writeHead(answer.status ?? 200, headers).end(JSON.stringify(answer.body));
        return;
      case 'unreadable':
        response.writeHead(answer.status ?? 200, { ...headers, 'Content-Type': 'text/html' }).end('<html>busy</html>');
        return;
      case 'slow': {
        const timer = setTimeout(() => {
          this.timers.delete(timer);
          if (!response.destroyed) response.writeHead(200, headers).end(JSON.stringify(answer.body));
        }, answer.ms);
        this.timers.add(timer);
        return;
      }
    }
  }
}
