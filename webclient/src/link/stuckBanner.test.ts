// @vitest-environment jsdom
import { createElement } from 'react';
import ReactDOM from 'react-dom';
import { Provider, batch } from 'react-redux';
import { useClientSelector } from '../store/useClientSelector';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { clientConfig as c } from '../config/clientConfig';
import { bringThemBackText, showStuckBanner, stuckBannerId, stuckBannerText } from './stuckBanner';
import { dispatchHarness, packet } from './testing/dispatchHarness';

afterEach(() => {
  document.body.innerHTML = '';
});

describe('showStuckBanner', () => {
  it('shows one banner in the shared status look, and removes it', () => {
    const bringBack = vi.fn();
    showStuckBanner(true, document, bringBack);
    showStuckBanner(true, document, bringBack);
    const banners = document.querySelectorAll(`#${stuckBannerId}`);
    expect(banners).toHaveLength(1);
    const banner = banners[0] as HTMLElement;
    expect(banner.parentElement).toBe(document.body);
    expect(banner.textContent).toBe(stuckBannerText + bringThemBackText);
    expect(banner.style).toMatchObject({
      position: 'fixed',
      top: '10px',
      zIndex: '2000',
      background: 'rgba(20, 22, 32, 0.95)',
      color: 'rgb(232, 215, 168)',
      borderRadius: '12px',
      padding: '8px 14px',
      maxWidth: '92vw',
    });
    showStuckBanner(false, document, bringBack);
    expect(document.getElementById(stuckBannerId)).toBeNull();
  });

  it('"Bring them back" disables itself and brings the character back once', () => {
    const bringBack = vi.fn();
    showStuckBanner(true, document, bringBack);
    const button = document.querySelector(`#${stuckBannerId} button`) as HTMLButtonElement;
    expect(button.textContent).toBe('Bring them back');
    button.click();
    button.click();
    expect(button.disabled).toBe(true);
    expect(bringBack).toHaveBeenCalledTimes(1);
  });
});

describe('renders per chunk', () => {
  it('a chunk of a story line, gold and buttons renders once and shows all three', () => {
    const harness = dispatchHarness({ dispatch: { batch } });
    let renders = 0;
    const Screen = () => {
      renders += 1;
      const story = useClientSelector((s) => s.messages);
      const gold = useClientSelector((s) => s.character.gold);
      const buttons = useClientSelector((s) => s.buttons);
      return createElement('p', null, `${story.join('|')} ${gold ?? '-'} ${buttons[0] ?? ''}`);
    };
    const root = document.createElement('div');
    document.body.append(root);
    ReactDOM.render(createElement(Provider, { store: harness.store }, createElement(Screen)), root);
    expect(renders).toBe(1);

    const buttons = ['Fight', '', '', '', '', '', '', ''];
    harness.feed(packet(c.WRITE_LINE_PACKET, 'A wolf.') + packet(c.GOLD_PACKET, '12') + packet(c.BUTTONS_PACKET, ...buttons));
    expect(renders).toBe(2);
    expect(root.textContent).toBe('A wolf. 12 Fight');
    ReactDOM.unmountComponentAtNode(root);
  });
});
