import { describe, expect, it } from 'vitest';
import { afterFirstPaint, noFrameWaitMs, type PaintClock } from './afterFirstPaint';

/** A clock whose frames and timers run only when the test says. */
function manualClock() {
  const frames: (() => void)[] = [];
  const timers: { at: number; run: () => void }[] = [];
  let now = 0;
  const clock: PaintClock = {
    requestAnimationFrame: (callback) => frames.push(callback),
    setTimeout: (callback, ms) => timers.push({ at: now + ms, run: callback }),
  };
  return {
    clock,
    frame: () => frames.splice(0).forEach((run) => run()),
    advance: (ms: number) => {
      now += ms;
      for (const timer of timers.filter((t) => t.at <= now)) {
        timers.splice(timers.indexOf(timer), 1);
        timer.run();
      }
    },
  };
}

describe('afterFirstPaint', () => {
  it('runs the work in a task after the frame, not in the frame itself, and only once', () => {
    const { clock, frame, advance } = manualClock();
    let runs = 0;
    afterFirstPaint(() => (runs += 1), clock);
    advance(0);
    expect(runs).toBe(0);
    frame();
    expect(runs).toBe(0);
    advance(0);
    expect(runs).toBe(1);
    advance(noFrameWaitMs);
    expect(runs).toBe(1);
  });

  it('runs the work anyway when no frame is drawn (a hidden window)', () => {
    const { clock, advance } = manualClock();
    let runs = 0;
    afterFirstPaint(() => (runs += 1), clock);
    advance(noFrameWaitMs - 1);
    expect(runs).toBe(0);
    advance(1);
    expect(runs).toBe(1);
  });
});
