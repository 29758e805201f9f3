// Finds what a player would call a broken layout on the page as it stands, and measures the text
// panels' lists, in Chromium. The measures run inside the page (layoutMeasures.js, which the
// program's WebKit run takes too); the test only reads what they answer.
import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';

export interface LayoutFault {
  readonly kind: 'overlap' | 'covered' | 'cut' | 'wide';
  readonly text: string;
  readonly other?: string;
}

// Kept as text: the test runner's compiler would add helpers to a function that the page lacks.
const measures = readFileSync(new URL('./layoutMeasures.js', import.meta.url), 'utf8');

/** Takes one of layoutMeasures.js's measures in the page. */
function measure<T>(page: Page, name: string, ...args: unknown[]): Promise<T> {
  return page.evaluate(`(\n${measures}\n).${name}(${args.map((arg) => JSON.stringify(arg)).join(', ')})`) as Promise<T>;
}

/**
 * The layout faults of the page as it stands now. A page taller than its window is looked at one
 * window's height at a time down to its end, each fault told once, and left scrolled to its top.
 */
export function layoutFaults(page: Page): Promise<LayoutFault[]> {
  return measure(page, 'faults');
}

/** One line per fault, for an assertion's message. */
export function describeFaults(faults: readonly LayoutFault[]): string {
  return faults.map((fault) => `${fault.kind}: "${fault.text}"${fault.other ? ` / ${fault.other}` : ''}`).join('\n');
}

/**
 * How a text panel's scrolling list stands: its height, whether it scrolls, and how many of its
 * first rows are wholly in view (counted from the top, up to the first one that is not).
 */
export function listInView(page: Page, list: string, row: string): Promise<{ height: number; scrolls: boolean; rows: number; firstRowsShown: number }> {
  return measure(page, 'listInView', list, row);
}

/**
 * The room between each text command and whatever follows it on its line; a command that
 * ends its line, or sits in the compass row (2px apart there), is left out.
 */
export function commandGaps(page: Page, within: string): Promise<{ command: string; gap: number }[]> {
  return measure(page, 'commandGaps', within);
}

/**
 * The buttons (of `selector`) whose first word does not show whole or that break a word inside,
 * one line each, and how many labelled buttons were looked at.
 */
export function labelFaults(page: Page, selector: string): Promise<{ faults: string[]; labels: number }> {
  return measure(page, 'labelFaults', selector);
}

/** A realm line as drawn beside its twin drawn as plain text: where each breaks, and the widest gap between letters. */
export interface DrawnLines {
  readonly starts: number[];
  readonly widestGap: number;
  readonly plain: { readonly starts: number[]; readonly widestGap: number };
}

/** The innermost element whose text holds `needle`, measured beside its twin drawn as plain text; null when none. */
export function drawnAsPlainText(page: Page, needle: string): Promise<DrawnLines | null> {
  return measure(page, 'drawnAsPlainText', needle);
}

/** Texts where the page takes it that a line may break somewhere the engine never breaks it. */
export function breakPlacesNotTheEngines(page: Page): Promise<{ texts: number; places: number; wrong: { text: string; page: number[]; engine: number[] }[] }> {
  return measure(page, 'breakPlacesNotTheEngines');
}
