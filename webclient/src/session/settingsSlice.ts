// The settings slice: the whole settings object, replaced whole by `settings/update`.
import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import { initialSettings, type Settings } from './settings';

export const settingsSlice = createSlice({
  name: 'settings',
  // Read once, when the store is made.
  initialState: (): Settings => initialSettings(),
  reducers: {
    update: (_state, action: PayloadAction<Settings>) => action.payload,
  },
});

export const settingsReducer = settingsSlice.reducer;

export const SettingsActionType = Object.freeze({
  UpdateSettings: 'settings/update',
} as const);
export type SettingsActionType = (typeof SettingsActionType)[keyof typeof SettingsActionType];

/** Replaces the whole settings slice. */
export const updateSettings = settingsSlice.actions.update;
