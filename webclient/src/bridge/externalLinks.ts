// Links meant for a new window open in the user's browser instead of the game's window.
import { installedBridge } from './desktopBridge';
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

/** Opens an address in the system browser through the desktop bridge; false when there is no bridge. */
export function openInBrowser(address: string, bridge: Pick<DesktopBridge, 'openExternal'> | undefined = installedBridge()): boolean {
  if (!bridge) return false;
  bridge.openExternal(address).catch(() => {
    // An address the opener refuses opens nothing.
  });
  return true;
}

/**
 * Opens an address outside the game: in the system browser through the desktop bridge, or,
 * in a web build, in a new browsing context that gets neither an opener nor a referrer.
 */
export function openOutside(address: string, bridge: Pick<DesktopBridge, 'openExternal'> | undefined = installedBridge()): void {
  if (!openInBrowser(address, bridge)) window.open(address, '_blank', 'noopener,noreferrer');
}
