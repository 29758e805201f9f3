// The store's actions are plain records with a `type` text; the members that an action
// carries stand beside `type` (no payload wrapper), except for the actions made with the
// store toolkit's action and slice helpers, which carry a `payload`.
import type { Action } from 'redux';

/** Any action, as every reducer receives it. */
export type ClientAction = Action<string>;

/** The action that a creator of type `T` makes, with its members `M`. */
export type PlainAction<T extends string, M extends object = object> = Readonly<M> & { readonly type: T };

/**
 * Makes actions of one type, and tells them apart from any other action. Like the store
 * toolkit's `createAction`, except that the members stand beside `type`.
 */
export interface PlainActionCreator<T extends string, A extends unknown[], M extends object> {
  (...args: A): PlainAction<T, M>;
  readonly type: T;
  /** True for an action of this type, which then carries this creator's members. */
  match(action: ClientAction): action is PlainAction<T, M>;
}

/** A creator of actions without members. */
export function plainAction<T extends string>(type: T): PlainActionCreator<T, [], object>;
/** A creator whose arguments become the action's members through `members`. */
export function plainAction<T extends string, A extends unknown[], M extends object>(
  type: T,
  members: (...args: A) => M,
): PlainActionCreator<T, A, M>;
export function plainAction<T extends string, A extends unknown[], M extends object>(
  type: T,
  members?: (...args: A) => M,
): PlainActionCreator<T, A, M> {
  const create = (...args: A): PlainAction<T, M> => ({ type, ...members?.(...args) }) as PlainAction<T, M>;
  return Object.assign(create, {
    type,
    match: (action: ClientAction): action is PlainAction<T, M> => action.type === type,
  });
}

type AnyPlainActionCreator = { readonly type: string; (...args: never): ClientAction };

/** The actions that the creators make. */
export type ActionsOf<C extends readonly AnyPlainActionCreator[]> = ReturnType<C[number]>;

/**
 * A slice's reading of the actions it receives: one of its own creators' actions, typed as
 * that creator makes it, or nothing for any other type.
 */
export function sliceActions<C extends readonly AnyPlainActionCreator[]>(
  ...creators: C
): (action: ClientAction) => ActionsOf<C> | undefined {
  const types = new Set<string>(creators.map((creator) => creator.type));
  return (action) => (types.has(action.type) ? (action as ActionsOf<C>) : undefined);
}
