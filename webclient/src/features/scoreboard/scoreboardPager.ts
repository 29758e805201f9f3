// The scoreboard's pages: the dispatch shows a page the server sent; the dialog's buttons ask
// for the page before or after it.
import { readInteger } from '../../link/framer';
import { DialogType, dialogActions } from '../dialogs/dialogSlice';
import type { ClientAction } from '../../store/plainAction';

/** Records per page. */
export const scoreboardPageSize = 50;

export interface ScoreboardPager {
  /** Shows the records sent, starting at the number of `startText` (0 when it is none). */
  show(startText: string | undefined, records: readonly string[]): void;
  clear(): void;
  prev(): void;
  next(): void;
  /** The position at which the shown page starts. */
  start(): number;
}

export interface ScoreboardPagerDeps {
  dispatch(action: ClientAction): unknown;
  sendScoreboard(first: number): void;
}

export function createScoreboardPager(deps: ScoreboardPagerDeps): ScoreboardPager {
  let start = 0;
  return {
    show(startText, records) {
      const read = startText === undefined ? Number.NaN : readInteger(startText);
      start = Number.isNaN(read) ? 0 : read;
      deps.dispatch(dialogActions.setCurrent({ type: DialogType.Scoreboard, data: { records, start } }));
    },
    clear() {
      start = 0;
    },
    prev() {
      deps.sendScoreboard(Math.max(0, start - scoreboardPageSize));
    },
    next() {
      deps.sendScoreboard(start + scoreboardPageSize);
    },
    start: () => start,
  };
}

let pagePager: ScoreboardPager | null = null;

/** Gives the page's pager its dependencies; the page's start-up calls it once. */
export function wireScoreboardPager(deps: ScoreboardPagerDeps): void {
  pagePager = createScoreboardPager(deps);
}

function page(): ScoreboardPager {
  if (!pagePager) throw new Error('The scoreboard pager is used before the page wired it.');
  return pagePager;
}

/** The page's one pager. */
export const scoreboardPager: ScoreboardPager = {
  show: (startText, records) => page().show(startText, records),
  clear: () => page().clear(),
  prev: () => page().prev(),
  next: () => page().next(),
  start: () => page().start(),
};
