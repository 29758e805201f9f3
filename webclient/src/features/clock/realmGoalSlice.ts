// The realm's weekly goal, replaced whole by each report.
import { asSliceAction, type ClientAction } from '../../store/plainAction';

export const UPDATE_REALM_GOAL = 'UPDATE_REALM_GOAL';

export interface TopHunter {
  readonly name: string;
  readonly kills: number;
}

export type RealmGoalState = Readonly<{
  progress?: number;
  target?: number;
  /** Seconds since the epoch when the week ends. */
  ends?: number;
  /** Seconds since the epoch until which the reward is active. */
  bonusUntil?: number;
  top?: readonly TopHunter[];
}>;

export type RealmGoalAction = { readonly type: typeof UPDATE_REALM_GOAL; readonly data: RealmGoalState };

export function realmGoalReducer(state: RealmGoalState = {}, action: ClientAction): RealmGoalState {
  const a = asSliceAction<RealmGoalAction>(action);
  return a.type === UPDATE_REALM_GOAL ? a.data : state;
}
