// Which style is drawn, read from the settings: the root picks the style's tree by it, and
// common dialogs that look different in a style ask it too.
import type { UiStyle } from '../../config';
import { shownStyle } from '../../session/settings';

/** The style whose tree and theme are drawn: the `uiStyle` setting's when it names a style, else Modern. */
export function drawnStyle(style: unknown): UiStyle {
  return shownStyle({ uiStyle: style });
}
