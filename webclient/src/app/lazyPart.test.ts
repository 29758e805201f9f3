// @vitest-environment jsdom
import { createElement as h } from 'react';
import { render, unmountComponentAtNode } from 'react-dom';
import { act } from 'react-dom/test-utils';
import { Provider } from 'react-redux';
import { createStore } from 'redux';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ClientState } from '../store/clientStore';
import { lazyPartWhen } from './lazyPart';

const into = document.createElement('div');
afterEach(() => unmountComponentAtNode(into));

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
    const LazyDialog = lazyPartWhen(isOpen, load);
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
