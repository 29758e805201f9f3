// The smoke-ring round's arithmetic: how big the ring is, what a puff scores, and when it is near.
import type { Smoke } from '../dialogs/dialogSlice';

/** How far, in percent, a ring may be from the target and still count as near. */
export const smokeNearMargin = 6;

/** What is sent when nobody puffed before the ring burst. */
export const missedPuff = '0';
/** How long after the burst the missed puff is sent. */
export const missedPuffDelayMs = 900;

export interface RingMoment {
  /** The ring's size in percent, 0 to 100. */
  readonly size: number;
  readonly burst: boolean;
}

/** The ring at a moment: it grows from the tag's arrival to full size over `millis`. */
export function ringAt(smoke: Pick<Smoke, 'at' | 'millis'>, now: number): RingMoment {
  const elapsed = Math.max(0, now - smoke.at);
  if (!(smoke.millis > 0)) return { size: 100, burst: true };
  return { size: Math.min(100, (elapsed / smoke.millis) * 100), burst: elapsed >= smoke.millis };
}

/** A puff's score: the size rounded, never 0. */
export const puffValue = (size: number): string => String(Math.max(1, Math.round(size)));

export const isNear = (size: number, target: number): boolean => Math.abs(size - target) <= smokeNearMargin;

const targetNote = 'The best ring is near ';
const targetNumber = /\d+(?:\.\d+)?\./y;

/** The prompt as the round shows it: cut before "The best ring is near N." and all after it. */
export function smokePromptText(prompt: string): string {
  for (let at = prompt.indexOf(targetNote); at >= 0; at = prompt.indexOf(targetNote, at + 1)) {
    targetNumber.lastIndex = at + targetNote.length;
    if (targetNumber.test(prompt)) return prompt.slice(0, at).trimEnd();
  }
  return prompt;
}

/** Where a size sits on the smoke-ship's track. */
export const shipTrackX = (percent: number): number => 20 + (280 * percent) / 100;
