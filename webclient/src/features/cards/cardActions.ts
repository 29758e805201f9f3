// What the player does with a card: sharing it to the forums through the page's connection.
import { gameConnection } from '../../link/gameConnection';
import { markCardShared } from './cardFeed';
import type { StoryCard } from './storyCard';

export const shareText = '/share';

/**
 * Sends the share; the card is marked shared only when the text went out on an open
 * connection (the realm never confirms, so a lost share must stay visible and retryable).
 */
export function shareCard(card: StoryCard): boolean {
  if (!gameConnection.sendChatNow(shareText)) return false;
  markCardShared(card);
  return true;
}

/** Sends the share of the death card; answers whether it went out. */
export const shareDeath = (): boolean => gameConnection.sendChatNow(shareText);
