// Which style's tree is drawn for the `uiStyle` setting.
import type { ComponentType } from 'react';
import { UiStyle } from '../config';
import { ModernGame } from '../styles/modern/ModernGame';
import { lazyPart } from './lazyPart';

/**
 * The game tree of each style built so far. Modern, drawn when no style is chosen, is part of
 * the first script; every other style loads its tree (and the stylesheet it imports) only when
 * it is chosen, through `lazyPart` (app/lazyPart.tsx), for example:
 * `[UiStyle.Legacy]: lazyPart(() => import('../styles/legacy/LegacyGame').then((m) => m.LegacyGame))`.
 */
const styleGames: Partial<Record<UiStyle, ComponentType>> = {
  [UiStyle.Modern]: ModernGame,
  [UiStyle.Legacy]: lazyPart(() => import('../styles/legacy/LegacyGame').then((m) => m.LegacyGame)),
};

/** The style whose tree and theme are drawn: the setting's when built, else Modern. */
export function drawnStyle(style: unknown): UiStyle {
  return typeof style === 'string' && Object.hasOwn(styleGames, style) ? (style as UiStyle) : UiStyle.Modern;
}

/** The game tree of the drawn style. */
export function styleGame(style: UiStyle): ComponentType {
  return styleGames[style] ?? ModernGame;
}
