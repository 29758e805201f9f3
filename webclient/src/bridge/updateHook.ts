// Turns the bridge's update callbacks into dialogs, and draws the user's attention only
// when the page is not the one in front.
import type { DesktopBridge } from './desktopBridge';

export type UpdateDialog = 'updateRequired' | 'updateAvailable';

export interface UpdateHookDeps {
  /** The installed bridge, if any. */
  bridge(): Pick<DesktopBridge, 'onUpdateRequired' | 'onUpdateAvailable' | 'sendActionIndicator'> | undefined;
  openDialog(type: UpdateDialog): void;
  pageHasFocus(): boolean;
}

export interface UpdateHook {
  /** Sets the bridge's update callbacks, which asks for the update check. */
  connect(): void;
  sendActionIndicator(): void;
}

export function createUpdateHook(deps: UpdateHookDeps): UpdateHook {
  return {
    connect() {
      const bridge = deps.bridge();
      if (!bridge) return;
      bridge.onUpdateRequired(() => deps.openDialog('updateRequired'));
      void bridge.onUpdateAvailable(() => deps.openDialog('updateAvailable'));
    },
    sendActionIndicator() {
      if (deps.pageHasFocus()) return;
      deps.bridge()?.sendActionIndicator();
    },
  };
}
