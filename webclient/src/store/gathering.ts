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

type Holding<T, B extends string, L extends string, D extends string> = { readonly [K in B]: Gathering<T> } & {
  readonly [K in L]: readonly T[];
} & { readonly [K in D]: boolean };

/** Where in a slice's state one list is gathered, taken, and marked as ended. */
export interface GatheringFields<B extends string, L extends string, D extends string> {
  readonly buffer: B;
  readonly list: L;
  readonly loaded: D;
}

/**
 * A list of a slice that the realm sends line by line and ends with its own line: the lines
 * gather aside, and the list shown changes only when the end arrives.
 */
export function lineGathering<T, B extends string, L extends string, D extends string>(
  fields: GatheringFields<B, L, D>,
  limit: number,
) {
  return {
    /** A new request: what was gathered goes, and the list awaits its end again. */
    start: <S extends Holding<T, B, L, D>>(state: S): S => ({ ...state, [fields.buffer]: emptyGathering, [fields.loaded]: false }),
    line: <S extends Holding<T, B, L, D>>(state: S, entry: T): S => ({
      ...state,
      [fields.buffer]: gatherEntry(state[fields.buffer], entry, limit),
    }),
    /** The end line: the gathered lines become the list. */
    end: <S extends Holding<T, B, L, D>>(state: S): S => ({
      ...state,
      [fields.list]: gatheredList(state[fields.buffer]),
      [fields.buffer]: emptyGathering,
      [fields.loaded]: true,
    }),
  };
}
