// Which rows of a long scrolling list are drawn: those in view and a margin around them. The
// rest stand as two blank spaces, above and below, as high as the rows they replace, so the
// scroll bar and the scroll offsets stay those of the whole list.

/** The rows drawn, `start` up to but not including `end`, and the blank space around them. */
export interface RowRange {
  readonly start: number;
  readonly end: number;
  /** Pixels above the first row drawn. */
  readonly before: number;
  /** Pixels below the last row drawn. */
  readonly after: number;
}

/** Where each row begins, and at the end where the list ends: one more entry than rows. */
export function rowTops(heights: readonly number[]): Float64Array {
  const tops = new Float64Array(heights.length + 1);
  for (let at = 0; at < heights.length; at++) tops[at + 1] = (tops[at] as number) + (heights[at] as number);
  return tops;
}

/** The first row that ends below `y` (the number of rows when none does). */
function firstEndingBelow(tops: Float64Array, y: number): number {
  let low = 0;
  let high = tops.length - 1;
  while (low < high) {
    const middle = (low + high) >> 1;
    if ((tops[middle + 1] as number) > y) high = middle;
    else low = middle + 1;
  }
  return low;
}

/** The first row that begins at or below `y` (the number of rows when none does). */
function firstStartingFrom(tops: Float64Array, y: number): number {
  let low = 0;
  let high = tops.length - 1;
  while (low < high) {
    const middle = (low + high) >> 1;
    if ((tops[middle] as number) >= y) high = middle;
    else low = middle + 1;
  }
  return low;
}

export interface ListView {
  /** The list's scroll offset. */
  readonly scrollTop: number;
  /** The height of the list's visible box. */
  readonly height: number;
  /** Pixels drawn beyond the box on either side. */
  readonly overscan: number;
  /** The list follows its newest row: draw its end, wherever the offset last was. */
  readonly atEnd: boolean;
}

/** The rows to draw for a view of the list whose rows begin at `tops`. */
export function visibleRows(tops: Float64Array, view: ListView): RowRange {
  const count = tops.length - 1;
  const total = tops[count] as number;
  const height = Math.max(0, view.height);
  const from = view.atEnd ? total - height : Math.min(Math.max(0, view.scrollTop), Math.max(0, total - height));
  const start = Math.min(count, firstEndingBelow(tops, from - view.overscan));
  const end = view.atEnd ? count : Math.max(start, firstStartingFrom(tops, from + height + view.overscan));
  return { start, end, before: tops[start] as number, after: total - (tops[end] as number) };
}

/** The row that holds offset `y`: the reader's place, kept when rows above it change. */
export function rowAt(tops: Float64Array, y: number): number {
  return Math.min(tops.length - 2, firstEndingBelow(tops, y));
}
