// Who answers the server's text question: the story features that ask it in their own way
// come first, and the plain prompt last (always for a password).

export type TextPromptKind = 'string' | 'password';

/** What the story features have on screen when the question arrives. */
export interface TextPromptContext {
  readonly kind: TextPromptKind;
  /** Story cards are on: the Modern style with `storyCards` not false. */
  readonly cardsEnabled: boolean;
  /** The blackjack table is open and the question is one that it answers. */
  readonly tableAnswers: boolean;
  /** An encounter is pending and still current. */
  readonly encounterCurrent: boolean;
  /** A story card is open. */
  readonly cardOpen: boolean;
  readonly riddlePending: boolean;
  readonly smokePending: boolean;
}

export type TextPromptView = 'table' | 'encounter' | 'card' | 'smoke' | 'riddle' | 'plain';

export function textPromptView(context: TextPromptContext): TextPromptView {
  if (context.kind === 'password') return 'plain';
  if (context.tableAnswers && context.cardsEnabled) return 'table';
  if (context.encounterCurrent) return 'encounter';
  if (context.cardOpen && !context.riddlePending && !context.smokePending && context.cardsEnabled) return 'card';
  if (context.smokePending) return 'smoke';
  if (context.riddlePending) return 'riddle';
  return 'plain';
}
