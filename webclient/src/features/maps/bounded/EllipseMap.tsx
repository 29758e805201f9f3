// The frame of the small realms drawn on ellipses: the ground around, the realm's ellipse
// with its inner area, the posts with their names, and three layers where each map sets its own
// pictures.
import type { ReactNode } from 'react';
import { accentedName, ellipsePlace } from '../../realms/realms';
import type { EllipseRealm, LabelledPost } from '../../realms/realms';
import { frameRadius, linearProjection, pullOntoEllipse } from '../geometry';
import type { Point, Projection } from '../geometry';
import { MapLabel, RadialFill, islePath, mapFontFamily } from '../drawing';
import { besidePost, insideCircle, measureWith, placeNames, spotsWithin } from '../nameLayout';
import type { MapName } from '../nameLayout';
import { MapFrame } from '../MapFrame';
import type { MapDefinition, MapProps } from '../MapFrame';

export interface EllipseLook {
  readonly title: string;
  readonly ariaName: string;
  readonly realm: EllipseRealm;
  /** Drawing units per realm unit along y, with x stretched by `stretch`. */
  readonly scale: (R: number) => number;
  readonly stretch?: number;
  /** The ground around the ellipse, centre to rim. */
  readonly ground: readonly [string, string];
  /** The ellipse (land or water) and its edge. */
  readonly land: string;
  readonly edge?: string;
  /** The inner area; on water it deepens from the ellipse's colour towards this one. */
  readonly inner: string;
  readonly deepens?: boolean;
  /** Post colours by label (or by name). */
  readonly posts: Readonly<Record<string, string>>;
  /** Post names written above their posts. */
  readonly above: readonly string[];
  /** Post names written to the right of their posts instead of above or below. */
  readonly namesRight?: boolean;
  readonly walkLabel?: string;
  /** Full-map labels: text and realm position. */
  readonly labels?: ReadonlyArray<readonly [string, number, number]>;
  /** Posts drawn as irregular isles instead of discs. */
  readonly isles?: boolean;
}

/** What a map's own pictures are drawn with. */
export interface MapPen {
  readonly full: boolean;
  readonly size: number;
  /** A prefix for the drawing's own gradient and clip ids. */
  readonly id: string;
  readonly view: Projection;
  /** A realm point's drawing point. */
  at(x: number, y: number): Point;
  /** Drawing units per realm unit. */
  readonly kx: number;
  readonly ky: number;
  /** The scale of a picture's 10-unit box. */
  readonly mark: number;
}

/** A name the map writes, laid out with the posts' names so that none meets another. */
export interface EllipseName extends MapName {
  readonly key: string;
  /** The post it names. */
  readonly post?: string;
  readonly opacity?: number;
}

export interface EllipseDecoration {
  /** On the ground or the open water, under the ellipse. */
  readonly ground?: (pen: MapPen) => ReactNode;
  /** On the ellipse, under the posts. */
  readonly land?: (pen: MapPen) => ReactNode;
  /** Over the posts, under the names. */
  readonly marks?: (pen: MapPen) => ReactNode;
  /** Names of the map's own, placed before the posts' names. */
  readonly names?: (pen: MapPen) => readonly EllipseName[];
}

export interface EllipseMapProps extends MapProps {
  readonly look: EllipseLook;
  readonly projection?: Projection;
  readonly postShown?: (post: LabelledPost) => boolean;
  readonly mapOverrides?: Partial<MapDefinition>;
  readonly decoration?: EllipseDecoration;
  /** The pictures' scale, when the view is zoomed in further than the map's own. */
  readonly markScale?: number;
}

