// The settings slice: the whole settings object, replaced whole by `settings/update`.
import { createAction } from '@reduxjs/toolkit';
import type { ClientAction } from '../store/plainAction';
import type { Settings } from './settings';

export const SettingsActionType = Object.freeze({
  UpdateSettings: 'settings/update',
} as const);
export type SettingsActionType = (typeof SettingsActionType)[keyof typeof SettingsActionType];

/** Replaces the whole settings slice. */
export const updateSettings = createAction<Settings>(SettingsActionType.UpdateSettings);

/**
 * The settings reducer over the settings a store starts with. The store reads the stored
 * settings once and hands them in: a reducer that read them itself would read them again
 * each time the store toolkit probes it with an empty state.
 */
export function createSettingsReducer(initial: Settings) {
  return (state: Settings = initial, action: ClientAction): Settings =>
    updateSettings.match(action) ? action.payload : state;
}
