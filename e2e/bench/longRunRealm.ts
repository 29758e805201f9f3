// The realm of the long-run benchmark in the real program: the fake realm on a free port, which
// the bench hands to the program as its site. Each session is handshaken, its character sent into
// the realm with chat on and Bob listed; then each line on standard input ("story|chat <KiB>
// <the run's repeated unit, its UTF-8 bytes in hex>") sends that long-run line to the newest
// session. Prints
// "listening <origin>" once it serves and "ready" for each session.
// Usage: tsx longRunRealm.ts
import { createInterface } from 'node:readline';
import { FakeRealm, type RealmSession } from '../realm/fakeRealm.ts';
import { enterRealm } from '../realm/world.ts';
import { addPlayer, chatActivate } from '../realm/social.ts';
import { longRunLine } from './longRunLines.ts';

const realm = await FakeRealm.start();
process.stdout.write(`listening ${realm.origin}\n`);

let newest: RealmSession | undefined;
void (async () => {
  for (;;) {
    const session = await realm.nextSession(24 * 3600_000);
    await session.handshake(60_000);
    enterRealm(session);
    chatActivate(session);
    addPlayer(session, 'Bob', 'F-3');
    newest = session;
    process.stdout.write('ready\n');
  }
})();

for await (const command of createInterface({ input: process.stdin })) {
  const [place, kib, unit] = command.split(' ');
  if ((place !== 'story' && place !== 'chat') || !newest) continue;
  const { packet } = longRunLine(place, Number(kib), Buffer.from(unit ?? '', 'hex').toString('utf8'));
  newest.sendPacket(...packet);
}
await realm.stop();
process.exit(0);
