// The ravens dialog as the styles place it: its code loads when the ravens are first opened.
import { lazyPartWhen } from '../../shared/lazyPart';
import { closeRavens } from './ravensSlice';

export const LazyRavensDialog = lazyPartWhen(
  (state) => state.ravens.open,
  () => import('./RavensDialog').then((module) => module.RavensDialog),
  { part: 'The ravens', close: closeRavens() },
);
