// The players in the realm, in the order the server added them.
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';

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

export const addPlayer = plainAction(ADD_PLAYER, (name: string, info: string) => ({ name, info }));
export const removePlayer = plainAction(REMOVE_PLAYER, (name: string) => ({ name }));
export const clearPlayers = plainAction(CLEAR_PLAYERS);
export const setPlayerClient = plainAction(SET_PLAYER_CLIENT, (name: string, client: string) => ({ name, client }));

const playersCreators = [addPlayer, removePlayer, clearPlayers, setPlayerClient] as const;
export type PlayersAction = ActionsOf<typeof playersCreators>;
const playersActions = sliceActions(...playersCreators);

export function playersReducer(state: PlayersState = [], action: ClientAction): PlayersState {
  const a = playersActions(action);
  switch (a?.type) {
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
