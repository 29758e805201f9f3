// The page's start-up: builds the page-level singletons over the browser's own facilities
// and wires them together, in the order in which each needs the ones before it.
import { siteOrigin } from '../config';
import { createBridgeStore } from '../bridge/bridgeStore';
import { createDesktopBridge, installBridge, installedBridge } from '../bridge/desktopBridge';
import type { DesktopBridge } from '../bridge/desktopBridge';
import { createExternalLinkHandler, openInBrowser } from '../bridge/externalLinks';
import { ipc } from '../bridge/ipc';
import { installIdleCallbackFallback, startBridge } from '../bridge/startBridge';
import { trayStatusSync } from '../bridge/traySync';
import { createUpdateHook } from '../bridge/updateHook';
import type { UpdateHook } from '../bridge/updateHook';
import { clearCharacter } from '../features/character/characterSlice';
import { DialogType, dialogActions } from '../features/dialogs/dialogSlice';
import { packetFramer } from '../link/framer';
import { connectionDefaults, gameConnection, wireGameConnection } from '../link/gameConnection';
import { receiveGameData } from '../link/packetDispatch';
import { createRelayTransport, documentPill, newSessionId, relayPath } from '../link/relaySocket';
import type { RelaySocket, RelayTransport } from '../link/relaySocket';
import { wirePageLink } from '../link/wirePageLink';
import { resumeMachine } from '../session/resumeMachine';
import { isStaffDevice, keepRealmForStaff } from '../session/settings';
import { signinKeyStore } from '../session/signinKeyStore';
import { startSessions } from '../session/startSessions';
import { clientStore } from '../store/clientStore';
import type { ClientStore } from '../store/clientStore';
import { mountRenderProbe } from './renderProbe';
import { partFaults } from '../shared/partFaults';
import { breakPlaces } from '../shared/longRuns';

/** What the rest of the page reaches after start-up. */
export interface StartedPage {
  readonly store: ClientStore;
  readonly transport: RelayTransport;
  readonly socket: RelaySocket;
  readonly bridge: DesktopBridge | undefined;
  readonly updateHook: UpdateHook;
  readonly externalLinkHandler: (event: MouseEvent) => void;
  /** Opens the connection to the planned realm (the app root calls it once, when mounted). */
  connect(): void;
}

declare global {
  interface Window {
    /** The page's store and link, for the browser tests of a test build only. */
    __MORVENDEL_TEST__?: {
      readonly store: ClientStore;
      readonly page: StartedPage;
      /** Mounts a component that follows the whole store; answers a reader of its render count. */
      mountRenderProbe(): () => number;
      /** Breaks and mends a part of the page by the name its notice gives. */
      readonly parts: typeof partFaults;
      /** Where the page takes it that a line of realm text may break. */
      readonly breakPlaces: typeof breakPlaces;
    };
  }
}

/** The relay transport over the page's WebSocket, clock, visibility and body. */
function startRelayTransport(): RelayTransport {
  const transport = createRelayTransport({
    createWebSocket: (url) => new WebSocket(url),
    clock: {
      now: () => Date.now(),
      setTimeout: (callback, ms) => setTimeout(callback, ms),
      clearTimeout: (handle) => clearTimeout(handle),
    },
    pageAddress: () => window.location.href,
    pageVisible: () => document.visibilityState === 'visible',
    pill: documentPill(document),
    newSessionId: () => newSessionId(),
    console,
  });
  transport.installPageHandlers({ window, document, setInterval: (callback, ms) => setInterval(callback, ms) });
  return transport;
}

/** The bridge over the framework's command channel; none in a page outside the program. */
function startDesktopBridge(transport: RelayTransport): { bridge: DesktopBridge | undefined; socket: RelaySocket } {
  installIdleCallbackFallback(window);
  if (!window.__MORVENDEL_IPC__) return { bridge: undefined, socket: transport.createRelaySocket() };
  const socket = transport.createRelaySocket(() => new URL(relayPath, siteOrigin).href);
  const bridge = createDesktopBridge({
    ipc,
    store: createBridgeStore(() => window.localStorage),
    socket,
    fetchVersionFile: () => fetch(new URL('/client/desktop-native.json', siteOrigin), { cache: 'no-store' }),
    console,
  });
  startBridge({
    ipc,
    bridge,
    closeForLeaving: () => transport.closeForLeaving(),
    install: installBridge,
    console,
  });
  return { bridge, socket };
}

export function startPage(): StartedPage {
  const transport = startRelayTransport();
  const { bridge, socket } = startDesktopBridge(transport);

  const store = clientStore();
  const updateHook = createUpdateHook({
    bridge: installedBridge,
    openDialog: (type) => store.dispatch(dialogActions.setCurrent({ type, data: null })),
    pageHasFocus: () => document.hasFocus(),
  });

  wireGameConnection({
    socket,
    screen: {
      currentDialog: () => store.getState().dialog.type ?? null,
      showConnectionFailed: () => store.dispatch(dialogActions.setCurrent({ type: DialogType.ConnectionFailed, data: null })),
      showFarewell: () => {
        store.dispatch(clearCharacter());
        store.dispatch(dialogActions.dropPendingRequests());
        store.dispatch(dialogActions.setCurrent({ type: DialogType.ConnectionClosed, data: null }));
      },
    },
    bridgeStore: bridge?.store ?? null,
    keepRealmForStaff: () => keepRealmForStaff(),
    isStaffDevice: () => isStaffDevice(),
    settingsRealm: () => {
      const realm = store.getState().settings.realm;
      return typeof realm === 'string' ? realm : undefined;
    },
    pageQuery: () => window.location.search,
    resumeHandshake: () => resumeMachine.handshake(),
    resumeWith: () => resumeMachine.resumeWith(),
    keyFor: (realm) => signinKeyStore.keyFor(realm),
    visitorId: connectionDefaults.visitorId,
    deviceId: connectionDefaults.deviceId,
    now: () => Date.now(),
    requestIdle: (callback, options) => window.requestIdleCallback(() => callback(), options),
    console,
  });

  wirePageLink({
    store,
    connection: gameConnection,
    framer: packetFramer,
    drawAttention: () => updateHook.sendActionIndicator(),
    openExternal: (address) => openInBrowser(address),
    page: document,
    console,
    now: () => Date.now(),
  });

  // Away mode, the resume machine, the kept accounts and the account switch.
  startSessions({ store, connection: gameConnection, bridge, window });

  trayStatusSync(store);

  const page: StartedPage = {
    store,
    transport,
    socket,
    bridge,
    updateHook,
    externalLinkHandler: createExternalLinkHandler(installedBridge),
    connect: () => {
      gameConnection.connect(receiveGameData);
      // Computed while the socket opens, so that it is ready by the handshake without holding
      // the socket back: the handshake waits for it only once the server asks.
      connectionDefaults.visitorId().catch(() => {});
    },
  };
  if (import.meta.env.MODE === 'test') {
    window.__MORVENDEL_TEST__ = { store, page, mountRenderProbe: () => mountRenderProbe(store), parts: partFaults, breakPlaces };
  }
  return page;
}
