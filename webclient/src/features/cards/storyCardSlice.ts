// The card being filled, the full-screen death card, the blackjack table and the forge.
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';
import type { TableState } from '../blackjack/tableLine';
import type { ForgeState } from '../forge/forgeLine';
import type { StoryCard } from './storyCard';

export const STORY_CARD_OPEN = 'STORY_CARD_OPEN';
export const STORY_CARD_DEATH = 'STORY_CARD_DEATH';
export const STORY_BJ = 'STORY_BJ';
export const STORY_FORGE = 'STORY_FORGE';

export type StoryCardState = Readonly<{
  openId?: number;
  death?: StoryCard;
  bj?: TableState;
  forge?: ForgeState;
}>;

// Each action replaces one member; a member given as nothing becomes absent.
export const storyCardOpen = plainAction(STORY_CARD_OPEN, (id?: number): { readonly id?: number } =>
  id === undefined ? {} : { id },
);
export const storyCardDeath = plainAction(STORY_CARD_DEATH, (card?: StoryCard): { readonly card?: StoryCard } =>
  card === undefined ? {} : { card },
);
export const storyBj = plainAction(STORY_BJ, (bj?: TableState): { readonly bj?: TableState } =>
  bj === undefined ? {} : { bj },
);
export const storyForge = plainAction(STORY_FORGE, (forge?: ForgeState): { readonly forge?: ForgeState } =>
  forge === undefined ? {} : { forge },
);

const storyCardCreators = [storyCardOpen, storyCardDeath, storyBj, storyForge] as const;
export type StoryCardAction = ActionsOf<typeof storyCardCreators>;
const storyCardActions = sliceActions(...storyCardCreators);

function withMember<K extends keyof StoryCardState>(
  state: StoryCardState,
  key: K,
  value: StoryCardState[K] | undefined,
): StoryCardState {
  const next: { -readonly [M in keyof StoryCardState]: StoryCardState[M] } = { ...state };
  if (value === undefined) delete next[key];
  else next[key] = value;
  return next;
}

export function storyCardReducer(state: StoryCardState = {}, action: ClientAction): StoryCardState {
  const a = storyCardActions(action);
  switch (a?.type) {
    case STORY_CARD_OPEN:
      return withMember(state, 'openId', a.id);
    case STORY_CARD_DEATH:
      return withMember(state, 'death', a.card);
    case STORY_BJ:
      return withMember(state, 'bj', a.bj);
    case STORY_FORGE:
      return withMember(state, 'forge', a.forge);
    default:
      return state;
  }
}
