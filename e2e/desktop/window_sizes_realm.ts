// The realm of the desktop window-size test: the fake realm on a free port, which the test hands
// to the program as its site. Every session that connects (each reload of the page opens one)
// gets its handshake answered, the character in the realm and the busy evening, and its ravens
// and deeds commands answered while it is connected; each reports as a JSON line on standard
// output once the evening is sent. A line on standard input sends long lines to the newest
// session: "hyphened" the story line of words joined by hyphens, "address" the pasted address
// in the story and the chat; each is reported with the texts to look for.
// Usage: tsx window_sizes_realm.ts
import { createInterface } from 'node:readline';
import { answerBusyLedgers, busyEvening } from '../realm/busyEvening.ts';
import { FakeRealm } from '../realm/fakeRealm.ts';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { enterRealm } from '../realm/world.ts';
import { hyphenedWords, pastedAddress, sendHyphenedWords, sendPastedAddress } from '../realm/pastedRuns.ts';

const report = (event: Record<string, unknown>): void => void process.stdout.write(`${JSON.stringify(event)}\n`);

const realm = await FakeRealm.start();
report({ event: 'listening', origin: realm.origin });

let newest: RealmSession | undefined;

async function play(session: RealmSession, count: number): Promise<void> {
  await session.handshake(30_000);
  enterRealm(session);
  busyEvening(session);
  newest = session;
  const ledgers = answerBusyLedgers(session);
  report({ event: 'evening', session: count });
  // The page that opened it is gone once its socket is.
  await session.waitFor((s) => s.socket === null, 24 * 3_600_000, 'the page to leave').catch(() => {});
  ledgers.stop();
}

void (async () => {
  for (let count = 1; ; count++) {
    const session = await realm.nextSession(24 * 3_600_000);
    play(session, count).catch((error: unknown) => report({ event: 'error', message: String(error) }));
  }
})();
for await (const command of createInterface({ input: process.stdin })) {
  if (!newest) continue;
  if (command === 'hyphened') {
    sendHyphenedWords(newest);
    report({ event: 'sent', texts: [hyphenedWords.slice(0, 200)] });
  } else if (command === 'address') {
    sendPastedAddress(newest);
    report({ event: 'sent', texts: [`reads ${pastedAddress}`, `is ${pastedAddress}`] });
  }
}
await realm.stop();
process.exit(0);
