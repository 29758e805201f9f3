// What every card drawing shares: the two font stacks, the palette the cards are fitted to,
// and whether portraits are shown. The story list provides the view once for all its cards.
import { createContext, useContext, useMemo } from 'react';
import { cardAccent, raiseContrast, type CardAccent } from '../../shared/appearance/colour';
import { appearancePalettes, type Palette } from '../../shared/appearance/palettes';
import { emblemColour } from './art/emblemColours';

export const cardSerif = "'Iowan Old Style', 'Palatino Linotype', Palatino, Georgia, serif";
export const cardSans = "-apple-system, 'Segoe UI', sans-serif";

export interface CardView {
  readonly palette: Palette;
  readonly portraits: boolean;
}

export const CardViewContext = createContext<CardView>({ palette: appearancePalettes.dark, portraits: true });

export const useCardView = (): CardView => useContext(CardViewContext);

/** An emblem's colours fitted to the palette. */
export function useCardColours(emblem: string): CardAccent {
  const { palette } = useCardView();
  return useMemo(() => cardAccent(emblemColour(emblem), palette), [emblem, palette]);
}

/** A fixed text colour raised to 4.5:1 against the panel on light palettes. */
export function readableOn(palette: Palette, colour: string): string {
  return palette.light ? raiseContrast(colour, palette.panel) : colour;
}

/** A six-digit colour at a two-digit hexadecimal alpha. */
export const alpha = (colour: string, hexAlpha: string): string => `${colour}${hexAlpha}`;
