// What the bridge does as the page's script loads: answers the shell's leaving request,
// installs itself as `window.electron` and tells the shell the stored keep-playing choice.
import { bridgeStoreDefaults } from './bridgeStore';
import type { BridgeStore } from './bridgeStore';
import { tellKeepPlaying } from './desktopBridge';
import type { DesktopBridge } from './desktopBridge';
import type { Ipc } from './ipc';

/** The shell's event that asks the client to leave the realm before the program ends. */
export const leavingEvent = 'morvendel-leaving';

export interface BridgeStartDeps {
  readonly ipc: Ipc;
  readonly bridge: DesktopBridge;
  /** Closes the game socket for leaving; settles on its close or after a short wait. */
  closeForLeaving(): Promise<void>;
  install(bridge: DesktopBridge): void;
  readonly console: Pick<Console, 'warn'>;
}

export const damagedSettingsAtStartText = 'The stored settings are not JSON; the defaults apply.';

/** The stored settings, or the defaults when the stored text is damaged. */
export function storedSettingsOrDefaults(store: BridgeStore, console: Pick<Console, 'warn'>): unknown {
  try {
    return store.get('settings');
  } catch (error) {
    console.warn(damagedSettingsAtStartText, error);
    return bridgeStoreDefaults('settings');
  }
}

export function startBridge(deps: BridgeStartDeps): void {
  const { ipc } = deps;
  deps.ipc
    .listen(leavingEvent, () => {
      deps
        .closeForLeaving()
        .catch(() => {})
        .then(() => ipc.invoke('leaving_done', {}))
        .catch(() => {});
    })
    .catch(() => {
      // Without the event the shell ends the program on its own after its wait.
    });
  deps.install(deps.bridge);
  tellKeepPlaying(ipc, storedSettingsOrDefaults(deps.bridge.store, deps.console));
}

/** Where the page has no idle callbacks, a zero-delay timer stands in for them. */
export function installIdleCallbackFallback(page: Window & typeof globalThis): void {
  if (typeof page.requestIdleCallback === 'function') return;
  page.requestIdleCallback = (callback: IdleRequestCallback): number =>
    page.setTimeout(() => callback({ didTimeout: false, timeRemaining: () => 0 }), 0);
  page.cancelIdleCallback = (handle: number): void => page.clearTimeout(handle);
}
