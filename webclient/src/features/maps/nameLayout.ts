// Where a map's names go. Each name stands at the spot the map wants for it unless that would
// put it on another name, on a post or over the map's rim; then it moves to the nearest of its
// other spots that is clear, and a long name may break onto two lines to fit between posts. The
// widths come from the font the page really draws with, so a wider fallback font moves names
// rather than piling them up.
import type { Point } from './geometry';

export interface Box {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
}

export interface MapName {
  readonly text: string;
  readonly size: number;
  readonly italic?: boolean;
  readonly anchor?: 'start' | 'middle' | 'end';
  /** Whether the spot is the text's baseline (the default) or its middle. */
  readonly align?: 'baseline' | 'central';
  /** The spot wanted first, then the others, nearest first. */
  readonly spots: readonly Point[];
  /** Spots to try only when none of `spots` is clear (a post's name on the post's other side). */
  readonly fallbackSpots?: readonly Point[];
  /**
   * Whether the name may break onto two lines where one line finds no room near its spot, and
   * which way the second line goes: `up` for a name above its post, whose last line keeps the spot.
   */
  readonly wrap?: 'down' | 'up';
}

/** Where a name was put: its first line's spot, and its lines. */
export interface PlacedName {
  readonly at: Point;
  readonly lines: readonly string[];
}

/** The width of a text at a font size, in drawing units. */
export type MeasureText = (text: string, size: number, italic: boolean) => number;

export interface NameRoom {
  readonly measure: MeasureText;
  /** What names must keep off: posts and marks. */
  readonly obstacles?: readonly Box[];
  /** Whether a name's box lies where it can be read whole (inside the map's rim). */
  readonly fits?: (box: Box) => boolean;
}

/** A line of text is about this many font sizes above and below its baseline. */
const ascent = 0.93;
const descent = 0.24;
/** Lines of a broken name, in font sizes from baseline to baseline. */
export const lineSpacing = 1.15;
/** How far, in drawing units, a name would rather move on one line than break onto two. */
const breakCost = 18;

export function nameBox(name: MapName, [x, y]: Point, measure: MeasureText, lines: readonly string[] = [name.text]): Box {
  const width = Math.max(...lines.map((line) => measure(line, name.size, name.italic ?? false)));
  const left = name.anchor === 'start' ? x : name.anchor === 'end' ? x - width : x - width / 2;
  const above = name.align === 'central' ? ((ascent + descent) / 2) * name.size : ascent * name.size;
  const below = name.align === 'central' ? ((ascent + descent) / 2) * name.size : descent * name.size;
  return { left, top: y - above, right: left + width, bottom: y + (lines.length - 1) * lineSpacing * name.size + below };
}

export const boxesMeet = (a: Box, b: Box): boolean => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

/** A box around a point, reaching `half` units each way. */
export const boxAround = ([x, y]: Point, half: number): Box => ({ left: x - half, top: y - half, right: x + half, bottom: y + half });

/** Whether every corner of the box, less the empty tenth above accented capitals, lies within `r` of `centre`. */
export function insideCircle(box: Box, [cx, cy]: Point, r: number): boolean {
  const top = box.top + 0.1 * (box.bottom - box.top);
  return [box.left, box.right].every((x) => [top, box.bottom].every((y) => Math.hypot(x - cx, y - cy) <= r));
}

/**
 * The spots a step apart around a wanted one, nearest first: moved across by `dx` and down by
 * `dy` within the ranges given (a name above its post only moves further up, one below it
 * further down).
 */
export function spotsWithin([x, y]: Point, [leftmost, rightmost]: readonly [number, number], [highest, lowest]: readonly [number, number], step = 3): Point[] {
  const moves: Array<readonly [number, number]> = [];
  for (let dx = Math.ceil(leftmost / step) * step; dx <= rightmost; dx += step) {
    for (let dy = Math.ceil(highest / step) * step; dy <= lowest; dy += step) moves.push([dx, dy]);
  }
  return moves.sort((a, b) => Math.hypot(...a) - Math.hypot(...b)).map(([dx, dy]) => [x + dx, y + dy]);
}

/**
 * Where a post's name goes: on the side of the post asked for, a little above or below it, or
 * slid along that side no further than keeps it by its post; on the other side only when that
 * side has no room. `half` is the post's half-height in drawing units.
 */
export function besidePost([x, y]: Point, half: number, above: boolean, full: boolean): Pick<MapName, 'spots' | 'fallbackSpots' | 'wrap'> {
  const up = [x, y - half - 3] as const;
  const down = [x, y + half + (full ? 12 : 9)] as const;
  const slide: [number, number] = full ? [-24, 24] : [-16, 16];
  const upward = spotsWithin(up, slide, [-12, 0]);
  const downward = spotsWithin(down, slide, [0, 12]);
  return above ? { wrap: 'up', spots: upward, fallbackSpots: downward } : { wrap: 'down', spots: downward, fallbackSpots: upward };
}

/** A name of several words in two lines as even as can be, or nothing for a single word. */
export function brokenInTwo(text: string, measure: (line: string) => number): readonly string[] | null {
  const words = text.split(' ');
  if (words.length < 2) return null;
  let best: string[] = [];
  let widest = Infinity;
  for (let at = 1; at < words.length; at += 1) {
    const lines = [words.slice(0, at).join(' '), words.slice(at).join(' ')];
    const width = Math.max(...lines.map(measure));
    if (width < widest) {
      widest = width;
      best = lines;
    }
  }
  return best;
}

