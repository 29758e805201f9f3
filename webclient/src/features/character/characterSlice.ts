// The character as the packets and in-band lines describe it. Values from packet argument
// lines stay the texts received; the few read as numbers are typed so.
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';
import type { StatField } from '../../link/framer';

export const UPDATE_CHARACTER = 'UPDATE_CHARACTER';
export const CLEAR_CHARACTER = 'CLEAR_CHARACTER';

export type CharacterState = Readonly<
  {
    name?: string;
    x?: string;
    y?: string;
    location?: string;
    energy?: string;
    maxEnergy?: string;
    /** Read as a number; not-a-number when the server sent none. */
    forceField?: number;
    strength?: string;
    maxStrength?: string;
    quickness?: string;
    maxQuickness?: string;
    mana?: string;
    maxMana?: string;
    mithril?: number;
    lembas?: number;
    athelas?: number;
    phial?: number;
    coats?: number;
    /** The in-game realm index, 0 to 7. */
    realm?: number;
    realmName?: string;
  } & { [field in StatField]?: string }
>;

export const updateCharacter = plainAction(UPDATE_CHARACTER, (data: CharacterState) => ({ data }));
export const clearCharacter = plainAction(CLEAR_CHARACTER);

const characterCreators = [updateCharacter, clearCharacter] as const;
export type CharacterAction = ActionsOf<typeof characterCreators>;
const characterActions = sliceActions(...characterCreators);

const emptyCharacter: CharacterState = {};

export function characterReducer(state: CharacterState = emptyCharacter, action: ClientAction): CharacterState {
  const a = characterActions(action);
  switch (a?.type) {
    case UPDATE_CHARACTER: {
      const { data } = a;
      if (data.name !== undefined && state.name !== undefined && data.name !== state.name) {
        // Another character's realm is not carried over.
        const { realm: _realm, realmName: _realmName, ...rest } = state;
        return { ...rest, ...data };
      }
      return { ...state, ...data };
    }
    case CLEAR_CHARACTER:
      return emptyCharacter;
    default:
      return state;
  }
}
