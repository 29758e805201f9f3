// Which style's tree is drawn for the `uiStyle` setting.
import type { ComponentType } from 'react';
import { UiStyle } from '../config';
import { ModernGame } from '../styles/modern/ModernGame';
import { DialogSwitch } from '../features/dialogs/DialogSwitch';
import { lazyPart } from '../shared/lazyPart';

/**
 * The game tree of each style. Modern, drawn when no style is chosen, is part of
 * the first script; every other style loads its tree (and the stylesheet it imports) only when
 * it is chosen, through `lazyPart` (shared/lazyPart.tsx), for example:
 * `[UiStyle.Legacy]: lazyPart(() => import('../styles/legacy/LegacyGame').then((m) => m.LegacyGame))`.
 */
const styleGames: Record<UiStyle, ComponentType> = {
  [UiStyle.Modern]: ModernGame,
  [UiStyle.Legacy]: lazyPart(() => import('../styles/legacy/LegacyGame').then((m) => m.LegacyGame)),
  [UiStyle.Terminal]: lazyPart(() => import('../styles/terminal/TerminalGame').then((m) => m.TerminalGame)),
  [UiStyle.Java]: lazyPart(() => import('../styles/java/JavaStyleGame').then((m) => m.JavaStyleGame)),
  [UiStyle.Original]: lazyPart(() => import('../styles/original/OriginalGame').then((m) => m.OriginalGame)),
};

/** Styles that show the common dialogs their own way. */
const styleDialogs: Partial<Record<UiStyle, ComponentType>> = {
  [UiStyle.Java]: lazyPart(() => import('../styles/java/JavaDialogs').then((m) => m.JavaDialogSwitch)),
  [UiStyle.Original]: lazyPart(() => import('../styles/original/OriginalDialogs').then((m) => m.OriginalDialogs)),
};

/** The game tree of the drawn style. */
export function styleGame(style: UiStyle): ComponentType {
  return styleGames[style];
}

/** The drawn style's dialog switch: the common one unless the style answers some dialogs itself. */
export function styleDialogSwitch(style: UiStyle): ComponentType {
  return styleDialogs[style] ?? DialogSwitch;
}
