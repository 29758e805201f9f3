// For tests: a story card with every field empty but those given.
import type { StoryCard } from './storyCard';

export const storyCardWith = (fields: Partial<StoryCard>): StoryCard => ({
  id: 1,
  kind: 'find',
  emblem: '',
  title: '',
  sub: '',
  lines: [],
  chips: [],
  extra: '',
  ...fields,
});
