// @vitest-environment jsdom
import { createElement as h, Profiler } from 'react';
import { render, unmountComponentAtNode } from 'react-dom';
import { act } from 'react-dom/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { lateModule, type LateModule } from './lateModule';

interface Words {
  readonly shout: (text: string) => string;
}

const containers: HTMLElement[] = [];
afterEach(() => {
  for (const container of containers.splice(0)) {
    unmountComponentAtNode(container);
    container.remove();
  }
  vi.restoreAllMocks();
});

/** Draws each text through the module when it is there and wanted, else the text itself. */
function drawLines(words: LateModule<Words>, lines: readonly { text: string; wanted: boolean }[], onCommit = (): void => {}): HTMLElement {
  function Line({ text, wanted }: { text: string; wanted: boolean }) {
    const loaded = words.use(wanted);
    return h('p', null, wanted && loaded ? loaded.shout(text) : text);
  }
  const into = document.createElement('div');
  document.body.append(into);
  containers.push(into);
  act(() => {
    render(h(Profiler, { id: 'lines', onRender: onCommit }, lines.map((line, at) => h(Line, { key: at, ...line }))), into);
  });
  return into;
}

const shown = (into: HTMLElement): string[] => [...into.querySelectorAll('p')].map((p) => p.textContent ?? '');

describe('code a component draws without for a moment', () => {
  it('loads once for every waiting component and redraws them together when it comes', async () => {
    let arrive: (module: Words) => void = () => {};
    const importModule = vi.fn(() => new Promise<Words>((resolve) => (arrive = resolve)));
    const words = lateModule('the words', importModule);
    let commits = 0;
    const into = drawLines(
      words,
      [
        { text: 'a', wanted: true },
        { text: 'b', wanted: false },
        { text: 'c', wanted: true },
        { text: 'd', wanted: true },
      ],
      () => (commits += 1),
    );
    expect(shown(into)).toEqual(['a', 'b', 'c', 'd']);
    expect(importModule).toHaveBeenCalledTimes(1);
    const before = commits;
    await act(async () => {
      arrive({ shout: (text) => text.toUpperCase() });
      await words.load();
    });
    expect(shown(into)).toEqual(['A', 'b', 'C', 'D']);
    expect(commits - before).toBe(1);
    // Later components find the code at once.
    expect(shown(drawLines(words, [{ text: 'e', wanted: true }]))).toEqual(['E']);
    expect(importModule).toHaveBeenCalledTimes(1);
  });

  it('reports a failed load once and keeps the stand-ins, asking no more', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const importModule = vi.fn(() => Promise.reject(new Error('no such file')));
    const words = lateModule('the words', importModule);
    const into = drawLines(words, [{ text: 'a', wanted: true }, { text: 'b', wanted: true }]);
    await act(async () => {
      expect(await words.load()).toBeUndefined();
    });
    expect(shown(into)).toEqual(['a', 'b']);
    expect(error).toHaveBeenCalledTimes(1);
    expect(String(error.mock.calls[0]?.[0])).toBe('Could not load the words:');
    expect(shown(drawLines(words, [{ text: 'c', wanted: true }]))).toEqual(['c']);
    expect(importModule).toHaveBeenCalledTimes(1);
  });
});
