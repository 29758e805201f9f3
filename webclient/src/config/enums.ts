// The client's small enumerations: each is a frozen object of its members and a type of
// the same name that holds one of the values.

/** The look of the whole client (settings key `uiStyle`). */
export const UiStyle = Object.freeze({
  Modern: 'modern',
  Legacy: 'legacy',
  Terminal: 'terminal',
  Java: 'java',
  Original: 'original',
} as const);
export type UiStyle = (typeof UiStyle)[keyof typeof UiStyle];

/** The equipment image set of the Legacy style (settings key `equipmentIcons`). */
export const EquipmentIcons = Object.freeze({
  Modern: 'modern',
  Classic: 'classic',
} as const);
export type EquipmentIcons = (typeof EquipmentIcons)[keyof typeof EquipmentIcons];

/**
 * Which realm server to play on (settings key `realm`; the shell takes the same two texts
 * as its realm names). These are servers, not the in-game realms.
 */
export const ServerRealm = Object.freeze({
  Main: 'main',
  Test: 'test',
} as const);
export type ServerRealm = (typeof ServerRealm)[keyof typeof ServerRealm];
