// What the first frame needs, in Brotli bytes: every file the page asks for from its start until
// the first story line is painted, each compressed as the program's file table stores it (Brotli,
// best quality). Files asked for later (a dialog, the version changes, a map) are not counted.
// Prints the figure and the files; judges nothing.
import { brotliCompressSync, constants } from 'node:zlib';
import { startScene } from '../browser/harness.ts';
import { enterRealm } from '../realm/world.ts';

const storyLine = 'The road to Bree lies open before you.';
const scene = await startScene();
try {
  const files = new Map<string, Promise<Buffer>>();
  const client = await scene.openClient(async (page) => {
    page.on('response', (response) => {
      const url = new URL(response.url());
      if (url.origin !== scene.realm.origin || url.pathname.startsWith('/web-client/')) return;
      if (!files.has(url.pathname)) files.set(url.pathname, response.body().catch(() => Buffer.alloc(0)));
    });
  });
  const session = await scene.realm.nextSession();
  await session.handshake();
  enterRealm(session);
  session.writeLine(storyLine);
  await client.page.getByText(storyLine).waitFor();
  await client.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const firstFrame = [...files.keys()];
  let total = 0;
  const rows: string[] = [];
  for (const path of firstFrame) {
    const body = await files.get(path)!;
    const stored = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    total += stored;
    rows.push(`  ${String(stored).padStart(8)}  ${path}`);
  }
  console.log(`first frame: ${total.toLocaleString('en')} bytes Brotli in ${firstFrame.length} files (target at most 300,000)`);
  for (const row of rows.sort()) console.log(row);
} finally {
  await scene.close();
}
