// The bridge store: JSON values in the page's local storage under "morvendel.desktop." + key.
import { EquipmentIcons, ServerRealm } from '../config';

/** The local-storage key of a bridge-store key. */
export const bridgeStorageKey = (key: string): string => `morvendel.desktop.${key}`;

/** What `get` answers for a key with nothing stored (a fresh copy each time). */
export function bridgeStoreDefaults(key: string): unknown {
  switch (key) {
    case 'settings':
      return { equipmentIcons: EquipmentIcons.Modern, realm: ServerRealm.Main };
    case 'accounts':
      return [];
    default:
      return undefined;
  }
}

/** The part of the Web Storage interface the bridge store uses. */
export type KeyValueStorage = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export interface BridgeStore {
  /** The stored value parsed from JSON, or the key's default; throws when the stored text is not JSON. */
  get(key: string): unknown;
  /** Stores the value as JSON text. */
  set(key: string, value: unknown): void;
  /** Removes the stored value, so the default answers again. */
  reset(key: string): void;
}

/** A bridge store over `storage`; `onSet` runs after every successful `set`. */
export function createBridgeStore(
  storage: () => KeyValueStorage,
  onSet: (key: string, value: unknown) => void = () => {},
): BridgeStore {
  return {
    get(key) {
      const text = storage().getItem(bridgeStorageKey(key));
      return text === null ? bridgeStoreDefaults(key) : (JSON.parse(text) as unknown);
    },
    set(key, value) {
      storage().setItem(bridgeStorageKey(key), JSON.stringify(value));
      onSet(key, value);
    },
    reset(key) {
      storage().removeItem(bridgeStorageKey(key));
    },
  };
}
