import { describe, expect, it, vi } from 'vitest';
import { createBridgeStore } from '../bridge/bridgeStore';
import type { KeyValueStorage } from '../bridge/bridgeStore';
import {
  createSettingsStore,
  initialSettings,
  isStaffDevice,
  keepRealmForStaff,
  loadSettings,
  realmSetting,
  setStaffDevice,
  settingOn,
  shownStyle,
} from './settings';

/** A local storage in memory, with the bridge store over it recording every settings write. */
function fakePage(items: Record<string, string> = {}) {
  const map = new Map(Object.entries(items));
  const storage: KeyValueStorage = {
    getItem: (key) => map.get(key) ?? null,
    setItem: (key, value) => void map.set(key, value),
    removeItem: (key) => void map.delete(key),
  };
  const told: unknown[] = [];
  const bridge = createBridgeStore(() => storage, (key, value) => {
    if (key === 'settings') told.push(value);
  });
  return { map, storage: () => storage, store: createSettingsStore(() => bridge), told };
}

const storedSettings = (map: Map<string, string>): unknown =>
  JSON.parse(map.get('morvendel.desktop.settings') ?? 'null');

describe('settings defaults', () => {
  it('starts a fresh device with the bridge defaults and every switch on', () => {
    const { store } = fakePage();
    const settings = initialSettings(store, '');
    expect(settings).toEqual({ equipmentIcons: 'modern', realm: 'main' });
    expect(shownStyle(settings)).toBe('modern');
    expect(realmSetting(settings)).toBe('main');
    for (const key of ['storyCards', 'monsterPortraits', 'mentionSound', 'weather', 'flashes', 'keepPlaying'] as const) {
      expect(settingOn(settings, key)).toBe(true);
    }
  });

  it.each([
    ['0', 0, true],
    ['the text false', 'false', true],
    ['true', true, true],
    ['false', false, false],
  ])('counts a stored storyCards of %s as %s', (_name, value, on) => {
    expect(settingOn({ storyCards: value }, 'storyCards')).toBe(on);
  });

  it('shows Modern for an unknown style and keeps members it does not know', () => {
    const { store } = fakePage({
      'morvendel.desktop.settings': JSON.stringify({ uiStyle: 'zzz', futureKey: [1, 2] }),
    });
    const settings = initialSettings(store, '');
    expect(shownStyle(settings)).toBe('modern');
    expect(settings.futureKey).toEqual([1, 2]);
  });

  it.each([
    ['text that is not JSON', '{"uiStyle":'],
    ['a list', '[1,2]'],
    ['a number', '7'],
    ['null', 'null'],
  ])('falls back to the defaults when the stored value is %s', (_name, text) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { store } = fakePage({ 'morvendel.desktop.settings': text });
    expect(loadSettings(store)).toEqual({ equipmentIcons: 'modern', realm: 'main' });
    expect(warn).toHaveBeenCalled();
    warn.mockRestore();
  });
});

describe('the query override of the style', () => {
  it('shows and stores a style named in the query', () => {
    const { store, map, told } = fakePage({ 'morvendel.desktop.settings': JSON.stringify({ appearance: 'light' }) });
    const settings = initialSettings(store, '?style=terminal');
    expect(settings).toEqual({ appearance: 'light', uiStyle: 'terminal' });
    expect(storedSettings(map)).toEqual({ appearance: 'light', uiStyle: 'terminal' });
    expect(told).toHaveLength(1);
  });

  it.each([
    ['with demo as well', '?style=terminal&demo'],
    ['with a word that is no style', '?style=fancy'],
    ['without a query', ''],
  ])('changes nothing %s', (_name, query) => {
    const { store, map } = fakePage({ 'morvendel.desktop.settings': JSON.stringify({ uiStyle: 'java' }) });
    expect(initialSettings(store, query)).toEqual({ uiStyle: 'java' });
    expect(storedSettings(map)).toEqual({ uiStyle: 'java' });
  });

  it('still applies the style when storing it fails', () => {
    const store = {
      get: () => ({}),
      set: () => {
        throw new Error('quota');
      },
      reset: () => {},
    };
    expect(initialSettings(store, '?style=original').uiStyle).toBe('original');
  });
});

describe('the staff flag', () => {
  it('marks and clears the device, moving a stored test realm back to main when cleared', () => {
    const page = fakePage({ 'morvendel.desktop.settings': JSON.stringify({ realm: 'test', weather: false }) });
    setStaffDevice(true, page.store, page.storage);
    expect(isStaffDevice(page.storage)).toBe(true);
    expect(page.map.get('morvendel.realms')).toBe('staff');
    keepRealmForStaff(page.store, page.storage);
    expect(storedSettings(page.map)).toEqual({ realm: 'test', weather: false });

    setStaffDevice(false, page.store, page.storage);
    expect(page.map.has('morvendel.realms')).toBe(false);
    expect(storedSettings(page.map)).toEqual({ realm: 'main', weather: false });
    expect(page.told).toEqual([{ realm: 'main', weather: false }]);
  });

  it('is not a staff device when storage cannot be read', () => {
    const failing = (): KeyValueStorage => {
      throw new Error('denied');
    };
    expect(isStaffDevice(failing)).toBe(false);
  });
});
