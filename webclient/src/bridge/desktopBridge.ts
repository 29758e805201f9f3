// The desktop bridge, installed as `window.electron`: everything only the desktop can do,
// reached through the framework's commands and events.
import type { RelaySocket } from '../link/relaySocket';
import type { BridgeStore } from './bridgeStore';
import type { Ipc } from './ipc';
import { compareVersions } from './versions';

/** The label of the one window the client runs in. */
export const mainWindowLabel = 'main';
export const noUpdateWaitingText = 'No update is waiting.';
export const openLinkFailedText = 'Could not open the link:';
/** Where the web site publishes the desktop program's current version. */
export const desktopVersionPath = '/client/desktop-native.json';

/** The share of an update's download received so far, in percent; null when the size is unknown. */
export type UpdateProgress = (percent: number | null) => void;

export interface SigninKeyCommands {
  /** The stored 64-digit key, or null. */
  get(realm: string): Promise<string | null>;
  set(realm: string, key: string): Promise<null>;
  remove(realm: string): Promise<null>;
}

export interface SigninKeysCommands {
  /** The stored document text, or null. */
  get(realm: string): Promise<string | null>;
  set(realm: string, doc: string): Promise<null>;
  remove(realm: string): Promise<null>;
}

export interface DesktopBridge {
  openExternal(address: string): Promise<void>;
  readonly store: BridgeStore;
  readonly socket: RelaySocket;
  onUpdateRequired(callback: () => void): void;
  onUpdateAvailable(callback: () => void): Promise<void>;
  canInstallUpdate(): boolean;
  installUpdate(progress: UpdateProgress): Promise<void>;
  sendActionIndicator(): void;
  readonly signinKey: SigninKeyCommands;
  readonly signinKeys: SigninKeysCommands;
  readonly keepPlaying: { status(name: string | null): void };
}

declare global {
  interface Window {
    electron?: DesktopBridge;
  }
}

/** The bridge the page installed at start; none in a page outside the program. */
export function installedBridge(): DesktopBridge | undefined {
  return window.electron;
}

export function installBridge(bridge: DesktopBridge): void {
  window.electron = bridge;
}

export interface DesktopBridgeDeps {
  readonly ipc: Ipc;
  readonly store: BridgeStore;
  readonly socket: RelaySocket;
  /** Fetches the web site's desktop version file without any cache. */
  fetchVersionFile(): Promise<Response>;
  readonly console: Pick<Console, 'error'>;
}

const ignore = (): void => {};

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const textOrNull = (value: unknown): string | null => (typeof value === 'string' ? value : null);

/** Tells the shell the keep-playing choice of `settings`: on unless stored as exactly false. */
export function tellKeepPlaying(ipc: Ipc, settings: unknown): void {
  const on = !(isRecord(settings) && settings.keepPlaying === false);
  ipc.invoke('keep_playing_set', { on }).catch(ignore);
}

/** The `version` member of the desktop version file, or null when it cannot be had. */
async function publishedVersion(fetchVersionFile: () => Promise<Response>): Promise<string | null> {
  const response = await fetchVersionFile();
  if (!response.ok) return null;
  const document: unknown = await response.json();
  return isRecord(document) && typeof document.version === 'string' ? document.version : null;
}

export function createDesktopBridge(deps: DesktopBridgeDeps): DesktopBridge {
  const { ipc } = deps;
  let heldUpdate: unknown = null;

  const openExternal = async (address: string): Promise<void> => {
    const url = new URL(address);
    if (url.protocol !== 'http:' && url.protocol !== 'https:') return;
    try {
      await ipc.invoke('plugin:opener|open_url', { url: url.href });
    } catch (error) {
      deps.console.error(openLinkFailedText, error);
    }
  };

  const onUpdateAvailable = async (callback: () => void): Promise<void> => {
    let offered: unknown;
    try {
      offered = await ipc.invoke('plugin:updater|check');
    } catch {
      // The updater could not answer: fall back to the version the web site publishes.
      try {
        const [running, published] = await Promise.all([
          ipc.invoke('plugin:app|version'),
          publishedVersion(deps.fetchVersionFile),
        ]);
        if (typeof running === 'string' && published !== null && compareVersions(published, running)) {
          callback();
        }
      } catch {
        // Without the file there is nothing to offer.
      }
      return;
    }
    if (offered === null || offered === undefined) return;
    heldUpdate = offered;
    callback();
  };

  const installUpdate = async (progress: UpdateProgress): Promise<void> => {
    if (heldUpdate === null) throw new Error(noUpdateWaitingText);
    let total = 0;
    let received = 0;
    const channel = ipc.createChannel((message) => {
      if (!isRecord(message)) return;
      const data = isRecord(message.data) ? message.data : {};
      if (message.event === 'Started') {
        total = typeof data.contentLength === 'number' ? data.contentLength : 0;
        progress(total > 0 ? 0 : null);
      } else if (message.event === 'Progress') {
        received += typeof data.chunkLength === 'number' ? data.chunkLength : 0;
        progress(total > 0 ? Math.min(100, Math.round((received / total) * 100)) : null);
      }
    });
    try {
      await ipc.invoke('plugin:updater|download_and_install', { onEvent: channel.id });
    } finally {
      channel.close();
    }
    await ipc.invoke('plugin:process|restart');
  };

  const store: BridgeStore = {
    get: (key) => deps.store.get(key),
    set: (key, value) => {
      deps.store.set(key, value);
      if (key === 'settings') tellKeepPlaying(ipc, value);
    },
    reset: (key) => deps.store.reset(key),
  };

  return {
    openExternal,
    store,
    socket: deps.socket,
    onUpdateRequired: ignore,
    onUpdateAvailable,
    canInstallUpdate: () => heldUpdate !== null,
    installUpdate,
    sendActionIndicator() {
      ipc.invoke('plugin:window|request_user_attention', { label: mainWindowLabel, value: 'Informational' }).catch(ignore);
    },
    signinKey: {
      get: async (realm) => textOrNull(await ipc.invoke('signin_key_get', { realm })),
      set: async (realm, key) => {
        await ipc.invoke('signin_key_set', { realm, key });
        return null;
      },
      remove: async (realm) => {
        await ipc.invoke('signin_key_delete', { realm });
        return null;
      },
    },
    signinKeys: {
      get: async (realm) => textOrNull(await ipc.invoke('signin_keys_get', { realm })),
      set: async (realm, doc) => {
        await ipc.invoke('signin_keys_set', { realm, doc });
        return null;
      },
      remove: async (realm) => {
        await ipc.invoke('signin_keys_delete', { realm });
        return null;
      },
    },
    keepPlaying: {
      status(name) {
        ipc.invoke('tray_status', { name }).catch(ignore);
      },
    },
  };
}
