// One line with a single run without blanks (digits and Arabic letters, with no place to wrap;
// words joined by hyphens and Thai words), in the story and in the chat of each style: milliseconds from the line reaching the store until the
// frame that shows it is painted, for lines of 8, 16 and 32 KiB (the longest a realm line may be).
// Prints figures; judges nothing.
import { playing, startModernScene } from '../browser/modernScene.ts';
import { addPlayer, chatActivate } from '../realm/social.ts';
import { longRunKibs, longRunLine, longRuns } from './longRunLines.ts';

const styles = (process.env.MORVENDEL_LONG_RUN_STYLES ?? 'modern,legacy,terminal,java,original').split(',');

// Scripts for the page go as text: the runner's compiler would add helpers that the page lacks.
// Once the store first holds the run, the time until the next frame is painted.
const watch = (run: string): string => `new Promise((resolve) => {
  const store = window.__MORVENDEL_TEST__.store;
  const holds = (text) => typeof text === 'string' && text.endsWith(${JSON.stringify(run)});
  const stop = store.subscribe(() => {
    const state = store.getState();
    if (!state.messages.some(holds) && !state.chat.messages.some((message) => holds(message.text))) return;
    stop();
    const from = performance.now();
    requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - from), 0));
  });
})`;

const scene = await startModernScene();
try {
  for (const { name, unit } of longRuns) {
    console.log(`A line of ${name} (${Buffer.byteLength(unit)} bytes a unit), first frame after it arrives:`);
    for (const style of styles) {
      for (const place of ['story', 'chat'] as const) {
        const figures: string[] = [];
        for (const kib of longRunKibs) {
          const { session, page } = await playing(scene, { settings: { uiStyle: style } });
          chatActivate(session);
          addPlayer(session, 'Bob', 'F-3');
          await page.waitForTimeout(300);
          const { run, packet } = longRunLine(place, kib, unit);
          const shown = page.evaluate(watch(run)) as Promise<number>;
          await page.waitForTimeout(50);
          session.sendPacket(...packet);
          figures.push(`${kib} KiB ${(await shown).toFixed(0)} ms`);
          await page.context().close();
        }
        console.log(`  ${style.padEnd(8)} ${place.padEnd(5)} ${figures.join(', ')}`);
      }
    }
  }
} finally {
  await scene.close();
}
