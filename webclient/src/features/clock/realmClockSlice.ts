// The realm's time of day, date, season and season event, as last reported.
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';

export const UPDATE_REALM_CLOCK = 'UPDATE_REALM_CLOCK';
export const RESET_REALM_CLOCK = 'RESET_REALM_CLOCK';

export interface SeasonEvent {
  readonly name: string;
  readonly effect: string;
}

export type RealmClockState = Readonly<{
  /** Realm minute of the day (0 to 1439) at the last time report. */
  minute?: number;
  /** When that report arrived, in milliseconds since the epoch. */
  receivedAt?: number;
  season?: string;
  effects?: readonly string[];
  /** The season event in progress; absent or none when there is none. */
  event?: SeasonEvent | null;
  date?: string;
}>;

export const updateRealmClock = plainAction(UPDATE_REALM_CLOCK, (data: RealmClockState) => ({ data }));
export const resetRealmClock = plainAction(RESET_REALM_CLOCK);

const realmClockCreators = [updateRealmClock, resetRealmClock] as const;
export type RealmClockAction = ActionsOf<typeof realmClockCreators>;
const realmClockActions = sliceActions(...realmClockCreators);

const emptyClock: RealmClockState = {};

export function realmClockReducer(state: RealmClockState = emptyClock, action: ClientAction): RealmClockState {
  const a = realmClockActions(action);
  switch (a?.type) {
    case UPDATE_REALM_CLOCK:
      return { ...state, ...a.data };
    case RESET_REALM_CLOCK:
      return emptyClock;
    default:
      return state;
  }
}
