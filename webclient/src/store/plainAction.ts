// The store's actions are plain records with a `type` text; the members that an action
// carries stand beside `type` (no payload wrapper), except for the actions made with the
// store toolkit's action and slice helpers, which carry a `payload`.
import type { Action } from 'redux';

/** Any action, as every reducer receives it. */
export type ClientAction = Action<string>;

/**
 * Narrows an action to a slice's own action union. Reducers switch on the result's `type`;
 * an action of another slice falls through to the default branch unchanged.
 */
export function asSliceAction<A extends ClientAction>(action: ClientAction): A {
  return action as A;
}
