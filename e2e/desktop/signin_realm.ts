// The realm of the desktop sign-in key test: the fake realm on a free port, which the test
// hands to the program as its site. The first session gets a sign-in key line for the account
// named on the command line; every session reports its nine handshake answers as one JSON line
// on standard output.
// Usage: tsx signin_realm.ts <key> <account>
import { once } from 'node:events';
import { FakeRealm } from '../realm/fakeRealm.ts';

const [key, account] = process.argv.slice(2);
if (!key || !account) throw new Error('usage: signin_realm.ts <key> <account>');

const report = (event: Record<string, unknown>): void => void process.stdout.write(`${JSON.stringify(event)}\n`);

const realm = await FakeRealm.start();
report({ event: 'listening', origin: realm.origin });

async function serve(count: number): Promise<void> {
  const session = await realm.nextSession(600_000);
  const answers = await session.handshake(30_000);
  report({ event: 'handshake', session: count, answers });
  if (count === 1) {
    session.writeLine('The realm offers to keep you signed in.');
    session.writeLine(`MORVENDEL_SIGNIN_KEY:${key}:${account}`);
  } else {
    session.writeLine(`Welcome back, ${account}.`);
  }
}

process.stdin.resume();
const stop = once(process.stdin, 'end');
void (async () => {
  for (let count = 1; ; count++) {
    try {
      await serve(count);
    } catch (error) {
      report({ event: 'error', message: String(error) });
      return;
    }
  }
})();
await stop;
await realm.stop();
process.exit(0);
