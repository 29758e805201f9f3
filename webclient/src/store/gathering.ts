// A list that the realm sends entry by entry and that is taken whole once it ends (the inbox,
// the Sent list, the ledger of deeds). The store's state never changes in place, so appending
// to one flat list copies all of it for every entry; a gathering keeps its entries in blocks
// instead, and an entry copies only the block being filled and the short list of blocks.

/** Full blocks of `gatheringBlock` entries, then the block being filled. */
export type Gathering<T> = readonly (readonly T[])[];

export const gatheringBlock = 64;

export const emptyGathering: Gathering<never> = [];

/** How many entries the gathering holds. */
export function gatheredCount<T>(gathering: Gathering<T>): number {
  const last = gathering.at(-1);
  return last === undefined ? 0 : (gathering.length - 1) * gatheringBlock + last.length;
}

/** The gathering with the entry added at its end; unchanged once it holds `limit` entries. */
export function gatherEntry<T>(gathering: Gathering<T>, entry: T, limit: number): Gathering<T> {
  if (gatheredCount(gathering) >= limit) return gathering;
  const last = gathering.at(-1);
  if (last === undefined || last.length >= gatheringBlock) return [...gathering, [entry]];
  return [...gathering.slice(0, -1), [...last, entry]];
}

/** The gathered entries as one list, in the order they came. */
export const gatheredList = <T>(gathering: Gathering<T>): T[] => gathering.flat() as T[];
