import { describe, expect, it, vi } from 'vitest';
import { memoryKeyValueStorage } from '../../testing/memoryStorage';
import {
  clampToRadius,
  frameRadius,
  linearProjection,
  nearProjection,
  nearViewSpan,
  nearestTradingPost,
  pullOntoEllipse,
  tradingPosts,
  wholeRealmProjection,
} from './geometry';
import type { Point } from './geometry';
import { SIGN_ADD, SIGN_REMOVE, signpostsReducer } from './signpostsSlice';
import type { Signpost } from './signpostsSlice';
import { parseSignLine, parseSignRemoveLine } from './signLines';
import { extendTrail, readTrail, trailKey } from './trail';
import { moveToButton, moveToMissingText, walkTo } from './walking';

const close = (a: Point, b: Point): void => {
  expect(a[0]).toBeCloseTo(b[0], 6);
  expect(a[1]).toBeCloseTo(b[1], 6);
};

describe('map projections', () => {
  const size = 680;
  const R = frameRadius(size, true);

  it.each([
    ['whole realm', wholeRealmProjection(size, R)],
    ['near (10000, 0)', nearProjection(size, R, [10000, 0])],
    ['Cair Andros, x stretched', linearProjection(size, 1.8 * ((0.86 * R) / 60), (0.86 * R) / 60)],
    ['a Western Isle up close', linearProjection(size, 5, 5, -46, -1)],
  ])('%s: the inverse takes every point back', (_name, projection) => {
    for (const point of [[0, 0], [120, -45], [-3000, 2500], [187_500, 0], [-7, 33]] as Point[]) {
      close(projection.invert(...projection.project(...point)), point);
    }
  });

  it('puts circle 1,500 on the rim of the whole view, north up', () => {
    const whole = wholeRealmProjection(size, R);
    close(whole.project(0, 187_500), [size / 2, size / 2 - R]);
    close(whole.project(0, 0), [size / 2, size / 2]);
  });

  it('pulls a far marker in to 0.94 R and leaves a near one', () => {
    const whole = wholeRealmProjection(size, R);
    const far = clampToRadius(whole.project(0, 400_000), size, 0.94 * R);
    close(far, [size / 2, size / 2 - 0.94 * R]);
    const near = whole.project(100, 100);
    expect(clampToRadius(near, size, 0.94 * R)).toEqual(near);
  });

  it.each([
    [null, 500],
    [[1000, 0] as Point, 500],
    [[10000, 0] as Point, 3500],
  ])('the near view around %j shows %i units per R', (position, span) => {
    expect(nearViewSpan(position)).toBe(span);
  });

  it('pulls a point beyond an ellipse onto its edge', () => {
    expect(pullOntoEllipse(20, 0, 15, 60)).toEqual([15, 0]);
    expect(pullOntoEllipse(5, 5, 15, 60)).toEqual([5, 5]);
  });

  it.each([
    [250, -90, { n: 2, x: 400, y: -400 }],
    [0, 0, { n: 1, x: 100, y: 100 }],
    [-1600, 40, { n: 4, x: -1600, y: 1600 }],
  ])('the nearest trading post to (%i, %i)', (x, y, post) => {
    expect(nearestTradingPost(x, y)).toEqual(post);
  });

  it('lists trading posts out to the limit, four to a number', () => {
    const posts = tradingPosts(12 ** 2 * 100);
    expect(posts).toHaveLength(48);
    expect(posts.at(-1)).toEqual({ n: 12, x: -14400, y: -14400 });
  });
});

describe('walking to a picked point', () => {
  it.each([
    [['Attack', 'Move To', '', '', '', '', '', ''], 1],
    [['Remove torch', 'moveto', '', '', '', '', '', ''], 1],
    [['Remove torch', 'Moved together', '', '', '', '', '', ''], -1],
  ])('finds Move To in %j', (buttons, index) => expect(moveToButton(buttons)).toBe(index));

  it('remembers the point, clears the buttons and answers Move To, in that order', () => {
    const calls: string[] = [];
    const deps = {
      rememberMapMove: (x: number, y: number) => calls.push(`remember ${x},${y}`),
      clearButtons: () => calls.push('clear'),
      answerButton: (index: number) => calls.push(`answer ${index}`),
    };
    expect(walkTo(['Attack', 'Move To', '', '', '', '', '', ''], 12, -7, deps)).toBeNull();
    expect(calls).toEqual(['remember 12,-7', 'clear', 'answer 1']);
  });

  it('sends nothing without Move To', () => {
    const deps = { rememberMapMove: vi.fn(), clearButtons: vi.fn(), answerButton: vi.fn() };
    expect(walkTo(['Remove torch', '', '', '', '', '', '', ''], 1, 1, deps)).toBe(moveToMissingText);
    expect([deps.rememberMapMove, deps.clearButtons, deps.answerButton].every((f) => f.mock.calls.length === 0)).toBe(true);
  });
});

describe('the trail', () => {
  it('does not grow while the character stands still, and keeps the last 40', () => {
    let trail = extendTrail([], [0, 0]);
    expect(extendTrail(trail, [0, 0])).toBe(trail);
    for (let step = 1; step <= 40; step += 1) trail = extendTrail(trail, [step, 0]);
    expect(trail).toHaveLength(40);
    expect(trail[0]).toEqual([1, 0]);
    expect(trail.at(-1)).toEqual([40, 0]);
  });

  it.each([
    ['{not json', []],
    ['{"x":1}', []],
    ['[[1,2],["a",3],[4,5,6],[7,8]]', [[1, 2], [7, 8]]],
  ])('reads %j from the tab as %j', (stored, trail) => {
    expect(readTrail(memoryKeyValueStorage({ [trailKey]: stored }))).toEqual(trail);
  });
});

describe('signposts', () => {
  const sign = (id: number, text: string): Signpost => ({ id, x: 10, y: -4, author: 'Ann', text });
  const add = (s: Signpost) => ({ type: SIGN_ADD, sign: s }) as { type: string };

  it('moves a signpost whose id comes again to the end, and removes one by id', () => {
    let state = signpostsReducer(undefined, add(sign(7, 'first')));
    state = signpostsReducer(state, add(sign(8, 'other')));
    state = signpostsReducer(state, add(sign(7, 'moved')));
    expect(state.map((s) => `${s.id}:${s.text}`)).toEqual(['8:other', '7:moved']);
    state = signpostsReducer(state, { type: SIGN_REMOVE, id: parseSignRemoveLine('MORVENDEL_SIGN_REMOVE:7') } as { type: string });
    expect(state.map((s) => s.id)).toEqual([8]);
    expect(signpostsReducer(state, { type: SIGN_REMOVE, id: 99 } as { type: string })).toBe(state);
  });

  it('reads the sign tag, the text keeping its colons', () => {
    expect(parseSignLine('MORVENDEL_SIGN:3:-120:45:Bob:Beware: wolves <b>here</b>  ')).toEqual({
      id: 3,
      x: -120,
      y: 45,
      author: 'Bob',
      text: 'Beware: wolves <b>here</b>',
    });
  });
});
