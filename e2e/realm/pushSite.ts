// The web site's push endpoints as the fake realm serves them: `key` (the push service's public
// key), `subscribe` and `unsubscribe` under /web-client/push/, each request recorded, with the
// subscriptions held by endpoint as a site would hold them.
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { FakeRealm } from './fakeRealm.ts';
import { readBody } from './siteRequest.ts';

export interface PushRequestSeen {
  readonly name: 'key' | 'subscribe' | 'unsubscribe';
  readonly method: string;
  readonly body: unknown;
}

export interface HeldSubscription {
  readonly ticket: string;
  readonly categories: readonly string[];
}

export class PushSite {
  /** The key `key` answers (base64url); null answers 404. */
  key: string | null = 'BEl62iUYgUivxIkv69yViEuiBIa-Ib9-SkvMeAtA3LFgDzkrxZJjSgSnfckjBJuBkr3qBUYIHBQFLXYp5Nksh8U';
  /** Subscriptions by endpoint. */
  readonly subscriptions = new Map<string, HeldSubscription>();
  readonly requests: PushRequestSeen[] = [];

  constructor(realm: FakeRealm) {
    for (const name of ['key', 'subscribe', 'unsubscribe'] as const) {
      realm.siteRoutes.set(`/web-client/push/${name}`, (request, response) => void this.serve(name, request, response));
    }
  }

  private async serve(name: PushRequestSeen['name'], request: IncomingMessage, response: ServerResponse): Promise<void> {
    const body = await readBody(request);
    this.requests.push({ name, method: request.method ?? '', body });
    const send = (status: number, answer: unknown): void => {
      response.writeHead(status, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' }).end(JSON.stringify(answer));
    };
    const record = (typeof body === 'object' && body !== null ? body : {}) as Record<string, unknown>;
    if (name === 'key') {
      if (request.method !== 'GET') return send(405, { error: 'GET only' });
      return this.key === null ? send(404, {}) : send(200, { key: this.key });
    }
    if (request.method !== 'POST') return send(405, { error: 'POST only' });
    if (name === 'subscribe') {
      const subscription = record.subscription as { endpoint?: unknown } | undefined;
      if (typeof record.ticket !== 'string' || !/^[0-9a-f]{64}$/.test(record.ticket) || typeof subscription?.endpoint !== 'string') {
        return send(400, { error: 'That is not a subscription of a logged-in player.' });
      }
      const categories = Array.isArray(record.categories) ? record.categories.map(String) : [];
      this.subscriptions.set(subscription.endpoint, { ticket: record.ticket, categories });
      return send(200, { ok: true });
    }
    if (typeof record.endpoint === 'string') this.subscriptions.delete(record.endpoint);
    return send(200, { ok: true });
  }
}
