// What a deed card says: complete or not, how far along, and its progress as text.
import type { DeedCard } from './deedsSlice';

export function isDeedComplete(card: DeedCard): boolean {
  return card.tier >= card.maxTier || card.next === 0;
}

/** Progress towards the next tier in percent, 0 to 100; 100 once complete. */
export function deedPercent(card: DeedCard): number {
  if (isDeedComplete(card)) return 100;
  return Math.min(100, (card.progress / Math.max(1, card.next)) * 100);
}

export function deedProgressText(card: DeedCard): string {
  if (isDeedComplete(card)) return `Complete (tier ${card.tier})`;
  return `${card.progress.toLocaleString()} / ${card.next.toLocaleString()} for tier ${card.tier + 1}`;
}

/** A deed is earned (and can be worn) once it has a tier. */
export const isDeedEarned = (card: DeedCard): boolean => card.tier > 0;
