// The web site's sky document as the fake realm serves it: a chosen answer (a document, an
// error status, an answer held back until released, or none at all), and every request seen.
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { FakeRealm } from './fakeRealm.ts';

export type SkyAnswer =
  | { readonly kind: 'document'; readonly body: unknown }
  | { readonly kind: 'status'; readonly status: number }
  /** Held until `release()`, then sent as a document. */
  | { readonly kind: 'held'; readonly body: unknown }
  | { readonly kind: 'never' };

export interface SkyRequest {
  readonly query: string;
  readonly headers: IncomingMessage['headers'];
}

export class SkySite {
  answer: SkyAnswer = { kind: 'status', status: 404 };
  readonly requests: SkyRequest[] = [];
  private readonly held: (() => void)[] = [];
  private readonly hanging: ServerResponse[] = [];

  constructor(realm: FakeRealm) {
    realm.siteRoutes.set('/realm-sky.php', (request, response) => this.serve(request, response));
  }

  /** Sends every held answer. */
  release(): void {
    for (const send of this.held.splice(0)) send();
  }

  private serve(request: IncomingMessage, response: ServerResponse): void {
    this.requests.push({ query: new URL(request.url ?? '/', 'http://fake').search, headers: request.headers });
    const answer = this.answer;
    const sendDocument = (body: unknown): void => {
      response.writeHead(200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
      response.end(JSON.stringify(body));
    };
    switch (answer.kind) {
      case 'document':
        sendDocument(answer.body);
        return;
      case 'status':
        response.writeHead(answer.status, { 'Content-Type': 'application/json' });
        response.end('{"lands":[{"land":"Angmar","weather":"rain","heroes":1}]}');
        return;
      case 'held':
        this.held.push(() => sendDocument(answer.body));
        return;
      case 'never':
        this.hanging.push(response);
        return;
    }
  }
}

/** A sky with heroes in three lands, the Shadow abroad and a fallen star. */
export const busySky = {
  lands: [
    { land: 'the heart of the realm', weather: 'none', heroes: 1 },
    { land: 'Angmar', weather: 'snow:1', heroes: 3 },
    { land: 'the Dead Marshes', weather: 'mist:0.7', heroes: 2 },
    { land: 'Umbar', weather: 'custom:0.8:{"tint":"#3a0808","colors":["#ff4400"]}', heroes: 0 },
    { land: 'Forodwaith', weather: 'storm:1', heroes: 0 },
  ],
  shadow: { land: 'Umbar', x: -310, y: 420 },
  star: 'the Brown Lands',
};
