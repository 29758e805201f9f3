// The realm clock lines and the weekly goal tag as the line router reaches them. Until the
// clock and the goal are built no line is read as either.
import type { RealmClockState } from './realmClockSlice';
import type { RealmGoalState } from './realmGoalSlice';

/** The clock data to merge, `reset` for the time-unavailable line, or nothing. */
export function parseRealmClockLine(_line: string): RealmClockState | 'reset' | undefined {
  return undefined;
}

export function parseRealmGoal(_line: string): RealmGoalState | undefined {
  return undefined;
}
