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
    bridgeNow.openExternal(link.href).catch(() => {
      // An address that does not parse opens nothing.
    });
  };
}
