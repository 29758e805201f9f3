// Signposts that players leave in the realm, in order of arrival.
import { asSliceAction, type ClientAction } from '../../store/plainAction';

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

export type SignpostsAction =
  | { readonly type: typeof SIGN_ADD; readonly sign: Signpost }
  | { readonly type: typeof SIGN_REMOVE; readonly id: number };

export function signpostsReducer(state: SignpostsState = [], action: ClientAction): SignpostsState {
  const a = asSliceAction<SignpostsAction>(action);
  switch (a.type) {
    case SIGN_ADD:
      // A signpost with the same id is replaced by the new one, which goes last.
      return [...state.filter((sign) => sign.id !== a.sign.id), a.sign];
    case SIGN_REMOVE:
      return state.some((sign) => sign.id === a.id) ? state.filter((sign) => sign.id !== a.id) : state;
    default:
      return state;
  }
}
