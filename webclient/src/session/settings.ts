// The player's settings: one object in the bridge store under `settings`, read once into the
// client store when the page starts; and the staff flag that lets a device choose the test realm.
import { ServerRealm, UiStyle } from '../config';
import { bridgeStoreDefaults, createBridgeStore } from '../bridge/bridgeStore';
import type { BridgeStore, KeyValueStorage } from '../bridge/bridgeStore';
import { installedBridge } from '../bridge/desktopBridge';

/**
 * The settings object. Known keys are read through the helpers below, which apply the
 * defaults; members this client does not know are carried along unchanged.
 */
export type Settings = Readonly<Record<string, unknown>>;

/** The switches that are on unless stored as false. */
export type SettingSwitch = 'storyCards' | 'monsterPortraits' | 'mentionSound' | 'weather' | 'flashes' | 'keepPlaying';

const styles: ReadonlySet<string> = new Set(Object.values(UiStyle));

export function isUiStyle(value: unknown): value is UiStyle {
  return typeof value === 'string' && styles.has(value);
}

/** A switch is off only when stored as false: absent, true or any other value means on. */
export function settingOn(settings: Settings, key: SettingSwitch): boolean {
  return settings[key] !== false;
}

/** The style to show: the stored `uiStyle` when it names a style, else Modern. */
export function shownStyle(settings: Settings): UiStyle {
  const style = settings.uiStyle;
  return isUiStyle(style) ? style : UiStyle.Modern;
}

/** The `realm` setting: `test` only when stored so, else `main`. */
export function realmSetting(settings: Settings): ServerRealm {
  return settings.realm === ServerRealm.Test ? ServerRealm.Test : ServerRealm.Main;
}

/** Amber text in the Original style (off unless stored as true). */
export function originalAmber(settings: Settings): boolean {
  return settings.originalAmber === true;
}

function isSettingsObject(value: unknown): value is Settings {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The settings when nothing usable is stored. */
export function defaultSettings(): Settings {
  return bridgeStoreDefaults('settings') as Settings;
}

/** The bridge store's keys that the settings model uses. */
export type SettingsStoreKey = 'settings' | 'accounts';

export interface SettingsStore {
  get(key: SettingsStoreKey): unknown;
  /** Stores the value; for `settings` the bridge also tells the shell the keep-playing choice. */
  set(key: SettingsStoreKey, value: unknown): void;
  reset(key: SettingsStoreKey): void;
}

/** A page outside the program, without a bridge, keeps its settings in its own storage. */
let browserStore: BridgeStore | null = null;

/** The page's bridge store: the installed bridge's `store` member. */
function pageBridgeStore(): BridgeStore {
  const installed = installedBridge()?.store;
  if (installed) return installed;
  browserStore ??= createBridgeStore(() => window.localStorage);
  return browserStore;
}

export function createSettingsStore(bridge: () => BridgeStore = pageBridgeStore): SettingsStore {
  return {
    get: (key) => bridge().get(key),
    set: (key, value) => bridge().set(key, value),
    reset: (key) => bridge().reset(key),
  };
}

export const settingsStore: SettingsStore = createSettingsStore();

export const damagedSettingsText = 'The stored settings could not be read; the defaults apply.';

/**
 * The stored settings object. A stored value that is not a JSON object (a damaged text, a
 * list, a number) gives the defaults, so one bad value never stops the page from starting.
 */
export function loadSettings(store: SettingsStore = settingsStore): Settings {
  let stored: unknown;
  try {
    stored = store.get('settings');
  } catch (error) {
    console.warn(damagedSettingsText, error);
    return defaultSettings();
  }
  if (isSettingsObject(stored)) return stored;
  console.warn(damagedSettingsText);
  return defaultSettings();
}

/**
 * The settings a page starts with, given the stored ones and the page's query: a `style`
 * naming a style replaces `uiStyle` (and is to be stored) unless the query
 * also has `demo`.
 */
export function settingsForQuery(stored: Settings, query: string): { settings: Settings; store: boolean } {
  const params = new URLSearchParams(query);
  const style = params.get('style');
  if (!params.has('demo') && isUiStyle(style)) {
    return { settings: { ...stored, uiStyle: style }, store: true };
  }
  return { settings: stored, store: false };
}

/** The settings the client store starts with. */
export function initialSettings(
  store: SettingsStore = settingsStore,
  query: string = typeof location === 'undefined' ? '' : location.search,
): Settings {
  const { settings, store: keep } = settingsForQuery(loadSettings(store), query);
  if (keep) {
    try {
      store.set('settings', settings);
    } catch {
      // The style still applies to this page.
    }
  }
  return settings;
}

/** The local-storage item that marks a staff device (stored directly, not as JSON). */
export const staffStorageKey = 'morvendel.realms';
const staffValue = 'staff';

function pageLocalStorage(): KeyValueStorage {
  return window.localStorage;
}

export function isStaffDevice(storage: () => KeyValueStorage = pageLocalStorage): boolean {
  try {
    return storage().getItem(staffStorageKey) === staffValue;
  } catch {
    return false;
  }
}

/** Moves a stored `realm` of `test` back to `main` on a device that is not a staff device. */
export function keepRealmForStaff(
  store: SettingsStore = settingsStore,
  storage: () => KeyValueStorage = pageLocalStorage,
): void {
  if (isStaffDevice(storage)) return;
  const stored = loadSettings(store);
  if (stored.realm !== ServerRealm.Test) return;
  try {
    store.set('settings', { ...stored, realm: ServerRealm.Main });
  } catch {
    // The realm plan still chooses main on this device; the next start tries again.
  }
}

export function setStaffDevice(
  flag: boolean,
  store: SettingsStore = settingsStore,
  storage: () => KeyValueStorage = pageLocalStorage,
): void {
  try {
    if (flag) storage().setItem(staffStorageKey, staffValue);
    else storage().removeItem(staffStorageKey);
  } catch {
    // A device whose storage refuses the flag simply stays as it was.
  }
  if (!flag) keepRealmForStaff(store, storage);
}