export function EllipseMap({ size, full = false, look, projection, postShown = () => true, mapOverrides = {}, decoration = {}, markScale }: EllipseMapProps) {
  const R = frameRadius(size, full);
  const c = size / 2;
  const { realm } = look;
  const k = look.scale(R);
  const view = projection ?? linearProjection(size, k * (look.stretch ?? 1), k);
  const [ox, oy] = view.project(0, 0);
  const rx = Math.abs(view.project(realm.a, 0)[0] - ox);
  const ry = Math.abs(oy - view.project(0, realm.b)[1]);
  const id = `${look.ariaName.replace(/\W+/g, '-')}-${size}-${full ? 'f' : 's'}`;
  const pen: MapPen = {
    full,
    size,
    id,
    view,
    at: (x, y) => view.project(x, y),
    kx: rx / realm.a,
    ky: ry / realm.b,
    mark: markScale ?? (full ? 2.2 : 0.9),
  };
  const map: MapDefinition = {
    title: look.title,
    ariaName: look.ariaName,
    projection: view,
    live: (x, y) => (x / realm.a) ** 2 + (y / realm.b) ** 2 <= 1,
    place: (x, y) => ellipsePlace(realm, x, y),
    markerPoint: (x, y) => view.project(...pullOntoEllipse(x, y, realm.a, realm.b)),
    ...(look.walkLabel ? { walkLabel: look.walkLabel } : {}),
    ...mapOverrides,
  };
  const inner = Math.sqrt(0.8);
  const posts = realm.posts.filter(postShown).map((post, index) => {
    const [px, py] = view.project(post.x, post.y);
    return { post, index, px, py, prx: post.r * pen.kx, pry: post.r * pen.ky };
  });
  const nameSize = full ? 11 : 8;
  const postNames = posts.map(({ post, px, py, prx, pry }): EllipseName => {
    const text = full ? accentedName(post.name) : post.label;
    if (look.namesRight) {
      return { key: post.name, post: post.name, text, size: nameSize, anchor: 'start', spots: spotsWithin([px + prx + 4, py + nameSize / 3], [0, 15], [-18, 18]) };
    }
    return { key: post.name, post: post.name, text, size: nameSize, ...besidePost([px, py], pry, look.above.includes(post.name), full) };
  });
  const labels = full
    ? (look.labels ?? []).map(([text, x, y]): EllipseName => ({ key: text, text, size: 11, italic: true, spots: spotsWithin(view.project(x, y), [-48, 48], [-32, 32]) }))
    : [];
  const names = [...(decoration.names?.(pen) ?? []), ...postNames, ...labels];
  const placed = placeNames(
    names.map((name) => [name]),
    {
      measure: measureWith(mapFontFamily),
      obstacles: posts.map(({ px, py, prx, pry }) => ({ left: px - prx, top: py - pry, right: px + prx, bottom: py + pry })),
      fits: (box) => insideCircle(box, [c, c], R - 1),
    },
  ).flat();
  return (
    <MapFrame size={size} full={full} map={map}>
      <defs>
        <RadialFill id={`${id}-ground`} from={look.ground[0]} to={look.ground[1]} />
        {look.deepens && <RadialFill id={`${id}-deep`} from={look.inner} to={look.land} />}
        <clipPath id={`${id}-disk`}>
          <circle cx={c} cy={c} r={R} />
        </clipPath>
      </defs>
      <g clipPath={`url(#${id}-disk)`}>
        <circle cx={c} cy={c} r={R} fill={`url(#${id}-ground)`} />
        {decoration.ground?.(pen)}
        <ellipse cx={ox} cy={oy} rx={rx} ry={ry} fill={look.land} stroke={look.edge ?? 'rgba(60,40,20,0.6)'} strokeWidth={look.edge ? 2 : 1} />
        <ellipse
          cx={ox}
          cy={oy}
          rx={rx * inner}
          ry={ry * inner}
          fill={look.deepens ? `url(#${id}-deep)` : look.inner}
          opacity={look.deepens ? 1 : 0.9}
        />
        {decoration.land?.(pen)}
        {posts.map(({ post, index, px, py, prx, pry }) => {
          const colour = look.posts[post.label] ?? look.posts[post.name] ?? '#b9a77a';
          return look.isles ? (
            <path key={post.name} data-post={post.name} d={islePath([px, py], prx, pry, 14, index + 1)} fill={colour} stroke="rgba(40,30,15,0.6)" />
          ) : (
            <ellipse key={post.name} data-post={post.name} cx={px} cy={py} rx={prx} ry={pry} fill={colour} stroke="rgba(40,30,15,0.6)" />
          );
        })}
        {decoration.marks?.(pen)}
        {names.map((name, index) => (
          <g key={name.key} opacity={name.opacity}>
            <MapLabel at={placed[index]?.at ?? [c, c]} lines={placed[index]?.lines} size={name.size} anchor={name.anchor ?? 'middle'} italic={name.italic ?? false} post={name.post} />
          </g>
        ))}
      </g>
      <circle cx={c} cy={c} r={R} fill="none" stroke="rgba(217,176,77,0.35)" />
    </MapFrame>
  );
}
