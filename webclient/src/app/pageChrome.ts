// Two touches of the page outside the component tree: the installed app's portrait lock and
// the ribbon that marks a copy of the client served from the test realm's host.
import { testRealmHost } from '../config';

interface LockableOrientation {
  lock?: (orientation: 'portrait') => Promise<void>;
}

/** Locks an installed web app on a small screen to portrait; refusals are ignored. */
export function lockPortraitWhenInstalled(): void {
  try {
    if (!window.matchMedia('(display-mode: standalone)').matches) return;
    if (Math.min(window.screen.width, window.screen.height) >= 500) return;
    const orientation = window.screen.orientation as (ScreenOrientation & LockableOrientation) | undefined;
    if (typeof orientation?.lock !== 'function') return;
    orientation.lock('portrait').catch(() => {});
  } catch {
    // A browser that refuses or lacks the lock keeps its own orientation.
  }
}

/** The host is the test realm's host or one of its sub-domains. */
export function isTestHost(hostname: string, testHost: string = testRealmHost): boolean {
  const host = hostname.toLowerCase();
  const test = testHost.toLowerCase();
  return test !== '' && (host === test || host.endsWith(`.${test}`));
}

export const ribbonText = 'DEV SERVER';
export const devTitlePrefix = '[DEV] ';

/** Marks a page served from the test realm's host with a corner ribbon and a title prefix. */
export function showTestHostRibbon(page: Document = document): void {
  if (!isTestHost(page.location.hostname)) return;
  const ribbon = page.createElement('div');
  ribbon.textContent = ribbonText;
  ribbon.title = `${testRealmHost}: a copy of the realm for testing. Nothing here counts.`;
  Object.assign(ribbon.style, {
    position: 'fixed',
    top: '14px',
    right: '-38px',
    transform: 'rotate(45deg)',
    padding: '4px 44px',
    font: "bold 11px/1.2 system-ui, -apple-system, 'Segoe UI', sans-serif",
    letterSpacing: '0.12em',
    color: '#2b1a00',
    background: 'repeating-linear-gradient(135deg, #f0b429 0 10px, #e09a12 10px 20px)',
    boxShadow: '0 1px 4px rgba(0, 0, 0, 0.5)',
    opacity: '0.92',
    zIndex: '99999',
    pointerEvents: 'none',
  } satisfies Partial<CSSStyleDeclaration>);
  page.body.appendChild(ribbon);
  if (!page.title.startsWith('[DEV]')) page.title = devTitlePrefix + page.title;
}
