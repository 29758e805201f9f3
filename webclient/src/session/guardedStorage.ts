// The page's storage as the session features use it: a read that fails gives nothing, a write
// that fails is ignored, and a page without the storage (or one that refuses it) works on
// without keeping anything.
import type { KeyValueStorage } from '../bridge/bridgeStore';

export interface TextStorage {
  get(key: string): string | null;
  set(key: string, value: string): void;
  remove(key: string): void;
}

export function guardedStorage(storage: () => KeyValueStorage | null | undefined): TextStorage {
  const attempt = <T>(use: (store: KeyValueStorage) => T, fallback: T): T => {
    try {
      const store = storage();
      return store ? use(store) : fallback;
    } catch {
      return fallback;
    }
  };
  return {
    get: (key) => attempt((store) => store.getItem(key), null),
    set: (key, value) => attempt((store) => store.setItem(key, value), undefined),
    remove: (key) => attempt((store) => store.removeItem(key), undefined),
  };
}

/** A JSON value kept under `key`: nothing when absent or unreadable; writing nothing removes it. */
export function readJson(storage: TextStorage, key: string): unknown {
  const text = storage.get(key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

export function writeJson(storage: TextStorage, key: string, value: unknown): void {
  if (value === undefined || value === null) storage.remove(key);
  else storage.set(key, JSON.stringify(value));
}
