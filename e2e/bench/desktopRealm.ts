// The realm of the desktop start-up benchmark: the fake realm on a free port, which the bench
// hands to the programs as their site. Each session is answered at once with its handshake, the
// character entering the realm and a first story line; then an evening of play arrives at about
// 40 packets a second until the program ends. Prints "listening <origin>" once it serves.
// Usage: tsx desktopRealm.ts
import { FakeRealm } from '../realm/fakeRealm.ts';
import { eveningStream } from '../realm/scenarios.ts';
import { enterRealm } from '../realm/world.ts';

/** The story line whose painting the benchmark waits for. */
export const firstStoryLine = 'The road to Bree lies open before you.';

const realm = await FakeRealm.start();
process.stdout.write(`listening ${realm.origin}\n`);

const evening = eveningStream(100_000).split(/(?<=\n)(?=\d+\n)/);

void (async () => {
  for (;;) {
    const session = await realm.nextSession(24 * 3600_000);
    void (async () => {
      await session.handshake(60_000);
      enterRealm(session);
      session.writeLine(firstStoryLine);
      // About forty packets a second, in ten sends.
      for (let at = 0; ; at = (at + 4) % evening.length) {
        await new Promise((resolve) => setTimeout(resolve, 100));
        if (session.ended || session.socket?.readyState !== session.socket?.OPEN) return;
        session.send(evening.slice(at, at + 4).join(''));
      }
    })().catch(() => {});
  }
})();

process.stdin.resume();
process.stdin.on('end', () => {
  void realm.stop().then(() => process.exit(0));
});
