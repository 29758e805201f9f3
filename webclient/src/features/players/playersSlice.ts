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

/**
 * The most players the list keeps; a player added beyond it is left out until others leave.
 * A realm has some dozens of players at once, and the lists draw every entry, so two thousand
 * is far beyond any realm while each change stays one copy of a bounded list.
 */
export const playerListLimit = 2000;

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
      if (a.name === '' || state.length >= playerListLimit) return state;
      return [...state, { name: a.name, info: a.info }];
    case SET_PLAYER_CLIENT: {
      let index = state.length - 1;
      while (index >= 0 && (state[index] as PlayerEntry).name !== a.name) index -= 1;
      if (index < 0) return state;
      const next = state.slice();
      next[index] = { ...(state[index] as PlayerEntry), client: a.client };
      return next;
    }
    case REMOVE_PLAYER: {
      const index = state.findIndex((player) => player.name === a.name);
      if (index < 0) return state;
      const next = state.slice();
      next.splice(index, 1);
      return next;
    }
    default:
      return state;
  }
}
