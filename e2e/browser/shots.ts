// Screenshots for a person to look at; no test judges them. A run keeps all of its own in one
// folder: the one MORVENDEL_SHOTS names, else one under the system's temporary folder named for
// the test runner's process, which every test file of a run shares and no other run does.
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Locator, Page } from 'playwright-core';

export const shotsFolder = process.env.MORVENDEL_SHOTS || join(tmpdir(), `morvendel-shots-${process.ppid}`);

/**
 * Saves what the page, or one element of it, shows as `<name>.png` in the run's folder; with
 * `fullPage`, the whole of a page taller than its window.
 */
export async function shot(of: Page | Locator, name: string, { fullPage = false } = {}): Promise<void> {
  mkdirSync(shotsFolder, { recursive: true });
  await of.screenshot({ path: join(shotsFolder, `${name}.png`), ...(fullPage ? { fullPage } : {}) });
}
