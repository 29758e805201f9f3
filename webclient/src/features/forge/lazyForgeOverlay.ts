// The forge as the Modern style places it: its code loads when the forge first opens. The
// overlay ends its own work even while the story cards are off, so any forge brings it in.
import { lazyPartWhen } from '../../shared/lazyPart';
import { storyForge } from '../cards/storyCardSlice';

export const LazyForgeOverlay = lazyPartWhen(
  (state) => state.storyCard.forge !== undefined,
  () => import('./ForgeOverlay').then((module) => module.ForgeOverlay),
  { part: 'The forge', close: storyForge() },
);
