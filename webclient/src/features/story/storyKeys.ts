// React keys for the story's entries. The story is a sliding window of plain texts: lines leave
// at the front and arrive at the end. Keys by position would hand every kept line a new key as
// the window slides, and so redraw the whole story for each new line.

export interface StoryKeys {
  readonly entries: readonly string[];
  readonly keys: readonly number[];
  readonly next: number;
}

export const noStoryKeys: StoryKeys = { entries: [], keys: [], next: 0 };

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
  const dropped = droppedFromFront(previous.entries, entries);
  const keys = dropped === null ? [] : previous.keys.slice(dropped);
  let next = previous.next;
  while (keys.length < entries.length) keys.push(next++);
  return { entries, keys, next };
}
