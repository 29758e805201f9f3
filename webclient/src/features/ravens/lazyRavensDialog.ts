// The ravens dialog as the styles place it: its code loads when the ravens are first opened.
import { lazyPartWhen } from '../../app/lazyPart';

export const LazyRavensDialog = lazyPartWhen(
  (state) => state.ravens.open,
  () => import('./RavensDialog').then((module) => module.RavensDialog),
);
