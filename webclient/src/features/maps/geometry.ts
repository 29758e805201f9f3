// The realm maps' geometry: the drawing frame, projections between realm coordinates (x east,
// y north) and drawing points (y down), their inverses, and Middle-earth's trading posts.

export type Point = readonly [number, number];

/** The disk radius of a map drawn `size` units wide. */
export const frameRadius = (size: number, full: boolean): number => size / 2 - (full ? 26 : 16);

export interface Projection {
  /** Realm coordinates to a drawing point. */
  project(x: number, y: number): Point;
  /** A drawing point back to realm coordinates. */
  invert(px: number, py: number): Point;
}

/**
 * A linear view: the realm point (cx, cy) at the drawing's centre, `kx` and `ky` drawing units
 * per realm unit.
 */
export function linearProjection(size: number, kx: number, ky: number, cx = 0, cy = 0): Projection {
  const centre = size / 2;
  return {
    project: (x, y) => [centre + (x - cx) * kx, centre - (y - cy) * ky],
    invert: (px, py) => [(px - centre) / kx + cx, (centre - py) / ky + cy],
  };
}

/** A point outside the ellipse a by b pulled towards the centre onto it. */
export function pullOntoEllipse(x: number, y: number, a: number, b: number): Point {
  const value = (x / a) ** 2 + (y / b) ** 2;
  if (value <= 1) return [x, y];
  const root = Math.sqrt(value);
  return [x / root, y / root];
}

/** A point outside the disk of radius r pulled onto its edge. */
export function pullOntoDisk(x: number, y: number, r: number): Point {
  const d = Math.hypot(x, y);
  return d <= r ? [x, y] : [(x / d) * r, (y / d) * r];
}

// ---------------------------------------------------------------- Middle-earth

/** ln(2401): circle 1,500 (distance 187,500) reaches the rim of the whole view. */
const logSpan = Math.log(2401);

/** The whole-realm view's radius for a distance from (0, 0). */
export const wholeViewRadius = (distance: number, R: number): number => (R * Math.log(1 + (distance / 125) * 1.6)) / logSpan;
export const wholeViewDistance = (radius: number, R: number): number => ((Math.exp((radius / R) * logSpan) - 1) / 1.6) * 125;

export function wholeRealmProjection(size: number, R: number): Projection {
  const centre = size / 2;
  return {
    project(x, y) {
      const d = Math.hypot(x, y);
      if (d === 0) return [centre, centre];
      const r = wholeViewRadius(d, R);
      return [centre + (x / d) * r, centre - (y / d) * r];
    },
    invert(px, py) {
      const dx = px - centre;
      const dy = centre - py;
      const r = Math.hypot(dx, dy);
      if (r === 0) return [0, 0];
      const d = wholeViewDistance(r, R);
      return [(dx / r) * d, (dy / r) * d];
    },
  };
}

/** How many realm units the near view's radius shows around a position. */
export function nearViewSpan(position: Point | null): number {
  return position ? Math.max(500, 0.35 * Math.hypot(position[0], position[1])) : 500;
}

export function nearProjection(size: number, R: number, position: Point | null): Projection {
  const k = R / nearViewSpan(position);
  return linearProjection(size, k, k, position?.[0] ?? 0, position?.[1] ?? 0);
}

/** A drawing point farther than `limit` from the centre pulled in to it along its direction. */
export function clampToRadius([px, py]: Point, size: number, limit: number): Point {
  const centre = size / 2;
  const r = Math.hypot(px - centre, py - centre);
  if (r <= limit) return [px, py];
  return [centre + ((px - centre) / r) * limit, centre + ((py - centre) / r) * limit];
}

export interface TradingPost {
  readonly n: number;
  readonly x: number;
  readonly y: number;
}

/** Every trading post whose distance along the axes, n^2 x 100, is at most the limit. */
export function tradingPosts(limit: number): TradingPost[] {
  const posts: TradingPost[] = [];
  for (let n = 1; n * n * 100 <= limit; n += 1) {
    const d = n * n * 100;
    posts.push({ n, x: d, y: d }, { n, x: -d, y: d }, { n, x: d, y: -d }, { n, x: -d, y: -d });
  }
  return posts;
}

/** The trading post nearest a position: post n stands n^2 x 100 out along both axes. */
export function nearestTradingPost(x: number, y: number): TradingPost {
  const n = Math.max(1, Math.round(Math.sqrt(Math.max(Math.abs(x), Math.abs(y), 1) / 100)));
  const d = n * n * 100;
  return { n, x: x < 0 ? -d : d, y: y < 0 ? -d : d };
}

/** The view of a realm whose land is a disk of `radius` realm units drawn `share` of the frame's radius wide. */
export function landDiskView(size: number, full: boolean, share: number, radius: number) {
  const R = frameRadius(size, full);
  const k = (share * R) / radius;
  return {
    R,
    c: size / 2,
    k,
    projection: linearProjection(size, k, k),
    live: (x: number, y: number): boolean => Math.hypot(x, y) <= radius,
  };
}
