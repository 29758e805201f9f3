// The story-card feed as the line router reaches it. Until story cards are built no line is
// a card, table or forge line, and no story line is taken into a card.

/** Whether the line was a card, blackjack or forge line (and so consumed). */
export function handleCardLine(_line: string): boolean {
  return false;
}

/** Whether a plain story line went into the open card or the table's talk. */
export function feedStoryCard(_line: string): boolean {
  return false;
}
