// Walking to a point picked on a map, through the game's own Move To choice.
import type { ButtonLabels } from '../answers/buttonsSlice';

export const moveToMissingText = "Move To isn't available right now (finish what you're doing first).";

/** The first answer button whose label has the words "move" and "to" ("Remove torch" has not). */
export function moveToButton(buttons: ButtonLabels): number {
  return buttons.findIndex((label) => /\bmove\s*to\b/i.test(label));
}

export interface WalkDeps {
  rememberMapMove(x: number, y: number): void;
  clearButtons(): void;
  answerButton(index: number): void;
}

/**
 * Walks to the point: remembers it for the coordinates question that Move To brings, clears
 * the buttons and answers Move To. Answers the error text when there is no Move To.
 */
export function walkTo(buttons: ButtonLabels, x: number, y: number, deps: WalkDeps): string | null {
  const index = moveToButton(buttons);
  if (index < 0) return moveToMissingText;
  deps.rememberMapMove(x, y);
  deps.clearButtons();
  deps.answerButton(index);
  return null;
}
