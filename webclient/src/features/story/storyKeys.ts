// React keys for the story's entries. The story is a sliding window of plain texts: lines leave
// at the front and arrive at the end. Keys by position would hand every kept line a new key as
// the window slides, and so redraw the whole story for each new line. A story card's entry is
// rewritten in place as the card grows: it keeps its key for as long as it holds the same card.
import { cardMarker } from './messagesSlice';

export interface StoryKeys {
  readonly entries: readonly string[];
  /** What each entry is: its text, or for a card its key (the same through every rewrite). */
  readonly identities: readonly string[];
  readonly keys: readonly number[];
  readonly next: number;
}

export const noStoryKeys: StoryKeys = { entries: [], identities: [], keys: [], next: 0 };

/** A card entry's beginning up to the comma after its id; a plain line itself. */
function identity(entry: string): string {
  if (!entry.startsWith(cardMarker)) return entry;
  const comma = entry.indexOf(',', cardMarker.length);
  return comma < 0 ? entry : entry.slice(0, comma + 1);
}

/** How many entries left the front of `previous`, if `entries` is the rest of it with new lines after. */
function droppedFromFront(previous: readonly string[], entries: readonly string[]): number | null {
  for (let dropped = 0; dropped <= previous.length; dropped++) {
    const kept = previous.length - dropped;
    if (kept > entries.length) continue;
    let same = true;
    for (let at = 0; at < kept && same; at++) same = previous[dropped + at] === entries[at];
    if (same) return dropped;
  }
  return null;
}

/** Keys for `entries` that stay with the lines they were given to; anything else gets new keys. */
export function storyKeys(previous: StoryKeys, entries: readonly string[]): StoryKeys {
  if (entries === previous.entries) return previous;
  const identities = entries.map(identity);
  const dropped = droppedFromFront(previous.identities, identities);
  const keys = dropped === null ? [] : previous.keys.slice(dropped);
  let next = previous.next;
  while (keys.length < entries.length) keys.push(next++);
  return { entries, identities, keys, next };
}
