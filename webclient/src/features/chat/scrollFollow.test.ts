// @vitest-environment jsdom
import { createElement as h } from 'react';
import { render, unmountComponentAtNode } from 'react-dom';
import { act } from 'react-dom/test-utils';
import { afterEach, describe, expect, it } from 'vitest';
import { scrollFollow, type ScrollFollow } from './scrollFollow';

const into = document.createElement('div');
document.body.appendChild(into);
afterEach(() => {
  act(() => {
    unmountComponentAtNode(into);
  });
});

/** A scroll box of a given content height, 200 pixels high, that clamps its offset as a browser does. */
function scrollBox(box: HTMLElement, metrics: { height: number }): void {
  let top = 0;
  const clamp = (value: number): number => Math.max(0, Math.min(value, metrics.height - 200));
  Object.defineProperty(box, 'clientHeight', { configurable: true, get: () => 200 });
  Object.defineProperty(box, 'scrollHeight', { configurable: true, get: () => metrics.height });
  Object.defineProperty(box, 'scrollTop', { configurable: true, get: () => top, set: (value: number) => (top = clamp(value)) });
}

type Step =
  /** The list scrolls itself to the bottom, as it does while following. */
  | 'list keeps bottom'
  /** Lines come in: the content grows, and the list reads its new entries. */
  | 'lines come'
  /** A scroll event, the box at `pixels` above its bottom (the reader's move, or the list's own delivered late). */
  | readonly ['scroll event', pixels: number | 'as is'];

interface Case {
  readonly name: string;
  readonly steps: readonly Step[];
  readonly following: boolean;
  readonly away: boolean;
}

const cases: readonly Case[] = [
  {
    name: 'the reader comes back to exactly where the list last put itself',
    steps: ['list keeps bottom', ['scroll event', 'as is'], ['scroll event', 200], ['scroll event', 0]],
    following: true,
    away: false,
  },
  {
    name: 'the reader comes back after new lines showed the way back',
    steps: ['list keeps bottom', ['scroll event', 200], 'lines come', ['scroll event', 0]],
    following: true,
    away: false,
  },
  {
    name: 'the reader comes back to within the threshold',
    steps: ['list keeps bottom', ['scroll event', 600], ['scroll event', 47]],
    following: true,
    away: false,
  },
  {
    name: "the list's own scroll, its event after more lines came, is no leaving",
    steps: ['list keeps bottom', 'lines come', ['scroll event', 'as is']],
    following: true,
    away: false,
  },
  {
    name: 'the reader leaves',
    steps: ['list keeps bottom', ['scroll event', 48], 'lines come'],
    following: false,
    away: true,
  },
  {
    name: 'the reader leaves to the top, lines come, and they stay away',
    steps: ['list keeps bottom', ['scroll event', 'as is'], ['scroll event', 1800], 'lines come', 'lines come'],
    following: false,
    away: true,
  },
];

describe('scrollFollow', () => {
  // Both the lists that keep themselves at the bottom and those the follow keeps there.
  describe.each([true, false])('selfKept %s', (selfKept) => {
    it.each(cases)('$name', ({ steps, following, away }) => {
      let follow: ScrollFollow | undefined;
      const metrics = { height: 2000 };
      function List({ lines }: { readonly lines: number }) {
        follow = scrollFollow(lines, 48, selfKept);
        return h('div', { ref: follow.ref, onScroll: follow.onScroll });
      }
      let lines = 10;
      act(() => {
        render(h(List, { lines }), into);
      });
      const box = into.firstElementChild as HTMLElement;
      scrollBox(box, metrics);
      for (const step of steps) {
        act(() => {
          if (step === 'list keeps bottom') follow?.keepAtBottom();
          else if (step === 'lines come') {
            metrics.height += 120;
            lines += 3;
            render(h(List, { lines }), into);
          } else {
            if (step[1] !== 'as is') box.scrollTop = metrics.height - 200 - step[1];
            box.dispatchEvent(new Event('scroll'));
          }
        });
      }
      expect(follow?.following()).toBe(following);
      expect(follow?.away).toBe(away);
    });
  });
});
