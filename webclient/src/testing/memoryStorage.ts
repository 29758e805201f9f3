// In-memory stand-ins for the page's storage, for tests. `items` shows what was stored.
import type { KeyValueStorage } from '../bridge/bridgeStore';
import type { TextStorage } from '../session/guardedStorage';

/** The browser's own storage form (getItem, setItem, removeItem). */
export function memoryKeyValueStorage(
  items: Record<string, string> = {},
): KeyValueStorage & { items: Map<string, string> } {
  const map = new Map(Object.entries(items));
  return {
    items: map,
    getItem: (k) => map.get(k) ?? null,
    setItem: (k, v) => void map.set(k, v),
    removeItem: (k) => void map.delete(k),
  };
}

/** The guarded form the session modules take (get, set, remove). */
export function memoryTextStorage(items: Record<string, string> = {}): TextStorage & { items: Map<string, string> } {
  const map = new Map(Object.entries(items));
  return {
    items: map,
    get: (k) => map.get(k) ?? null,
    set: (k, v) => void map.set(k, v),
    remove: (k) => void map.delete(k),
  };
}
