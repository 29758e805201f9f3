// The realm the character is in, as the store tells it.
import { useClientSelector } from '../../store/useClientSelector';
import type { ClientState } from '../../store/clientStore';
import { resolveRealmIndex } from './realms';

export const selectRealmIndex = (state: ClientState): number =>
  resolveRealmIndex(state.character.realm, state.character.location);

export function useRealmIndex(): number {
  return useClientSelector(selectRealmIndex);
}
