// The small scenes that the realm stages with its encounter tag, as the dialog slice holds them.

interface EncounterBase {
  /** When the tag arrived, in milliseconds since the epoch. */
  readonly at: number;
}

export interface EntEncounter extends EncounterBase {
  readonly kind: 'ent';
  readonly seconds: number;
  readonly words: readonly string[];
}
export interface LockEncounter extends EncounterBase {
  readonly kind: 'lock';
  readonly seconds: number;
  readonly dials: readonly (readonly string[])[];
  readonly clues: readonly string[];
}
export interface FragmentEncounter extends EncounterBase {
  readonly kind: 'fragment';
  readonly dx: number;
  readonly dy: number;
  readonly x: number;
  readonly y: number;
  readonly hint: string;
}
export interface PalantirEncounter extends EncounterBase {
  readonly kind: 'palantir';
  readonly sight: number;
  readonly text: string;
}
export interface MarshEncounter extends EncounterBase {
  readonly kind: 'marsh';
}

export type Encounter = EntEncounter | LockEncounter | FragmentEncounter | PalantirEncounter | MarshEncounter;
