// @vitest-environment jsdom
import { createElement as h } from 'react';
import { render, unmountComponentAtNode } from 'react-dom';
import { act } from 'react-dom/test-utils';
import { Provider } from 'react-redux';
import { createStore } from 'redux';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import type { ClientState } from '../store/clientStore';
import { lazyPartWhen } from './lazyPart';

const into = document.createElement('div');
afterEach(() => unmountComponentAtNode(into));
// React replays a throwing render as an uncaught error event; the boundary under test handles it.
const quietReplays = (event: ErrorEvent): void => event.preventDefault();
beforeAll(() => window.addEventListener('error', quietReplays));
afterAll(() => window.removeEventListener('error', quietReplays));

describe('a part that some state of the game brings up', () => {
  it('loads nothing until it is first needed, then stays drawn and decides itself what to show', async () => {
    const store = createStore((state: { open: boolean } = { open: false }, action: { type: string }) =>
      action.type === 'open' ? { open: true } : action.type === 'close' ? { open: false } : state,
    );
    const isOpen = (state: ClientState): boolean => (state as unknown as { open: boolean }).open;
    function Dialog({ title }: { title: string }) {
      return h('p', null, `${title}: ${isOpen(store.getState() as unknown as ClientState) ? 'open' : 'closed'}`);
    }
    const load = vi.fn(() => Promise.resolve(Dialog));
    const LazyDialog = lazyPartWhen(isOpen, load, { part: 'The ravens', close: { type: 'close' } as never });
    act(() => {
      render(h(Provider, { store }, h(LazyDialog, { title: 'Ravens' })), into);
    });
    expect(load).not.toHaveBeenCalled();
    expect(into.innerHTML).toBe('');

    act(() => {
      store.dispatch({ type: 'open' });
    });
    expect(load).toHaveBeenCalledTimes(1);
    // The loaded code is drawn once React has taken it, a few turns later.
    await vi.waitFor(async () => {
      await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
      expect(into.textContent).toBe('Ravens: open');
    });

    act(() => {
      store.dispatch({ type: 'close' });
    });
    // Still drawn: a closed dialog's own effects keep running as they did before the split.
    expect(into.textContent).toBe('Ravens: closed');
    expect(load).toHaveBeenCalledTimes(1);
  });
});

describe('a part that some state of the game brings up, when drawing it fails', () => {
  it('floats a notice that closes the part, logs the error, and draws the part afresh when brought up again', async () => {
    const store = createStore((state: { open: boolean } = { open: false }, action: { type: string }) =>
      action.type === 'open' ? { open: true } : action.type === 'close' ? { open: false } : state,
    );
    const isOpen = (state: ClientState): boolean => (state as unknown as { open: boolean }).open;
    let broken = true;
    function Ravens() {
      if (broken && isOpen(store.getState() as unknown as ClientState)) throw new Error('a raven too heavy to carry');
      return h('p', null, isOpen(store.getState() as unknown as ClientState) ? 'Ravens: open' : '');
    }
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const LazyRavens = lazyPartWhen(isOpen, () => Promise.resolve(Ravens), { part: 'The ravens', close: { type: 'close' } as never });
    act(() => {
      render(h(Provider, { store }, h('div', null, h('p', null, 'The story goes on'), h(LazyRavens))), into);
    });
    act(() => {
      store.dispatch({ type: 'open' });
    });
    await vi.waitFor(async () => {
      await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
      expect(into.querySelector('[role="alert"]')?.textContent).toBe('The ravens could not be shown. Close');
    });
    expect(into.textContent).toContain('The story goes on');
    expect(into.querySelector('.part-failed-floating')).not.toBeNull();
    expect(errors.mock.calls.some(([first, second]) => first === 'The ravens could not be drawn:' && String(second).includes('too heavy'))).toBe(true);

    act(() => {
      into.querySelector('button')?.click();
    });
    expect(store.getState().open).toBe(false);
    expect(into.querySelector('[role="alert"]')).toBeNull();

    broken = false;
    act(() => {
      store.dispatch({ type: 'open' });
    });
    expect(into.textContent).toBe('The story goes onRavens: open');
    errors.mockRestore();
  });
});
