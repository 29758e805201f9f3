// The banner that offers to bring back a character left in the realm without choices. It is
// drawn outside the style, in the look shared with the reconnecting pill.
import { statusLook, statusPlacement } from './statusLook';

export const stuckBannerId = 'morvendel-stuck';
export const stuckBannerText = 'The realm is waiting for you, but your choices did not arrive.';
export const bringThemBackText = 'Bring them back';

/**
 * Shows the banner (once: an existing one stays as it is) or removes it. A click on its
 * button disables the button and runs `bringBack`.
 */
export function showStuckBanner(show: boolean, page: Document, bringBack: () => void): void {
  const existing = page.getElementById(stuckBannerId);
  if (!show) {
    existing?.remove();
    return;
  }
  if (existing) return;

  const banner = page.createElement('div');
  banner.id = stuckBannerId;
  Object.assign(banner.style, statusPlacement, statusLook, {
    zIndex: '2000',
    borderRadius: '12px',
    padding: '8px 14px',
    display: 'flex',
    alignItems: 'center',
    gap: '10px',
    maxWidth: '92vw',
  } satisfies Partial<CSSStyleDeclaration>);

  const text = page.createElement('span');
  text.textContent = stuckBannerText;

  const button = page.createElement('button');
  button.type = 'button';
  button.textContent = bringThemBackText;
  Object.assign(button.style, {
    background: '#d9b04d',
    color: '#14161f',
    border: 'none',
    borderRadius: '8px',
    padding: '4px 10px',
    font: '14px Georgia, serif',
    cursor: 'pointer',
  } satisfies Partial<CSSStyleDeclaration>);
  button.addEventListener('click', () => {
    button.disabled = true;
    bringBack();
  });

  banner.append(text, button);
  page.body.appendChild(banner);
}
