// A scrolling list that follows its newest entry unless the reader has scrolled away.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { RefObject } from 'react';

export interface ScrollFollow {
  readonly ref: RefObject<HTMLDivElement>;
  readonly onScroll: () => void;
  /** New entries arrived while the reader was scrolled away from the bottom. */
  readonly away: boolean;
  readonly toBottom: () => void;
  /** Whether the list now follows its newest entry. */
  readonly following: () => boolean;
  /** Scrolls to the bottom at once while the list follows its newest entry. */
  readonly keepAtBottom: () => void;
}

/** Whether a scroll container counts as at its bottom. */
export function atBottom(box: Pick<HTMLElement, 'scrollHeight' | 'clientHeight' | 'scrollTop'>, threshold: number): boolean {
  return box.scrollHeight - box.clientHeight - box.scrollTop < threshold;
}

/**
 * `selfKept`: the list keeps itself at the bottom while following as its rows and size change
 * (after the frame's layout, see windowedList.ts); the follow then tracks the reader and the "new
 * messages" state, and still follows on the rarer events: a load inside, a window resize, the
 * page shown again.
 */
export function scrollFollow(dependency: unknown, threshold = 48, selfKept = false): ScrollFollow {
  const ref = useRef<HTMLDivElement>(null);
  const sticky = useRef(true);
  const [away, setAway] = useState(false);

  // Where the list last scrolled itself: the scroll event of that move may arrive after more
  // lines have come in, and must not read as the reader scrolling away.
  const ownScrollTop = useRef<number | null>(null);
  const scrollNow = useCallback(() => {
    const box = ref.current;
    if (!box) return;
    box.scrollTop = box.scrollHeight;
    ownScrollTop.current = box.scrollTop;
  }, []);

  // Reading scrollHeight forces a layout: while lines pour in, follow them once per frame,
  // just before it is painted, rather than after every render.
  const pendingFrame = useRef<number | null>(null);
  const scrollDown = useCallback(() => {
    if (typeof requestAnimationFrame === 'undefined') {
      scrollNow();
      return;
    }
    if (pendingFrame.current !== null) return;
    pendingFrame.current = requestAnimationFrame(() => {
      pendingFrame.current = null;
      if (sticky.current) scrollNow();
    });
  }, [scrollNow]);
  useEffect(
    () => () => {
      if (pendingFrame.current !== null) cancelAnimationFrame(pendingFrame.current);
    },
    [],
  );

  // The views render at most once per frame, inside it: scrolling here shows a new entry in the
  // frame that draws it, and its layout is the one that frame makes anyway.
  useLayoutEffect(() => {
    if (!sticky.current) setAway(true);
    else if (!selfKept) scrollNow();
  }, [dependency, scrollNow, selfKept]);

  // While sticky, anything that changes the list's size or content keeps it at the bottom. A
  // list that keeps itself there watches its own size and rows; the rest are rare events.
  useEffect(() => {
    const box = ref.current;
    if (!box) return undefined;
    const follow = (): void => {
      if (sticky.current) scrollDown();
    };
    const whenVisible = (): void => {
      if (document.visibilityState === 'visible') follow();
    };
    const resizes = selfKept || typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(follow);
    resizes?.observe(box);
    const changes = selfKept || typeof MutationObserver === 'undefined' ? null : new MutationObserver(follow);
    changes?.observe(box, { childList: true, subtree: true, characterData: true });
    box.addEventListener('load', follow, true);
    window.addEventListener('resize', follow);
    document.addEventListener('visibilitychange', whenVisible);
    return () => {
      resizes?.disconnect();
      changes?.disconnect();
      box.removeEventListener('load', follow, true);
      window.removeEventListener('resize', follow);
      document.removeEventListener('visibilitychange', whenVisible);
    };
  }, [scrollDown, selfKept]);

  const onScroll = useCallback(() => {
    const box = ref.current;
    if (!box) return;
    // The list's own move to the bottom may have its event come after more lines made the list
    // taller: that is no leaving. Only while following: a reader who left and comes back to
    // exactly where the list last put itself has returned.
    if (sticky.current && box.scrollTop === ownScrollTop.current) return;
    const bottom = atBottom(box, threshold);
    sticky.current = bottom;
    if (bottom) setAway(false);
  }, [threshold]);

  const toBottom = useCallback(() => {
    sticky.current = true;
    setAway(false);
    scrollNow();
  }, [scrollNow]);

  const following = useCallback(() => sticky.current, []);
  const keepAtBottom = useCallback(() => {
    if (sticky.current) scrollNow();
  }, [scrollNow]);

  return { ref, onScroll, away, toBottom, following, keepAtBottom };
}
