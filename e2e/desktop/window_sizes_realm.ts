// The realm of the desktop window-size test: the fake realm on a free port, which the test hands
// to the program as its site. Every session that connects (each reload of the page opens one)
// gets its handshake answered, the character in the realm and the busy evening, and its ravens
// and deeds commands answered while it is connected; each reports as a JSON line on standard
// output once the evening is sent.
// Usage: tsx window_sizes_realm.ts
import { once } from 'node:events';
import { answerBusyLedgers, busyEvening } from '../realm/busyEvening.ts';
import { FakeRealm } from '../realm/fakeRealm.ts';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { enterRealm } from '../realm/world.ts';

const report = (event: Record<string, unknown>): void => void process.stdout.write(`${JSON.stringify(event)}\n`);

const realm = await FakeRealm.start();
report({ event: 'listening', origin: realm.origin });

async function play(session: RealmSession, count: number): Promise<void> {
  await session.handshake(30_000);
  enterRealm(session);
  busyEvening(session);
  const ledgers = answerBusyLedgers(session);
  report({ event: 'evening', session: count });
  // The page that opened it is gone once its socket is.
  await session.waitFor((s) => s.socket === null, 24 * 3_600_000, 'the page to leave').catch(() => {});
  ledgers.stop();
}

process.stdin.resume();
const stop = once(process.stdin, 'end');
void (async () => {
  for (let count = 1; ; count++) {
    const session = await realm.nextSession(24 * 3_600_000);
    play(session, count).catch((error: unknown) => report({ event: 'error', message: String(error) }));
  }
})();
await stop;
await realm.stop();
process.exit(0);
