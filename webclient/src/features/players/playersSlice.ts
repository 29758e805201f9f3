// The players in the realm, in the order the server added them.
import { asSliceAction, type ClientAction } from '../../store/plainAction';

export const ADD_PLAYER = 'ADD_PLAYER';
export const REMOVE_PLAYER = 'REMOVE_PLAYER';
export const CLEAR_PLAYERS = 'CLEAR_PLAYERS';
export const SET_PLAYER_CLIENT = 'SET_PLAYER_CLIENT';

export interface PlayerEntry {
  readonly name: string;
  /** Class letter, title letters, and the chat channel at the end. */
  readonly info: string;
  /** The kind of client the player uses, once the server has said. */
  readonly client?: string;
}
export type PlayersState = readonly PlayerEntry[];

export interface AddPlayerAction {
  readonly type: typeof ADD_PLAYER;
  readonly name: string;
  readonly info: string;
}
export interface RemovePlayerAction {
  readonly type: typeof REMOVE_PLAYER;
  readonly name: string;
}
export interface ClearPlayersAction {
  readonly type: typeof CLEAR_PLAYERS;
}
export interface SetPlayerClientAction {
  readonly type: typeof SET_PLAYER_CLIENT;
  readonly name: string;
  readonly client: string;
}
export type PlayersAction = AddPlayerAction | RemovePlayerAction | ClearPlayersAction | SetPlayerClientAction;

export const addPlayer = (name: string, info: string): AddPlayerAction => ({ type: ADD_PLAYER, name, info });
export const removePlayer = (name: string): RemovePlayerAction => ({ type: REMOVE_PLAYER, name });
export const clearPlayers = (): ClearPlayersAction => ({ type: CLEAR_PLAYERS });
export const setPlayerClient = (name: string, client: string): SetPlayerClientAction => ({
  type: SET_PLAYER_CLIENT,
  name,
  client,
});

export function playersReducer(state: PlayersState = [], action: ClientAction): PlayersState {
  const a = asSliceAction<PlayersAction>(action);
  switch (a.type) {
    case CLEAR_PLAYERS:
      return [];
    case ADD_PLAYER:
      // A name already listed is added again; entries without a name never stay.
      return [...state, { name: a.name, info: a.info }].filter((player) => player.name !== '');
    case SET_PLAYER_CLIENT: {
      const index = state.map((player) => player.name).lastIndexOf(a.name);
      if (index < 0) return state;
      const next = state.slice();
      next[index] = { ...(state[index] as PlayerEntry), client: a.client };
      return next;
    }
    case REMOVE_PLAYER: {
      const index = state.findIndex((player) => player.name === a.name);
      if (index < 0) return state;
      return [...state.slice(0, index), ...state.slice(index + 1)];
    }
    default:
      return state;
  }
}
