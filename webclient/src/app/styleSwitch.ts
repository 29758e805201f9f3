// Which style's tree is drawn for the `uiStyle` setting.
import { UiStyle } from '../config';

/** The styles whose trees exist so far; the others show the Modern style until they are built. */
const builtStyles: ReadonlySet<UiStyle> = new Set([UiStyle.Modern, UiStyle.Legacy]);

/** The style whose tree and theme are drawn: the setting's when built, else Modern. */
export function drawnStyle(style: unknown): UiStyle {
  return typeof style === 'string' && builtStyles.has(style as UiStyle) ? (style as UiStyle) : UiStyle.Modern;
}
