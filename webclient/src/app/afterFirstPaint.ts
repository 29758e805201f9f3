// Work the page wants soon but not before its first frame is on the screen.

/** The browser's frame and timer calls that `afterFirstPaint` uses. */
export interface PaintClock {
  requestAnimationFrame(callback: () => void): unknown;
  setTimeout(callback: () => void, ms: number): unknown;
}

/** How long to wait for a frame that may never come: a hidden window draws none. */
export const noFrameWaitMs = 500;

/**
 * Runs `work` once, right after the next frame has been painted: a task queued from the frame's
 * callback runs after that frame's paint. If no frame comes within `noFrameWaitMs`, it runs then.
 */
export function afterFirstPaint(work: () => void, clock: PaintClock = window): void {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    work();
  };
  clock.requestAnimationFrame(() => clock.setTimeout(once, 0));
  clock.setTimeout(once, noFrameWaitMs);
}
