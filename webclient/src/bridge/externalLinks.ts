// Links meant for a new window open in the user's browser instead of the game's window.
import type { DesktopBridge } from './desktopBridge';

/** A handler of clicks and auxiliary clicks that sends `_blank` links to `openExternal`. */
export function createExternalLinkHandler(
  bridge: () => Pick<DesktopBridge, 'openExternal'> | undefined,
): (event: MouseEvent) => void {
  return (event) => {
    const bridgeNow = bridge();
    const clicked = event.target;
    if (!bridgeNow || !(clicked instanceof Element)) return;
    const link = clicked.closest('a');
    if (!link || link.target !== '_blank' || !link.getAttribute('href')) return;
    event.preventDefault();
    openOutside(link.href, bridgeNow);
  };
}

/**
 * Opens an address outside the game: in the system browser through the desktop bridge, or,
 * in a web build, in a new browsing context that gets neither an opener nor a referrer.
 */
export function openOutside(address: string, bridge: Pick<DesktopBridge, 'openExternal'> | undefined = window.electron): void {
  if (bridge) {
    bridge.openExternal(address).catch(() => {
      // An address the opener refuses opens nothing.
    });
  } else {
    window.open(address, '_blank', 'noopener,noreferrer');
  }
}
