// The realm's weekly goal, replaced whole by each report.
import { plainAction, type ClientAction } from '../../store/plainAction';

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

export const updateRealmGoal = plainAction(UPDATE_REALM_GOAL, (data: RealmGoalState) => ({ data }));
export type RealmGoalAction = ReturnType<typeof updateRealmGoal>;

export function realmGoalReducer(state: RealmGoalState = {}, action: ClientAction): RealmGoalState {
  return updateRealmGoal.match(action) ? action.data : state;
}
