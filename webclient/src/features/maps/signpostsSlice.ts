// Signposts that players leave in the realm, in order of arrival.
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';

export const SIGN_ADD = 'SIGN_ADD';
export const SIGN_REMOVE = 'SIGN_REMOVE';

export interface Signpost {
  readonly id: number;
  readonly x: number;
  readonly y: number;
  readonly author: string;
  readonly text: string;
}
export type SignpostsState = readonly Signpost[];

/**
 * The most signposts kept; a new one beyond it is left out until others are taken down. Players
 * leave some dozens in a realm and the maps draw every one, so a thousand is far beyond any
 * realm while the maps stay drawable.
 */
export const signpostLimit = 1000;

export const signAdd = plainAction(SIGN_ADD, (sign: Signpost) => ({ sign }));
export const signRemove = plainAction(SIGN_REMOVE, (id: number) => ({ id }));

const signpostsCreators = [signAdd, signRemove] as const;
export type SignpostsAction = ActionsOf<typeof signpostsCreators>;
const signpostsActions = sliceActions(...signpostsCreators);

export function signpostsReducer(state: SignpostsState = [], action: ClientAction): SignpostsState {
  const a = signpostsActions(action);
  switch (a?.type) {
    case SIGN_ADD: {
      // A signpost with the same id is replaced by the new one, which goes last.
      const index = state.findIndex((sign) => sign.id === a.sign.id);
      if (index < 0 && state.length >= signpostLimit) return state;
      const kept = state.slice();
      if (index >= 0) kept.splice(index, 1);
      kept.push(a.sign);
      return kept;
    }
    case SIGN_REMOVE: {
      const index = state.findIndex((sign) => sign.id === a.id);
      if (index < 0) return state;
      const kept = state.slice();
      kept.splice(index, 1);
      return kept;
    }
    default:
      return state;
  }
}
