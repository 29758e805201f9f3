// The store read with its own state type: selectors need no annotation and cannot name a wrong one.
import { useSelector, type TypedUseSelectorHook } from 'react-redux';
import type { ClientState } from './clientStore';

export const useClientSelector: TypedUseSelectorHook<ClientState> = useSelector;
