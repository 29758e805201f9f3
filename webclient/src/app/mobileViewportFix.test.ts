import { describe, expect, it } from 'vitest';
import { mobileViewportFix } from './mobileViewportFix';
import type { ViewportPage } from './mobileViewportFix';

/** A touch page with a visual viewport, a scroll position and timers that tests run by hand. */
function touchPage(options: { coarse?: boolean; room?: number; scrollY?: number } = {}) {
  const listeners: Record<string, () => void> = {};
  const timers = new Map<number, { at: number; run: () => void }>();
  let nextTimer = 1;
  let focused: Element | null = null;
  const scrolls: number[] = [];
  const viewport = { scale: 1, width: 390.4, height: 800 };
  const state = { scrollY: options.scrollY ?? 300, room: options.room ?? 200 };
  const page: ViewportPage = {
    visualViewport: {
      get scale() {
        return viewport.scale;
      },
      get width() {
        return viewport.width;
      },
      get height() {
        return viewport.height;
      },
      addEventListener: ((type: string, listener: () => void) => {
        listeners[type] = listener;
      }) as VisualViewport['addEventListener'],
    },
    matchMedia: () => ({ matches: options.coarse ?? true }),
    activeElement: () => focused,
    scrollRoom: () => state.room,
    scrollY: () => state.scrollY,
    scrollTo: (_x, y) => {
      scrolls.push(y);
      state.scrollY = y;
    },
    onFocusOut: (listener) => {
      listeners.focusout = listener;
    },
    setTimeout: (run, at) => {
      timers.set(nextTimer, { at, run });
      return nextTimer++;
    },
    clearTimeout: (id) => void timers.delete(id),
  };
  const runTimers = (at: number): void => {
    for (const [id, timer] of [...timers]) {
      if (timer.at !== at) continue;
      timers.delete(id);
      timer.run();
    }
  };
  const textField = { tagName: 'INPUT', isContentEditable: false, getAttribute: () => 'text' } as unknown as Element;
  return { page, listeners, viewport, state, scrolls, timers, runTimers, focus: (on: boolean) => (focused = on ? textField : null) };
}

describe('the touch-screen scroll fix', () => {
  it('is not installed without a coarse pointer', () => {
    const { page } = touchPage({ coarse: false });
    expect(mobileViewportFix(page)).toBe(false);
  });

  it('scrolls a page scrolled past its room back at once, and never below the room', () => {
    const { page, scrolls } = touchPage({ room: 200, scrollY: 300 });
    expect(mobileViewportFix(page)).toBe(true);
    expect(scrolls).toEqual([200]);
  });

  it('counts less than 120 pixels of room as none', () => {
    const { page, scrolls } = touchPage({ room: 80, scrollY: 50 });
    mobileViewportFix(page);
    expect(scrolls).toEqual([0]);
  });

  it('leaves the page alone while the keyboard is open over a text field, and fixes it 80 and 400 ms after focus leaves', () => {
    const { page, listeners, viewport, state, scrolls, runTimers, focus, timers } = touchPage({ room: 200, scrollY: 150 });
    mobileViewportFix(page);
    expect(scrolls).toEqual([]);
    focus(true);
    viewport.height = 500;
    state.scrollY = 400;
    listeners.resize?.();
    runTimers(80);
    runTimers(400);
    expect(scrolls).toEqual([]);

    focus(false);
    listeners.focusout?.();
    expect([...timers.values()].map((timer) => timer.at)).toEqual([80, 400]);
    runTimers(80);
    expect(scrolls).toEqual([200]);
    state.scrollY = 350;
    runTimers(400);
    expect(scrolls).toEqual([200, 200]);
  });

  it('cancels the checks still pending when a new event comes', () => {
    const { page, listeners, timers } = touchPage();
    mobileViewportFix(page);
    listeners.resize?.();
    listeners.resize?.();
    expect(timers.size).toBe(2);
  });

  it('never scrolls a zoomed-in page', () => {
    const { page, listeners, viewport, scrolls, runTimers } = touchPage({ room: 200, scrollY: 150 });
    mobileViewportFix(page);
    viewport.scale = 1.5;
    listeners.resize?.();
    runTimers(80);
    runTimers(400);
    expect(scrolls).toEqual([]);
  });
});
