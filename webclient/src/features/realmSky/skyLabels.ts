// What the sky chart writes on each land: its weather's icon with the heroes, the name under a
// quarter ring, and the marks of the Shadow and the fallen star beside the icon.
import type { Point } from '../maps/geometry';
import { placeNames, spotsWithin } from '../maps/nameLayout';
import type { Box } from '../maps/nameLayout';
import { entryOf } from './skyDocument';
import type { SkyDocument } from './skyDocument';
import { chartSize, isThin, labelPoint, skyLands } from './skyLands';
import { weatherLook } from './skyLooks';

export type SkyLabelKind = 'icon' | 'name' | 'shadow' | 'star';

export interface SkyLabel {
  readonly kind: SkyLabelKind;
  readonly land: string;
  readonly text: string;
  /** The text's centre along x and its baseline, in chart units. */
  readonly x: number;
  readonly y: number;
  readonly size: number;
}

const shadowSize = 18;
const starSize = 16;

/**
 * About how wide a text of emoji, digits and blanks is: an emoji a little over its font size,
 * anything else about six tenths of it. A little generous, so that marks beside it stay clear.
 */
function roughWidth(text: string, size: number): number {
  let width = 0;
  for (const character of text) {
    if (/\p{Extended_Pictographic}/u.test(character)) width += 1.3 * size;
    else if (!/[\uFE0F\u200D]/.test(character)) width += 0.62 * size;
  }
  return width;
}

/** The width of a name in the chart's font, which each style chooses: generous for any of them. */
const roughNameWidth = (text: string, size: number): number => 0.62 * size * text.length;

const boxOf = (label: SkyLabel): Box => {
  const width = label.kind === 'name' ? roughNameWidth(label.text, label.size) : roughWidth(label.text, label.size);
  return { left: label.x - width / 2, top: label.y - 0.93 * label.size, right: label.x + width / 2, bottom: label.y + 0.24 * label.size };
};

/** Every text of the chart, land by land in the chart's order, then the Shadow's and the star's marks. */
export function chartLabels(document: SkyDocument): SkyLabel[] {
  const marks: Array<{ kind: 'shadow' | 'star'; land: string; text: string; size: number; spots: Point[] }> = [];
  const labels = skyLands.flatMap((land, position) => {
    const entry = entryOf(document, land.land);
    const look = weatherLook(entry.weather);
    const point = labelPoint(land, position);
    const thin = isThin(land);
    const size = thin ? 10 : 16;
    const icon = entry.heroes > 0 ? `${look.icon} ${entry.heroes}` : look.icon;
    const baseline = point.y + (thin ? 4 : -2);
    const own: SkyLabel[] = [{ kind: 'icon', land: land.land, text: icon, x: point.x, y: baseline, size }];
    if (land.shape !== 'ring' && land.shape !== 'disc' && !thin) {
      own.push({ kind: 'name', land: land.land, text: land.land, x: point.x, y: point.y + 15, size: 10 });
    }
    // The marks would stand beside the icon, raised by a third of its height; they move further
    // up and out where a neighbour's text stands there.
    const beside = roughWidth(icon, size) / 2 + 2;
    const raised = baseline - size / 3;
    if (document.shadow?.land === land.land) {
      const x = point.x + beside + roughWidth('🐉', shadowSize) / 2;
      marks.push({ kind: 'shadow', land: land.land, text: '🐉', size: shadowSize, spots: spotsWithin([x, raised], [0, 45], [-36, 0]) });
    }
    if (document.star === land.land) {
      const x = point.x - beside - roughWidth('⭐', starSize) / 2;
      marks.push({ kind: 'star', land: land.land, text: '⭐', size: starSize, spots: spotsWithin([x, raised], [-45, 0], [-36, 0]) });
    }
    return own;
  });
  const placed = placeNames(
    marks.map((mark) => [mark]),
    {
      measure: (text, size) => roughWidth(text, size),
      obstacles: labels.map(boxOf),
      fits: (box) => box.left >= 0 && box.top >= 0 && box.right <= chartSize && box.bottom <= chartSize,
    },
  ).flat();
  const placedMarks = marks.map(({ kind, land, text, size }, index): SkyLabel => {
    const [x, y] = placed[index]?.at ?? [0, 0];
    return { kind, land, text, x, y, size };
  });
  return [...labels, ...placedMarks];
}
