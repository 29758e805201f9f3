// What the settings dialog edits and which tabs it shows. The dialog's copy of the settings is
// the stored object with the changes that wait for Save laid over it; those changes live only
// while the dialog is open, so a change abandoned with Close can never be stored by a later one.
import { ServerRealm, UiStyle } from '../../config';
import { loadSettings, shownStyle } from '../../session/settings';
import type { Settings, SettingsStore } from '../../session/settings';

/** The settings that wait for the dialog's Save; every other one is applied at once. */
export type SavedSetting = 'equipmentIcons' | 'realm';

export interface SettingsEditorDeps {
  readonly store: SettingsStore;
  /** Replaces the client store's settings slice. */
  update(settings: Settings): void;
  /** Reloads the page (the realm is chosen once per page). */
  reload(): void;
  /** The style the page shows now, when the client store has one. */
  currentStyle(): unknown;
}

export interface SettingsEditor {
  /** Starts an editing: the copy is read afresh from storage and no change waits for Save. */
  open(): Settings;
  /** The dialog's copy: the applied settings with the changes that wait for Save. */
  copy(): Settings;
  /** Stores the change with the applied settings and updates the client store; answers the copy. */
  apply(key: string, value: unknown): Settings;
  /** Keeps the change for Save; answers the copy. */
  keep(key: SavedSetting, value: unknown): Settings;
  /** Stores the copy; answers whether the page reloads for a new realm. */
  save(): 'reload' | 'saved';
}

/** The copy an editing starts from: Modern, overlaid by the stored settings and the shown style. */
function freshCopy(deps: SettingsEditorDeps): Settings {
  const style = deps.currentStyle();
  return { uiStyle: UiStyle.Modern, ...loadSettings(deps.store), ...(style === undefined || style === null ? {} : { uiStyle: style }) };
}

export function createSettingsEditor(deps: SettingsEditorDeps): SettingsEditor {
  let applied: Settings = freshCopy(deps);
  let pending: Partial<Record<SavedSetting, unknown>> = {};

  const copy = (): Settings => ({ ...applied, ...pending });

  return {
    open() {
      applied = freshCopy(deps);
      pending = {};
      return copy();
    },
    copy,
    apply(key, value) {
      applied = { ...applied, [key]: value };
      deps.store.set('settings', applied);
      deps.update(applied);
      return copy();
    },
    keep(key, value) {
      pending = { ...pending, [key]: value };
      return copy();
    },
    save() {
      const storedRealm = loadSettings(deps.store).realm ?? ServerRealm.Main;
      const saved = copy();
      deps.store.set('settings', saved);
      applied = saved;
      pending = {};
      if (saved.realm !== undefined && saved.realm !== storedRealm) {
        deps.reload();
        return 'reload';
      }
      deps.update(saved);
      return 'saved';
    },
  };
}

export type SettingsTab = 'look' | 'sound' | 'weather' | 'device' | 'account' | 'staff';

export interface TabConditions {
  readonly style: UiStyle;
  /** The bridge can keep playing, or the sign-in key store is enabled. */
  readonly deviceFeatures: boolean;
  readonly staffDevice: boolean;
}

/** The tabs that exist for the style and the device, in order. */
export function settingsTabs({ style, deviceFeatures, staffDevice }: TabConditions): SettingsTab[] {
  const tabs: SettingsTab[] = ['look', 'sound', 'weather'];
  if (deviceFeatures) tabs.push('device');
  if (style === UiStyle.Legacy) tabs.push('account');
  else if (staffDevice) tabs.push('staff');
  return tabs;
}

export const settingsTabKey = 'settingsTab';

/** The stored tab index: decimal digits; a missing, unreadable or zero value gives 0. */
export function readTabIndex(storage: () => Pick<Storage, 'getItem'>): number {
  try {
    const text = storage().getItem(settingsTabKey);
    return text !== null && /^\d+$/.test(text) ? Number(text) : 0;
  } catch {
    return 0;
  }
}

export function writeTabIndex(storage: () => Pick<Storage, 'setItem'>, index: number): void {
  try {
    storage().setItem(settingsTabKey, String(index));
  } catch {
    // The tab is only a convenience.
  }
}

/** The selected tab: the stored index, limited to the last tab that exists. */
export function selectedTab(stored: number, tabCount: number): number {
  return Math.max(0, Math.min(stored, tabCount - 1));
}

/** The style whose options the Look tab offers. */
export const lookStyle = (settings: Settings): UiStyle => shownStyle(settings);
