// The gambler's table as the Modern style places it: its code loads when a table first opens
// with the story cards on.
import { lazyPartWhen } from '../../shared/lazyPart';
import { cardsEnabled } from '../cards/cardMessage';
import { storyBj } from '../cards/storyCardSlice';

export const LazyBlackjackTable = lazyPartWhen(
  (state) => state.storyCard.bj !== undefined && cardsEnabled(state.settings),
  () => import('./BlackjackTable').then((module) => module.BlackjackTable),
  { part: "The gambler's table", close: storyBj() },
);