/**
 * The room a name claims among names: its box and more than a blank either side, so that two
 * names on one line read as two, and half a unit less than its box up and down, so that names
 * set one right under the other (their boxes hold the font's own leading) do not count as meeting.
 */
function claim(box: Box, size: number): Box {
  const side = 0.7 * size;
  return { left: box.left - side, top: box.top + 0.5, right: box.right + side, bottom: box.bottom - 0.5 };
}

/**
 * Every name's place, group by group in the order given: the earlier groups keep the better
 * spots. A group moves as one (a ring's four names turn together) to its first spot that is
 * clear for all; when there is none, each of its names takes its own nearest clear spot, on one
 * line or, when it may break, on two; a name with no clear spot keeps its first.
 */
export function placeNames(groups: ReadonlyArray<readonly MapName[]>, room: NameRoom): PlacedName[][] {
  const obstacles = (room.obstacles ?? []).map((box) => ({ left: box.left - 0.5, top: box.top - 0.5, right: box.right + 0.5, bottom: box.bottom + 0.5 }));
  const claimed: Box[] = [];
  const clear = (names: readonly MapName[], placed: readonly PlacedName[]): boolean => {
    const boxes = names.map((name, n) => nameBox(name, placed[n]?.at ?? [0, 0], room.measure, placed[n]?.lines));
    const claims = boxes.map((box, n) => claim(box, names[n]?.size ?? 0));
    return (
      boxes.every((box) => (room.fits?.(box) ?? true) && !obstacles.some((other) => boxesMeet(box, other))) &&
      claims.every((box, n) => !claimed.some((other) => boxesMeet(box, other)) && !claims.slice(n + 1).some((other) => boxesMeet(box, other)))
    );
  };
  const take = (names: readonly MapName[], placed: readonly PlacedName[]): void => {
    names.forEach((name, n) => claimed.push(claim(nameBox(name, placed[n]?.at ?? [0, 0], room.measure, placed[n]?.lines), name.size)));
  };
  const oneLine = (name: MapName, spot: Point | undefined): PlacedName => ({ at: spot ?? name.spots[0] ?? [0, 0], lines: [name.text] });
  /**
   * A name's ways to stand, nearest first: every spot on one line, and on two where it may
   * break (a line going up when the name's lines grow upwards from its spot).
   */
  const ways = (name: MapName, spots: readonly Point[], rise: 'up' | 'down' | undefined): PlacedName[] => {
    const wanted = spots[0] ?? [0, 0];
    const moved = (spot: Point): number => Math.hypot(spot[0] - wanted[0], spot[1] - wanted[1]);
    const single = spots.map((spot) => ({ placed: oneLine(name, spot), cost: moved(spot) }));
    const lines = name.wrap ? brokenInTwo(name.text, (line) => room.measure(line, name.size, name.italic ?? false)) : null;
    if (!lines) return single.map(({ placed }) => placed);
    const lift = rise === 'up' ? lineSpacing * name.size : 0;
    const broken = spots.map((spot) => ({ placed: { at: [spot[0], spot[1] - lift] as Point, lines }, cost: moved(spot) + breakCost }));
    return [...single, ...broken].sort((a, b) => a.cost - b.cost).map(({ placed }) => placed);
  };
  /** The other side of a post turns a name's growing the other way. */
  const otherWay = (wrap: MapName['wrap']): MapName['wrap'] => (wrap === 'up' ? 'down' : wrap === 'down' ? 'up' : undefined);
  return groups.map((group) => {
    const tries = group.length > 1 ? Math.max(...group.map((name) => name.spots.length)) : 0;
    for (let index = 0; index < tries; index += 1) {
      const placed = group.map((name) => oneLine(name, name.spots[Math.min(index, name.spots.length - 1)]));
      if (clear(group, placed)) {
        take(group, placed);
        return placed;
      }
    }
    return group.map((name) => {
      const placed =
        [...ways(name, name.spots, name.wrap), ...ways(name, name.fallbackSpots ?? [], otherWay(name.wrap))].find((way) => clear([name], [way])) ??
        oneLine(name, undefined);
      take([name], [placed]);
      return placed;
    });
  });
}

let canvas: CanvasRenderingContext2D | null | undefined;

/**
 * Measures text as the page draws it: the page's own canvas picks the same font as the
 * drawing's text does, fallbacks and all. Without a page (the server-side renderer) a rough
 * width stands in.
 */
export function measureWith(family: string): MeasureText {
  const widths = new Map<string, number>();
  return (text, size, italic) => {
    const font = `${italic ? 'italic ' : ''}${size}px ${family}`;
    const key = `${font}\n${text}`;
    const known = widths.get(key);
    if (known !== undefined) return known;
    if (canvas === undefined) canvas = typeof document === 'object' ? document.createElement('canvas').getContext('2d') : null;
    let width = 0.6 * size * [...text].length;
    if (canvas) {
      canvas.font = font;
      width = canvas.measureText(text).width;
    }
    widths.set(key, width);
    return width;
  };
}
