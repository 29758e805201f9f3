// The one open dialog (opening one replaces the open one) and the pending requests and
// game announcements that dialogs show.
import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { Encounter } from '../encounters/encounter';

/** The dialog kinds; the value is what `dialog.type` holds. */
export const DialogType = Object.freeze({
  Examine: 'examine',
  Scoreboard: 'scoreboard',
  PlayerInfo: 'playerInfo',
  ConnectionDetails: 'connectionDetails',
  String: 'string',
  Password: 'password',
  Coordinates: 'coordinates',
  Player: 'player',
  ConnectionFailed: 'connectionFailed',
  ConnectionClosed: 'connectionClosed',
  Error: 'error',
  UpdateRequired: 'updateRequired',
  UpdateAvailable: 'updateAvailable',
} as const);
export type DialogType = (typeof DialogType)[keyof typeof DialogType];

export interface ScoreboardData {
  readonly records: readonly string[];
  readonly start: number;
}

/**
 * A dialog's data: lines (examine, player info, connection details), the scoreboard page,
 * a prompt or error text, or null for the notices.
 */
export type DialogData = readonly string[] | ScoreboardData | string | null;

export type PasskeyPurpose = 'register' | 'verify' | 'login';

export interface PasskeyRequest {
  readonly purpose: PasskeyPurpose;
  /** 64 lower-case hexadecimal digits. */
  readonly ticket: string;
}

export interface Riddle {
  readonly seconds: number;
  readonly at: number;
}

export interface Smoke {
  readonly mode: string;
  readonly round: number;
  readonly rounds: number;
  readonly target: number;
  readonly millis: number;
  readonly at: number;
}

export interface DialogState {
  readonly type?: DialogType;
  readonly data?: DialogData;
  readonly mfaSetupUri?: string;
  readonly passkeyRequest?: PasskeyRequest;
  readonly riddle?: Riddle;
  readonly smoke?: Smoke;
  readonly encounter?: Encounter;
  readonly openPage?: string;
}

export interface OpenDialog {
  readonly type: DialogType;
  readonly data: DialogData;
}

type Draft = { -readonly [K in keyof DialogState]: DialogState[K] };

/** Stores a value in its field, or makes the field absent when given nothing. */
function put<K extends keyof Draft>(state: Draft, key: K, value: Draft[K] | undefined): void {
  if (value === undefined) delete state[key];
  else state[key] = value;
}

const initialDialogState: DialogState = {};

export const dialogSlice = createSlice({
  name: 'dialog',
  initialState: initialDialogState,
  reducers: {
    setCurrent(state: Draft, action: PayloadAction<OpenDialog>) {
      state.type = action.payload.type;
      state.data = action.payload.data;
    },
    setMfaSetupUri(state: Draft, action: PayloadAction<string | undefined>) {
      put(state, 'mfaSetupUri', action.payload);
    },
    setPasskeyRequest(state: Draft, action: PayloadAction<PasskeyRequest | undefined>) {
      put(state, 'passkeyRequest', action.payload);
    },
    setRiddle(state: Draft, action: PayloadAction<Riddle | undefined>) {
      put(state, 'riddle', action.payload);
    },
    setSmoke(state: Draft, action: PayloadAction<Smoke | undefined>) {
      put(state, 'smoke', action.payload);
    },
    setEncounter(state: Draft, action: PayloadAction<Encounter | undefined>) {
      put(state, 'encounter', action.payload);
    },
    setOpenPage(state: Draft, action: PayloadAction<string | undefined>) {
      put(state, 'openPage', action.payload);
    },
    /**
     * Drops a pending passkey request and one-time page: they belong to the connection, account
     * or session that asked, and answering one later would press a button of another screen.
     */
    dropPendingRequests(state: Draft) {
      delete state.passkeyRequest;
      delete state.openPage;
    },
    /** Closes the dialog; a pending passkey request and a one-time page stay. */
    clear(state: Draft) {
      delete state.type;
      delete state.data;
      delete state.mfaSetupUri;
      delete state.riddle;
      delete state.smoke;
      delete state.encounter;
    },
  },
});

export const dialogActions = dialogSlice.actions;

interface WithDialog {
  readonly dialog: DialogState;
}

export const dialogSelectors = {
  /** The open dialog, or nothing while no kind is set. */
  getCurrent: (state: WithDialog): (DialogState & { readonly type: DialogType }) | undefined =>
    state.dialog.type === undefined ? undefined : (state.dialog as DialogState & { readonly type: DialogType }),
  getMfaSetupUri: (state: WithDialog) => state.dialog.mfaSetupUri,
  getPasskeyRequest: (state: WithDialog) => state.dialog.passkeyRequest,
  getRiddle: (state: WithDialog) => state.dialog.riddle,
  getSmoke: (state: WithDialog) => state.dialog.smoke,
  getEncounter: (state: WithDialog) => state.dialog.encounter,
  getOpenPage: (state: WithDialog) => state.dialog.openPage,
};
