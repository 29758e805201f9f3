// The ledger of deeds as the styles place it: its code loads when the ledger is first opened.
import { lazyPartWhen } from '../../shared/lazyPart';
import { closeDeeds } from './deedsSlice';

export const LazyDeedsDialog = lazyPartWhen(
  (state) => state.deeds.open,
  () => import('./DeedsDialog').then((module) => module.DeedsDialog),
  { part: 'The deeds', close: closeDeeds() },
);
