// A story card: one moment of the story (a meeting, a fight, a victory, a find, a death)
// gathered into one record that lives in the story list as one entry.

export type ChipTone = 'good' | 'bad' | 'info';

export interface Chip {
  readonly tone: ChipTone;
  readonly text: string;
}

export interface StoryCard {
  /** Unique for the page's life; always the first member of the card's JSON text. */
  readonly id: number;
  readonly kind: string;
  readonly emblem: string;
  readonly title: string;
  readonly sub: string;
  readonly lines: readonly string[];
  readonly chips: readonly Chip[];
  readonly extra: string;
  readonly level?: number;
  readonly percent?: number;
  readonly share?: boolean;
  readonly shared?: boolean;
}
