// A long scrolling list that draws only the rows in view and a margin around them (see
// windowedRows.ts), over `scrollFollow`: while it follows its newest row it draws its end;
// scrolled away, it keeps the reader's row in place when rows above it come, go or are measured.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { CSSProperties, RefObject } from 'react';
import { ReaderMove, readerMoveGap } from './readerMove';
import type { ScrollFollow } from './scrollFollow';
import { rowAt, rowTops, visibleRows, type RowRange } from './windowedRows';

export interface WindowedList {
  readonly range: RowRange;
  /** The element whose children are the space above, the drawn rows and the space below. */
  readonly blockRef: RefObject<HTMLDivElement>;
  /** For the scroll box, in place of the follow's own. */
  readonly onScroll: () => void;
}

export interface WindowedListOptions {
  /** A row's height before any row of the list has been measured. */
  readonly rowEstimate: number;
  /** Pixels drawn beyond the visible box on either side. */
  readonly overscan?: number;
}

/** The blank space that stands for rows not drawn; it never lets the margins of rows run through it. */
export function rowSpace(height: number): CSSProperties {
  return { display: 'flow-root', height };
}

interface Anchor {
  readonly key: number;
  /** Where the row began in the list... */
  readonly top: number;
  /** ...when the list was scrolled to this offset. */
  readonly scrollTop: number;
}

/** Where each row begins: measured rows at their height, the rest at the mean of those measured. */
function estimatedTops(keys: readonly number[], measured: ReadonlyMap<number, number>, rowEstimate: number): Float64Array {
  let sum = 0;
  for (const value of measured.values()) sum += value;
  const estimate = measured.size > 0 ? sum / measured.size : rowEstimate;
  return rowTops(keys.map((key) => measured.get(key) ?? estimate));
}

function firstFrameHeight(): number {
  return typeof window === 'undefined' ? 800 : window.innerHeight;
}

/**
 * `keys` name the list's rows, oldest first; a row keeps its key while it stays in the list.
 * Heights are measured once a row is drawn; rows never drawn count as the mean of those measured.
 */
