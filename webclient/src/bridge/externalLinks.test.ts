// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { installBridge } from './desktopBridge';
import type { DesktopBridge } from './desktopBridge';
import { createExternalLinkHandler, openInBrowser, openOutside } from './externalLinks';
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

describe('opening an address outside the game', () => {
  const address = 'https://morvendel.example/play';
  afterEach(() => {
    delete window.electron;
    vi.restoreAllMocks();
  });

  // The opener refuses every address here: the refusal must not escape as an unhandled rejection.
  // A plain function, as a mock function would handle the rejection itself.
  function refusingBridge() {
    const opened: string[] = [];
    const openExternal = (address: string): Promise<void> => {
      opened.push(address);
      return Promise.reject(new Error('refused'));
    };
    return { opened, openExternal };
  }

  it.each([
    ['openInBrowser, with a bridge', openInBrowser, true],
    ['openInBrowser, in a web build', openInBrowser, false],
    ['openOutside, with a bridge', openOutside, true],
    ['openOutside, in a web build', openOutside, false],
  ] as const)('%s', async (_name, open, withBridge) => {
    const bridge = withBridge ? refusingBridge() : undefined;
    const newWindow = vi.spyOn(window, 'open').mockReturnValue(null);
    const answer = open(address, bridge);
    await Promise.resolve();
    expect(bridge?.opened).toEqual(withBridge ? [address] : undefined);
    // Only openOutside falls back to a new browsing context, and never hands it the opener.
    const fallback = open === openOutside && !withBridge;
    expect(newWindow.mock.calls).toEqual(fallback ? [[address, '_blank', 'noopener,noreferrer']] : []);
    if (open === openInBrowser) expect(answer).toBe(withBridge);
  });

  it('uses the bridge the page installed when none is given', () => {
    const bridge = refusingBridge();
    installBridge(bridge as unknown as DesktopBridge);
    const newWindow = vi.spyOn(window, 'open').mockReturnValue(null);
    openOutside(address);
    expect(openInBrowser(address)).toBe(true);
    expect(bridge.opened).toEqual([address, address]);
    expect(newWindow).not.toHaveBeenCalled();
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
