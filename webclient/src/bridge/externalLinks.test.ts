// @vitest-environment jsdom
import { describe, expect, it, vi } from 'vitest';
import { createExternalLinkHandler } from './externalLinks';
import { documentPill, reconnectingPillId } from '../link/relaySocket';

function click(target: Element): MouseEvent {
  const event = new MouseEvent('click', { bubbles: true, cancelable: true });
  Object.defineProperty(event, 'target', { value: target });
  return event;
}

describe('external links', () => {
  it.each([
    ['a _blank link', '<a href="https://morvendel.example/hero/Bob" target="_blank"><span>Bob</span></a>', 'https://morvendel.example/hero/Bob'],
    ['a link without _blank', '<a href="https://example.org/"><span>x</span></a>', null],
    ['a _blank anchor without an address', '<a target="_blank"><span>x</span></a>', null],
    ['no link at all', '<div><span>x</span></div>', null],
  ])('%s', (_name, html, opened) => {
    document.body.innerHTML = html;
    const openExternal = vi.fn(async () => {});
    const event = click(document.querySelector('span')!);
    createExternalLinkHandler(() => ({ openExternal }))(event);
    expect(openExternal.mock.calls).toEqual(opened ? [[opened]] : []);
    expect(event.defaultPrevented).toBe(opened !== null);
  });

  it('leaves links to the browser where there is no bridge', () => {
    document.body.innerHTML = '<a href="https://example.org/" target="_blank"><span>x</span></a>';
    const event = click(document.querySelector('span')!);
    createExternalLinkHandler(() => undefined)(event);
    expect(event.defaultPrevented).toBe(false);
  });
});

describe('reconnecting pill', () => {
  it('shows once with its role and text, and hides', () => {
    document.body.innerHTML = '';
    const pill = documentPill(document);
    pill.show();
    pill.show();
    const shown = document.querySelectorAll(`#${reconnectingPillId}`);
    expect(shown).toHaveLength(1);
    expect(shown[0]?.getAttribute('role')).toBe('status');
    expect(shown[0]?.textContent).toBe('Reconnecting to the realm…');
    const style = (shown[0] as HTMLElement).style;
    expect([style.position, style.top, style.zIndex, style.borderRadius, style.padding]).toEqual(['fixed', '10px', '2000', '999px', '6px 16px']);
    pill.hide();
    expect(document.getElementById(reconnectingPillId)).toBeNull();
  });
});
