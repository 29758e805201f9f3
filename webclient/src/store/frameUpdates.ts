// How the store's changes reach those who follow them. A chunk of the game stream changes the
// store many times, and its followers need only the state the chunk leaves: the store tells
// its listeners once per chunk (`notifyBatch`), and the views hear of changes at most once per
// animation frame (`viewStore`).
import type { Store, StoreEnhancer } from 'redux';

export interface NotifyBatch {
  /** Runs `work`; the store's listeners hear once, after it, of every change it made. */
  notifyBatch(work: () => void): void;
  /** True while the listeners hear of a batch's changes. */
  tellingBatch(): boolean;
}

/** A store enhancer that adds `notifyBatch`. Outside a batch, every change is told at once. */
export const notifyInBatches: StoreEnhancer<NotifyBatch> = (createStore) => (reducer, preloadedState) => {
  const store = createStore(reducer, preloadedState);
  let depth = 0;
  let changed = false;
  let telling = false;
  let listeners: readonly (() => void)[] = [];
  const tell = (): void => {
    for (const listener of listeners) listener();
  };
  store.subscribe(() => {
    if (depth > 0) changed = true;
    else tell();
  });
  return {
    ...store,
    subscribe(listener: () => void) {
      const entry = (): void => listener();
      listeners = [...listeners, entry];
      return () => {
        listeners = listeners.filter((other) => other !== entry);
      };
    },
    notifyBatch(work: () => void) {
      depth += 1;
      try {
        work();
      } finally {
        depth -= 1;
        if (depth === 0 && changed) {
          changed = false;
          telling = true;
          try {
            tell();
          } finally {
            telling = false;
          }
        }
      }
    },
    tellingBatch: () => telling,
  };
};

/** What schedules the views' update: the next animation frame, or a timer when frames stop. */
export interface FrameScheduler {
  requestFrame(callback: () => void): void;
  setTimer(callback: () => void, ms: number): void;
}

/**
 * The frame after this one, told by the document's animation timeline. The test build adds it
 * to the frame callback: its tests stop the page's clock, and with it animation frames and
 * timers, while the realm keeps sending.
 */
function timelineFrame(callback: () => void): void {
  const frame = new Animation(new KeyframeEffect(null, null, { duration: 0 }), document.timeline);
  frame.onfinish = () => callback();
  frame.play();
}

function pageFrames(): FrameScheduler {
  return {
    requestFrame: (callback) => {
      window.requestAnimationFrame(() => callback());
      if (import.meta.env.MODE === 'test') timelineFrame(callback);
    },
    setTimer: (callback, ms) => void window.setTimeout(callback, ms),
  };
}

/**
 * The store as the views see it: the same state and dispatch, with the notices of the game
 * stream's batches gathered to at most one per animation frame. Other changes (what the player
 * does, a setting) are told at once, and bring any gathered notice with them. A hidden page
 * gets no frames, so a timer delivers a notice when no frame has come within 100 ms.
 */
export function viewStore<S extends Store & Pick<NotifyBatch, 'tellingBatch'>>(store: S, frames: FrameScheduler = pageFrames()): S {
  return {
    ...store,
    subscribe(listener: () => void) {
      let pending = false;
      let active = true;
      const deliver = (): void => {
        if (!pending || !active) return;
        pending = false;
        listener();
      };
      const unsubscribe = store.subscribe(() => {
        if (!store.tellingBatch()) {
          pending = true;
          deliver();
          return;
        }
        if (pending) return;
        pending = true;
        frames.requestFrame(deliver);
        frames.setTimer(deliver, 100);
      });
      return () => {
        active = false;
        unsubscribe();
      };
    },
  };
}
