// The colours of the ravens and deeds dialogs: the appearance's palette, or the Legacy style's
// green ink on pale yellow.
import { t, v } from '../../shared/appearance/palettes';

export type LedgerLookName = 'legacy' | undefined;

export interface LedgerLook {
  readonly text: string;
  readonly background: string;
  readonly heading: string;
  readonly card: string;
  readonly border: string;
  readonly faintBorder: string;
  readonly track: string;
  readonly gold: string;
  /** Tiers still to earn. */
  readonly dim: string;
  readonly goldLight: string;
  readonly faded: string;
  readonly green: string;
  readonly serif: string;
  /** The plain buttons' look under the mouse and pressed, whichever theme draws them. */
  readonly buttonStates: LedgerButtonStates;
}

interface ButtonState {
  readonly bg: string;
  readonly color: string;
}

export interface LedgerButtonStates {
  readonly _hover?: ButtonState;
  readonly _active?: ButtonState;
}

const cardSerif = "'Iowan Old Style', 'Palatino Linotype', Palatino, Georgia, serif";

export function ledgerLook(look: LedgerLookName, cardOpacity: number): LedgerLook {
  if (look === 'legacy') {
    return {
      text: '#003300',
      background: '#ffffd6',
      heading: '#003300',
      card: '#ffffff',
      border: '#cccc99',
      faintBorder: '#cccc99',
      track: '#d8d8b1',
      gold: '#8a6a10',
      dim: '#cccc99',
      goldLight: '#003300',
      faded: '#5c6b4a',
      green: '#2f6b1f',
      serif: "'Times New Roman', Times, serif",
      // The legacy theme's own light hover and press suit the green ink.
      buttonStates: {},
    };
  }
  return {
    text: v('parch'),
    background: v('panel'),
    heading: v('gold'),
    card: t('nightRgb', cardOpacity),
    border: v('gold'),
    faintBorder: t('goldRgb', 0.25),
    track: t('goldRgb', 0.12),
    gold: v('gold'),
    dim: t('goldRgb', 0.25),
    goldLight: v('goldLight'),
    faded: v('faded'),
    green: v('green'),
    serif: cardSerif,
    // The palette's colours under the legacy theme too (the Java style), whose near-white hover
    // would put the parchment text on a ground as light as itself.
    buttonStates: {
      _hover: { bg: t('goldRgb', 0.12), color: v('parch') },
      _active: { bg: t('goldRgb', 0.2), color: v('parch') },
    },
  };
}
