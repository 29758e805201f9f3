import { describe, expect, it } from 'vitest';
import { createBridgeStore } from '../../bridge/bridgeStore';
import { createSettingsStore } from '../../session/settings';
import type { Settings } from '../../session/settings';
import { memoryKeyValueStorage } from '../../testing/memoryStorage';
import { forgetAccount, signOutAccounts } from './keptAccounts';
import { createSettingsEditor, readTabIndex, selectedTab, settingsTabs } from './settingsEditor';

const settingsKey = 'morvendel.desktop.settings';

/** An editor over page storage in memory, recording the slice updates, reloads and keep-playing tells. */
function editorOver(stored: Settings | null, currentStyle?: string) {
  const storage = memoryKeyValueStorage(stored ? { [settingsKey]: JSON.stringify(stored) } : {});
  const told: unknown[] = [];
  const bridge = createBridgeStore(() => storage, (key, value) => {
    if (key === 'settings') told.push(value);
  });
  const updates: Settings[] = [];
  let reloads = 0;
  const editor = createSettingsEditor({
    store: createSettingsStore(() => bridge),
    update: (settings) => updates.push(settings),
    reload: () => (reloads += 1),
    currentStyle: () => currentStyle,
  });
  return {
    editor,
    storage,
    updates,
    told,
    reloads: () => reloads,
    stored: (): Settings => JSON.parse(storage.items.get(settingsKey) ?? 'null') as Settings,
  };
}

describe('the settings working copy', () => {
  it('starts as Modern over the stored settings, with the shown style on top', () => {
    expect(editorOver({ realm: 'main', appearance: 'khazad' }).editor.open()).toEqual({ uiStyle: 'modern', realm: 'main', appearance: 'khazad' });
    expect(editorOver({ uiStyle: 'legacy' }, 'terminal').editor.open().uiStyle).toBe('terminal');
  });

  it('stores and shows a change applied at once, and tells the shell the keep-playing choice', () => {
    const page = editorOver({ equipmentIcons: 'modern', realm: 'main' });
    page.editor.open();
    page.editor.apply('keepPlaying', false);
    expect(page.stored()).toEqual({ uiStyle: 'modern', equipmentIcons: 'modern', realm: 'main', keepPlaying: false });
    expect(page.updates.at(-1)).toEqual(page.stored());
    expect(page.told.at(-1)).toEqual(page.stored());
  });

  it('never stores a realm change abandoned with Close, neither by a later toggle nor by a later Save', () => {
    const page = editorOver({ realm: 'main' });
    page.editor.open();
    page.editor.keep('realm', 'test');
    expect(page.editor.copy().realm).toBe('test');
    // A toggle while the realm change still waits for Save stores the toggle alone.
    page.editor.apply('weather', false);
    expect(page.stored()).toMatchObject({ realm: 'main', weather: false });
    // Closed without Save, opened again, toggled and saved: the realm stays main and nothing reloads.
    expect(page.editor.open().realm).toBe('main');
    page.editor.apply('flashes', false);
    expect(page.stored()).toMatchObject({ realm: 'main', weather: false, flashes: false });
    expect(page.editor.save()).toBe('saved');
    expect(page.stored().realm).toBe('main');
    expect(page.reloads()).toBe(0);
  });

  it('reloads on a Save that changes the realm, without updating the slice; saves other kept changes in place', () => {
    const realm = editorOver({ realm: 'main' });
    realm.editor.open();
    realm.editor.keep('realm', 'test');
    expect(realm.editor.save()).toBe('reload');
    expect(realm.stored().realm).toBe('test');
    expect(realm.reloads()).toBe(1);
    expect(realm.updates).toEqual([]);

    const icons = editorOver(null);
    icons.editor.open();
    icons.editor.keep('equipmentIcons', 'classic');
    expect(icons.stored()).toBeNull();
    expect(icons.editor.save()).toBe('saved');
    expect(icons.stored()).toMatchObject({ equipmentIcons: 'classic', realm: 'main' });
    expect(icons.updates.at(-1)).toEqual(icons.stored());
    expect(icons.reloads()).toBe(0);
  });

  it('reads the stored settings afresh at each opening, so a realm moved back to main is not written back', () => {
    const page = editorOver({ realm: 'test' });
    expect(page.editor.open().realm).toBe('test');
    // Storage changes behind the dialog, as the staff rule does on a device that is no longer staff.
    page.storage.setItem(settingsKey, JSON.stringify({ realm: 'main' }));
    expect(page.editor.open().realm).toBe('main');
    page.editor.apply('weather', false);
    expect(page.stored()).toEqual({ uiStyle: 'modern', realm: 'main', weather: false });
  });
});

describe('the settings tabs', () => {
  it.each([
    ['Modern on a plain page', { style: 'modern', deviceFeatures: false, staffDevice: false }, ['look', 'sound', 'weather']],
    ['Modern on the desktop', { style: 'modern', deviceFeatures: true, staffDevice: false }, ['look', 'sound', 'weather', 'device']],
    ['Legacy on a staff desktop', { style: 'legacy', deviceFeatures: true, staffDevice: true }, ['look', 'sound', 'weather', 'device', 'account']],
    ['Terminal on a staff page', { style: 'terminal', deviceFeatures: false, staffDevice: true }, ['look', 'sound', 'weather', 'staff']],
  ] as const)('%s', (_name, conditions, tabs) => {
    expect(settingsTabs(conditions)).toEqual(tabs);
  });

  it.each([
    ['4', 4, 3, 'the Device tab when there is no fifth'],
    ['4', 3, 2, 'the Weather tab when there is no Device tab either'],
    ['2', 5, 2, 'the stored tab when it exists'],
    [null, 5, 0, 'the first tab when nothing is stored'],
    ['0', 5, 0, 'the first tab for a zero'],
    ['x1', 5, 0, 'the first tab for an unreadable value'],
  ] as const)('a stored %s over %s tabs selects %s: %s', (stored, count, expected, _why) => {
    const storage = memoryKeyValueStorage(stored === null ? {} : { settingsTab: stored });
    expect(selectedTab(readTabIndex(() => storage), count)).toBe(expected);
  });

  it('reads a storage that throws as the first tab', () => {
    expect(
      readTabIndex(() => {
        throw new Error('denied');
      }),
    ).toBe(0);
  });
});

describe('forgetting kept accounts', () => {
  const failing = {
    forget: () => Promise.reject('The credential store is locked.'),
    signOut: () => Promise.reject(new Error('No Secret Service.')),
  };
  const working = { forget: () => Promise.resolve(), signOut: () => Promise.resolve() };

  it('announces success only once the store has let the key go', async () => {
    expect(await forgetAccount(working, 'main', 'Wren')).toEqual({
      gone: true,
      notice: { status: 'success', title: 'Wren forgotten on this device', description: 'Next time that account asks for its password.' },
    });
    expect((await forgetAccount(working, 'main', '')).notice.title).toBe('Forgotten on this device');
    expect(await signOutAccounts(working, 'main')).toEqual({
      gone: true,
      notice: { status: 'success', title: 'Signed out on this device', description: 'Next time the app asks for your password.' },
    });
  });

  it("says that a failure failed, with the store's error, and keeps the account", async () => {
    expect(await forgetAccount(failing, 'main', 'Wren')).toEqual({
      gone: false,
      notice: { status: 'error', title: 'Wren could not be forgotten', description: 'The credential store is locked.' },
    });
    const all = await signOutAccounts(failing, 'main');
    expect(all).toMatchObject({ gone: false, notice: { status: 'error', description: 'No Secret Service.' } });
  });
});
