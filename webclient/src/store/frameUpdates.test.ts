import { describe, expect, it } from 'vitest';
import { addMessage } from '../features/story/messagesSlice';
import { viewStore, type FrameScheduler } from './frameUpdates';
import { testStore } from './testing';

describe('the store tells a batch of changes once', () => {
  it('tells each change at once outside a batch, and a whole batch once after it', () => {
    const store = testStore();
    const seen: number[] = [];
    store.subscribe(() => seen.push(store.getState().messages.length));
    store.dispatch(addMessage('one'));
    expect(seen).toEqual([1]);
    const during: number[] = [];
    store.notifyBatch(() => {
      for (const line of ['two', 'three', 'four']) {
        store.dispatch(addMessage(line));
        // The state itself is current within the batch.
        during.push(store.getState().messages.length);
      }
      store.notifyBatch(() => store.dispatch(addMessage('five')));
    });
    expect(during).toEqual([2, 3, 4]);
    expect(seen).toEqual([1, 5]);
  });

  it('tells nothing for a batch that changed nothing, and still tells when the work throws', () => {
    const store = testStore();
    let told = 0;
    const stop = store.subscribe(() => (told += 1));
    store.notifyBatch(() => {});
    expect(told).toBe(0);
    expect(() =>
      store.notifyBatch(() => {
        store.dispatch(addMessage('x'));
        throw new Error('broken packet');
      }),
    ).toThrow('broken packet');
    expect(told).toBe(1);
    stop();
    store.dispatch(addMessage('y'));
    expect(told).toBe(1);
  });
});

/** Frames and timers that run only when the test says so. */
function manualFrames() {
  const frames: (() => void)[] = [];
  const timers: (() => void)[] = [];
  const scheduler: FrameScheduler = {
    requestFrame: (callback) => void frames.push(callback),
    setTimer: (callback) => void timers.push(callback),
  };
  const run = (queue: (() => void)[]) => () => {
    for (const callback of queue.splice(0)) callback();
  };
  return { scheduler, frame: run(frames), timersFire: run(timers) };
}

describe('the views hear of changes at most once per frame', () => {
  it('gathers the batches before a frame into one notice, and the fallback timer adds none', () => {
    const store = testStore();
    const frames = manualFrames();
    const view = viewStore(store, frames.scheduler);
    const seen: number[] = [];
    view.subscribe(() => seen.push(view.getState().messages.length));
    for (const line of ['a', 'b', 'c']) store.notifyBatch(() => store.dispatch(addMessage(line)));
    expect(seen).toEqual([]);
    frames.frame();
    frames.timersFire();
    expect(seen).toEqual([3]);
    store.notifyBatch(() => store.dispatch(addMessage('d')));
    frames.frame();
    expect(seen).toEqual([3, 4]);
  });

  it('tells a change outside the stream at once, with what was gathered', () => {
    const store = testStore();
    const frames = manualFrames();
    const view = viewStore(store, frames.scheduler);
    const seen: number[] = [];
    view.subscribe(() => seen.push(view.getState().messages.length));
    store.notifyBatch(() => store.dispatch(addMessage('a')));
    store.dispatch(addMessage('b'));
    expect(seen).toEqual([2]);
    // The frame that was asked for finds nothing left to tell.
    frames.frame();
    frames.timersFire();
    expect(seen).toEqual([2]);
  });

  it('delivers by the timer when no frame comes (a hidden page), and nothing after unsubscribing', () => {
    const store = testStore();
    const frames = manualFrames();
    const view = viewStore(store, frames.scheduler);
    let told = 0;
    const stop = view.subscribe(() => (told += 1));
    store.notifyBatch(() => store.dispatch(addMessage('a')));
    frames.timersFire();
    expect(told).toBe(1);
    store.notifyBatch(() => store.dispatch(addMessage('b')));
    stop();
    frames.frame();
    frames.timersFire();
    expect(told).toBe(1);
  });
});
