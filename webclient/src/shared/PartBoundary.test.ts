// @vitest-environment jsdom
import { createElement as h, useState } from 'react';
import { render, unmountComponentAtNode } from 'react-dom';
import { act } from 'react-dom/test-utils';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { PartBoundary } from './PartBoundary';
import type { PartBoundaryProps } from './PartBoundary';

const into = document.createElement('div');
document.body.appendChild(into);
// React replays a throwing render as an uncaught error event; the boundary under test handles it.
const quietReplays = (event: ErrorEvent): void => event.preventDefault();
beforeAll(() => window.addEventListener('error', quietReplays));
afterAll(() => window.removeEventListener('error', quietReplays));

const spyOnErrors = () => vi.spyOn(console, 'error').mockImplementation(() => {});
let errors: ReturnType<typeof spyOnErrors>;
beforeEach(() => {
  errors = spyOnErrors();
});
afterEach(() => {
  act(() => {
    unmountComponentAtNode(into);
  });
  errors.mockRestore();
});

/** A part that throws while `failing.now` holds. */
const failing = { now: true };
function Chat() {
  if (failing.now) throw new Error('a line too heavy to draw');
  return h('p', null, 'Bob: hello');
}

/** The page: a story beside the part in its boundary. */
function draw(props: Omit<PartBoundaryProps, 'children'>): void {
  act(() => {
    render(h('main', null, h('p', null, 'The story goes on'), h(PartBoundary, props, h(Chat))), into);
  });
}

const notice = (): string | null | undefined => into.querySelector('[role="alert"]')?.textContent;
const press = (label: string): void => {
  const button = [...into.querySelectorAll('button')].find((each) => each.textContent === label);
  if (!button) throw new Error(`no button ${label}`);
  act(() => button.click());
};
const logged = (): boolean => errors.mock.calls.some(([first, second]) => first === 'The chat could not be drawn:' && String(second).includes('too heavy'));

describe('a part of the page that cannot be drawn', () => {
  beforeEach(() => {
    failing.now = true;
  });

  it('shows a short notice in its place, logs the error, and leaves the rest of the page', () => {
    draw({ part: 'The chat' });
    expect(notice()).toBe('The chat could not be shown. Try again');
    expect(into.querySelector('.part-failed-floating')).toBeNull();
    expect(into.textContent).toContain('The story goes on');
    expect(logged()).toBe(true);
  });

  it('is drawn again when the player asks, and fails again while its cause stays', () => {
    draw({ part: 'The chat' });
    press('Try again');
    expect(notice()).toBe('The chat could not be shown. Try again');
    failing.now = false;
    press('Try again');
    expect(notice()).toBeUndefined();
    expect(into.textContent).toBe('The story goes onBob: hello');
  });

  it('is drawn afresh when one of its keys changes, and not before', () => {
    let show: (dialog: { key: string; drawn: number }) => void = () => {};
    function Page() {
      const [dialog, set] = useState({ key: 'first', drawn: 1 });
      show = set;
      return h('div', { 'data-drawn': dialog.drawn }, h(PartBoundary, { part: 'The chat', resetKeys: [dialog.key, 3] }, h(Chat)));
    }
    act(() => {
      render(h(Page), into);
    });
    failing.now = false;
    act(() => show({ key: 'first', drawn: 2 }));
    expect(into.querySelector('[data-drawn="2"]')).not.toBeNull();
    expect(notice()).toBe('The chat could not be shown. Try again');
    act(() => show({ key: 'second', drawn: 3 }));
    expect(into.textContent).toBe('Bob: hello');
  });

  it('over the page, floats its notice, and its Close closes the part before drawing it afresh', () => {
    const onClose = vi.fn(() => {
      failing.now = false;
    });
    draw({ part: 'The chat', floating: true, onClose });
    expect(notice()).toBe('The chat could not be shown. Close');
    expect(into.querySelector('.part-failed-floating')).not.toBeNull();
    press('Close');
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(into.textContent).toBe('The story goes onBob: hello');
  });

  it('with a fallback of its own shows that instead of the notice, and still logs the error', () => {
    draw({ part: 'The chat', fallback: null });
    expect(into.textContent).toBe('The story goes on');
    expect(logged()).toBe(true);
  });
});