export function windowedList(keys: readonly number[], follow: ScrollFollow, options: WindowedListOptions): WindowedList {
  const overscan = options.overscan ?? 300;
  const { following, keepAtBottom } = follow;
  const blockRef = useRef<HTMLDivElement>(null);
  const measured = useRef(new Map<number, number>()).current;
  // A new object each time: leaving the follow at offset 0 must draw again too.
  const [{ scrollTop }, setScrolled] = useState({ scrollTop: 0 });
  // Until the box is measured, as high as the window: enough rows to fill it.
  const [height, setHeight] = useState(firstFrameHeight);
  const heightNow = useRef(height);
  heightNow.current = height;
  const [, setMeasures] = useState(0);
  const anchor = useRef<Anchor | null>(null);

  const tops = estimatedTops(keys, measured, options.rowEstimate);
  const atEnd = follow.following();
  // Scrolled away, the offset follows the reader's row wherever the rows above it now put it.
  let offset = scrollTop;
  const held = atEnd ? null : anchor.current;
  const heldAt = held ? keys.indexOf(held.key) : -1;
  if (held && heldAt >= 0) offset = held.scrollTop + ((tops[heldAt] as number) - held.top);
  const range = visibleRows(tops, { scrollTop: offset, height, overscan, atEnd });

  // What the last render drew, for the measuring and scrolling that follow it.
  const drawn = useRef({ keys, tops, range, offset });
  drawn.current = { keys, tops, range, offset };

  // Following, the list is kept at its bottom once the frame has laid it out (the observer
  // below). Only when the reader stands a little above the bottom, within the follow threshold,
  // does a change of what is drawn take them down at once; a render for their own small scroll
  // does not.
  const atExactBottom = useRef(true);
  const move = useRef(new ReaderMove()).current;
  const settleTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const settleLater = useCallback(() => {
    if (settleTimer.current !== null) clearTimeout(settleTimer.current);
    settleTimer.current = setTimeout(() => {
      settleTimer.current = null;
      const box = follow.ref.current;
      if (box && !follow.following() && move.landedOnEnd(box.scrollTop)) {
        move.settle();
        follow.toBottom();
        return;
      }
      const owed = move.settle();
      if (!box || owed === 0 || follow.following()) return;
      const top = box.scrollTop + owed;
      box.scrollTop = top;
      move.kept(top);
    }, readerMoveGap);
  }, [follow, move]);
  useEffect(
    () => () => {
      if (settleTimer.current !== null) clearTimeout(settleTimer.current);
    },
    [],
  );
  const shape = `${keys.length} ${keys[0] ?? ''} ${range.start} ${range.end} ${range.before} ${range.after}`;
  const lastShape = useRef('');
  useLayoutEffect(() => {
    const box = follow.ref.current;
    const changed = shape !== lastShape.current;
    lastShape.current = shape;
    if (!box) return;
    if (follow.following()) {
      anchor.current = null;
      if (changed && !atExactBottom.current) {
        follow.keepAtBottom();
        atExactBottom.current = true;
      }
      return;
    }
    // Only when rows above the reader's have changed: the offset is set without reading layout.
    if (held && heldAt >= 0 && Math.abs(offset - held.scrollTop) >= 1) {
      const top = tops[heldAt] as number;
      if (move.defers(offset - held.scrollTop, performance.now())) {
        // The rows shift under the reader until their move ends (see readerMove.ts).
        anchor.current = { key: held.key, top, scrollTop: held.scrollTop };
        setScrolled({ scrollTop: held.scrollTop });
        settleLater();
        return;
      }
      box.scrollTop = offset;
      move.kept(offset);
      anchor.current = { key: held.key, top, scrollTop: offset };
    }
  });

  const wasFollowing = useRef(true);
  const onScroll = useCallback(() => {
    follow.onScroll();
    const box = follow.ref.current;
    if (!box) return;
    const following = follow.following();
    const top = box.scrollTop;
    move.scrolled(top, following, performance.now());
    const end = box.scrollHeight - box.clientHeight;
    move.endIs(end);
    // A move toward the end, or one owed corrections: it settles once it ends.
    if (settleTimer.current !== null || move.moving) settleLater();
    atExactBottom.current = end - top < 1;
    const left = wasFollowing.current !== following;
    wasFollowing.current = following;
    // While following, the end is drawn wherever the offset is: the list's own scrolls cost nothing.
    if (following && !left) return;
    const now = drawn.current;
    if (!following && now.keys.length > 0) {
      const at = rowAt(now.tops, top);
      anchor.current = { key: now.keys[at] as number, top: now.tops[at] as number, scrollTop: top };
    }
    setScrolled({ scrollTop: top });
  }, [follow]);

  // Measurements come after the frame's layout; a change is drawn after the frame, so that the
  // observer never resizes what it watches within its own callback.
  useEffect(() => {
    const box = follow.ref.current;
    const block = blockRef.current;
    if (!box || !block || typeof ResizeObserver === 'undefined') return undefined;
    // A message task rather than a frame or timer: it runs after this frame is painted, and also
    // while a test holds the page's clock.
    let waiting = false;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      waiting = false;
      setHeight(heightNow.current);
      setMeasures((n) => n + 1);
    };
    const redraw = (): void => {
      if (waiting) return;
      waiting = true;
      channel.port2.postMessage(null);
    };
    const observer = new ResizeObserver(() => {
      let resized = false;
      let changed = false;
      // Layout is fresh here: the end a reader moving down aims at is read for free.
      move.endIs(box.scrollHeight - box.clientHeight);
      if (box.clientHeight !== heightNow.current) {
        heightNow.current = box.clientHeight;
        resized = true;
      }
      const { keys: rowKeys, range: rows } = drawn.current;
      const endNeedsOtherRows = (): boolean => {
        const now = visibleRows(estimatedTops(rowKeys, measured, options.rowEstimate), {
          scrollTop: 0,
          height: heightNow.current,
          overscan,
          atEnd: true,
        });
        return now.start !== rows.start;
      };
      const children = block.children;
      // Each row from where the one before it ends (its own margins in), to where the next begins.
      if (children.length === rows.end - rows.start + 2) {
        let previousTop = (children[0] as Element).getBoundingClientRect().bottom;
        for (let at = rows.start; at < rows.end; at++) {
          const next = (children[at - rows.start + 2] as Element).getBoundingClientRect().top;
          const rowHeight = next - previousTop;
          previousTop = next;
          const key = rowKeys[at] as number;
          if (Math.abs((measured.get(key) ?? -1) - rowHeight) >= 0.5) {
            measured.set(key, rowHeight);
            changed = true;
          }
        }
      }
      // Rows that have left the list no longer count.
      if (measured.size > 2 * rowKeys.length + 64) {
        const kept = new Set(rowKeys);
        for (const key of measured.keys()) if (!kept.has(key)) measured.delete(key);
      }
      // Following, new heights wait for the next render rather than costing one of their own
      // for every line that arrives, unless they change which rows the end needs: a new row is
      // first drawn at the mean height, and beside a few very tall rows that mean alone can fill
      // the view, leaving the rows just above it undrawn.
      if (resized || (changed && (!following() || endNeedsOtherRows()))) redraw();
      // Layout is fresh here: reading the list's height to follow it costs nothing more.
      if (following()) {
        keepAtBottom();
        atExactBottom.current = true;
      }
    });
    observer.observe(box);
    observer.observe(block);
    return () => {
      observer.disconnect();
      channel.port1.onmessage = null;
      channel.port1.close();
    };
  }, [follow.ref, following, keepAtBottom, measured, move, overscan, options.rowEstimate]);

  return { range, blockRef, onScroll };
}
