// The seven bounded realm maps: Tol Eressëa and Valinor on disks, the five small realms on
// ellipses, each over the shared map frame.
import { Fragment } from 'react';
import type { ReactNode } from 'react';
import {
  cairAndros,
  isleOf,
  numenor,
  realmCircle,
  seaOfRhun,
  tolEresseaPlace,
  tolEresseaPosts,
  tolfalas,
  valinorPeloriX,
  valinorPlace,
  valinorPosts,
  valinorShoreX,
  westernIsleList,
  westernIsles,
  accentedName,
  ellipsePlace,
} from '../realms/realms';
import type { EllipseRealm, LabelledPost } from '../realms/realms';
import { frameRadius, linearProjection, pullOntoDisk, pullOntoEllipse } from './geometry';
import type { Point, Projection } from './geometry';
import { MapLabel, RadialFill, islePath, sectorPath, starPath } from './drawing';
import { MapFrame, mapGold, useCharacterPosition } from './MapFrame';
import type { MapDefinition, MapProps } from './MapFrame';

const circle = (x: number, y: number): string => ` · circle ${realmCircle(x, y).toLocaleString()}`;

// ---------------------------------------------------------------- Tol Eressëa

const tolEresseaRadius = 3750;

export function TolEresseaMap({ size, full = false }: MapProps) {
  const R = frameRadius(size, full);
  const c = size / 2;
  const k = (0.84 * R) / tolEresseaRadius;
  const projection = linearProjection(size, k, k);
  const map: MapDefinition = {
    title: 'TOL ERESSËA, THE LONELY ISLE',
    ariaName: 'Map of Tol Eressea',
    projection,
    live: (x, y) => Math.hypot(x, y) <= tolEresseaRadius,
    place: tolEresseaPlace,
    coordinatesExtra: circle,
  };
  const ring = (n: number): number => n * 125 * k;
  const quadrants: Array<[number, number, string, string, string]> = [
    [180, 270, '#6f8a4e', 'Western Shore', 'The Western Shore'],
    [270, 360, '#3f7f7a', 'The Bay', 'The Bay of Avallónë'],
    [90, 180, '#2f5a37', 'The Woods', 'The Woods of Eressëa'],
    [0, 90, '#7d7a6a', 'The Tower', 'The Tower of Avallónë'],
  ];
  const id = `te-${size}`;
  return (
    <MapFrame size={size} full={full} map={map}>
      <defs>
        <RadialFill id={`${id}-sea`} from="#1d4a63" to="#0d1f2e" />
      </defs>
      <circle cx={c} cy={c} r={R} fill={`url(#${id}-sea)`} stroke="rgba(217,176,77,0.35)" />
      <circle cx={c} cy={c} r={0.84 * R} fill="#c9b07a" />
      {quadrants.map(([a0, a1, colour, small, name]) => {
        // North-west names sit a circle further out and nearer the north.
        const northWest = a0 === 90;
        const angle = a0 + (northWest ? 75 : 45);
        const r = ring(northWest ? 17 : 16);
        const rad = (angle * Math.PI) / 180;
        return (
          <Fragment key={a0}>
            <path d={sectorPath(c, c, ring(2), ring(25), a0, a1)} fill={colour} />
            <MapLabel at={[c + r * Math.cos(rad), c - r * Math.sin(rad)]} size={full ? 12 : 8}>
              {full ? name : small}
            </MapLabel>
          </Fragment>
        );
      })}
      <circle cx={c} cy={c} r={Math.max(ring(2), full ? 20 : 13)} fill="#e8dcb8" stroke={mapGold} />
      <MapLabel at={[c, c + (full ? 4 : 4)]} size={full ? 12 : 11} fill="#3a2c0e">
        {full ? 'Avallónë' : '⚓'}
      </MapLabel>
      {tolEresseaPosts.map((post) => {
        const [px, py] = projection.project(post.x, post.y);
        const below = post.name === "Tevildo's Castle";
        return (
          <Fragment key={post.name}>
            <circle cx={px} cy={py} r={Math.max(3, post.r * k)} fill="#8a6a3a" stroke="#3a2c0e" />
            {full && (
              <MapLabel at={[px, py + (below ? 16 : -8)]} size={11}>
                {post.name}
              </MapLabel>
            )}
          </Fragment>
        );
      })}
      {full && (
        <>
          <MapLabel at={[c, c - 27.5 * 125 * k]} size={11} italic>
            the Shores
          </MapLabel>
          <g transform={`rotate(-90 ${c - 0.92 * R} ${c})`}>
            <MapLabel at={[c - 0.92 * R, c + 4]} size={11} italic>
              ↑ Valinor
            </MapLabel>
          </g>
        </>
      )}
    </MapFrame>
  );
}

// ---------------------------------------------------------------- Valinor

const valinorRadius = 3500;
const valinorColours: Readonly<Record<string, string>> = {
  Valmar: '#e8dcb8',
  Ezellohar: '#9fd08a',
  Taniquetil: '#eef2f6',
  'The Gardens of Lorien': '#4f7d55',
  'Tirion upon Tuna': '#d8d2c0',
  Alqualonde: '#9cc9e8',
};
const valinorShortNames: Readonly<Record<string, string>> = {
  'The Gardens of Lorien': 'Lórien',
  'Tirion upon Tuna': 'Tirion',
  Alqualonde: 'Alqualondë',
};

export function ValinorMap({ size, full = false }: MapProps) {
  const R = frameRadius(size, full);
  const c = size / 2;
  const k = (0.92 * R) / valinorRadius;
  const projection = linearProjection(size, k, k);
  const map: MapDefinition = {
    title: 'VALINOR, THE BLESSED REALM',
    ariaName: 'Map of Valinor',
    projection,
    live: (x, y) => Math.hypot(x, y) <= valinorRadius,
    place: valinorPlace,
    markerPoint: (x, y) => projection.project(...pullOntoDisk(x, y, valinorRadius)),
  };
  const id = `va-${size}`;
  const land = 0.92 * R;
  const shoreX = projection.project(valinorShoreX, 0)[0];
  const peloriX = projection.project(valinorPeloriX, 0)[0];
  const peaks = Array.from({ length: 9 }, (_, i) => {
    const y = -3000 + i * 750;
    return [1500 + (i % 3) * 500, y] as Point;
  }).filter(([x, y]) => Math.hypot(x, y) < valinorRadius - 250 && !valinorPosts.some((p) => Math.hypot(x - p.x, y - p.y) < p.r + 300));
  return (
    <MapFrame size={size} full={full} map={map}>
      <defs>
        <RadialFill id={`${id}-sea`} from="#1d3a5a" to="#0b1626" />
        <clipPath id={`${id}-land`}>
          <circle cx={c} cy={c} r={land} />
        </clipPath>
        <RadialFill id={`${id}-light`} from="#fff6cf" to="rgba(255,246,207,0)" />
      </defs>
      <circle cx={c} cy={c} r={R} fill={`url(#${id}-sea)`} stroke="rgba(217,176,77,0.35)" />
      <g clipPath={`url(#${id}-land)`}>
        <rect x={0} y={0} width={size} height={size} fill="#7f9a52" />
        <rect x={0} y={0} width={shoreX} height={size} fill="#d8c48e" />
        <rect x={peloriX} y={0} width={size - peloriX} height={size} fill="#6c6f7c" />
        {full &&
          peaks.map(([x, y]) => {
            const [px, py] = projection.project(x, y);
            return <path key={`${x},${y}`} d={`M ${px - 9} ${py + 7} L ${px} ${py - 9} L ${px + 9} ${py + 7} Z`} fill="#9a9caa" stroke="#eef2f6" strokeWidth={0.8} />;
          })}
      </g>
      {valinorPosts.map((post) => {
        const [px, py] = projection.project(post.x, post.y);
        const below = post.name === 'Ezellohar' || post.name === 'Alqualonde';
        const r = post.r * k;
        return (
          <Fragment key={post.name}>
            {post.name === 'Ezellohar' && <circle cx={px} cy={py} r={r * 2.2} fill={`url(#${id}-light)`} opacity={0.7} />}
            <circle cx={px} cy={py} r={r} fill={valinorColours[post.name]} stroke="rgba(0,0,0,0.35)" />
            <MapLabel at={[px, below ? py + r + (full ? 12 : 9) : py - r - 3]} size={full ? 11 : 8}>
              {full ? accentedName(post.name) : (valinorShortNames[post.name] ?? post.name)}
            </MapLabel>
          </Fragment>
        );
      })}
      {full && (
        <>
          <MapLabel at={[(c - land + shoreX) / 2, c + 40]} size={11} italic>
            the Shores of the Outer Sea
          </MapLabel>
          <MapLabel at={[c - 90, c + 0.55 * land]} size={13}>
            The Fields of Valinor
          </MapLabel>
          <MapLabel at={[(peloriX + c + land) / 2, c + 0.7 * land]} size={13}>
            The Pelori
          </MapLabel>
          <MapLabel at={[c - land + 30, c - land + 60]} size={11} italic anchor="start">
            Tol Eressëa →
          </MapLabel>
        </>
      )}
    </MapFrame>
  );
}

// ---------------------------------------------------------------- the ellipse realms

interface EllipseLook {
  readonly title: string;
  readonly ariaName: string;
  readonly realm: EllipseRealm;
  /** Drawing units per realm unit along y, with x stretched by `stretch`. */
  readonly scale: (R: number) => number;
  readonly stretch?: number;
  readonly ground: [string, string];
  readonly land: string;
  readonly inner: string;
  readonly posts: Readonly<Record<string, string>>;
  /** Post names written above their posts (the others below). */
  readonly above: readonly string[];
  readonly walkLabel?: string;
  /** Full-map labels: text, realm position. */
  readonly labels?: ReadonlyArray<readonly [string, number, number]>;
  /** Posts drawn as irregular isles instead of discs. */
  readonly isles?: boolean;
}

function EllipseMap({
  size,
  full = false,
  look,
  projection,
  extra,
  postShown = () => true,
  mapOverrides = {},
  decoration,
}: MapProps & {
  look: EllipseLook;
  projection?: Projection;
  extra?: ReactNode;
  postShown?: (post: LabelledPost) => boolean;
  mapOverrides?: Partial<MapDefinition>;
  decoration?: (projection: Projection, k: number) => ReactNode;
}) {
  const R = frameRadius(size, full);
  const c = size / 2;
  const { realm } = look;
  const k = look.scale(R);
  const stretch = look.stretch ?? 1;
  const view = projection ?? linearProjection(size, k * stretch, k);
  const [ox, oy] = view.project(0, 0);
  const [ex] = view.project(realm.a, 0);
  const [, ey] = view.project(0, realm.b);
  const rx = Math.abs(ex - ox);
  const ry = Math.abs(oy - ey);
  const kx = rx / realm.a;
  const ky = ry / realm.b;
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
  const id = `${look.ariaName.replace(/\W+/g, '-')}-${size}-${full ? 'f' : 's'}`;
  const inner = Math.sqrt(0.8);
  return (
    <MapFrame size={size} full={full} map={map}>
      <defs>
        <RadialFill id={`${id}-ground`} from={look.ground[0]} to={look.ground[1]} />
        <clipPath id={`${id}-disk`}>
          <circle cx={c} cy={c} r={R} />
        </clipPath>
      </defs>
      <g clipPath={`url(#${id}-disk)`}>
        <circle cx={c} cy={c} r={R} fill={`url(#${id}-ground)`} />
        {decoration?.(view, k)}
        <ellipse cx={ox} cy={oy} rx={rx} ry={ry} fill={look.land} stroke="rgba(60,40,20,0.6)" />
        <ellipse cx={ox} cy={oy} rx={rx * inner} ry={ry * inner} fill={look.inner} opacity={0.9} />
        {extra}
        {realm.posts.filter(postShown).map((post, index) => {
          const [px, py] = view.project(post.x, post.y);
          const above = look.above.includes(post.name);
          const colour = look.posts[post.label] ?? look.posts[post.name] ?? '#b9a77a';
          const prx = post.r * kx;
          const pry = post.r * ky;
          return (
            <Fragment key={post.name}>
              {look.isles ? (
                <path d={islePath([px, py], prx, pry, 14, index + 1)} fill={colour} stroke="rgba(40,30,15,0.6)" />
              ) : (
                <ellipse cx={px} cy={py} rx={prx} ry={pry} fill={colour} stroke="rgba(40,30,15,0.6)" />
              )}
              <MapLabel at={[px, above ? py - pry - 3 : py + pry + (full ? 12 : 9)]} size={full ? 11 : 8}>
                {full ? accentedName(post.name) : post.label}
              </MapLabel>
            </Fragment>
          );
        })}
        {full &&
          look.labels?.map(([text, x, y]) => (
            <MapLabel key={text} at={view.project(x, y)} size={11} italic>
              {text}
            </MapLabel>
          ))}
      </g>
      <circle cx={c} cy={c} r={R} fill="none" stroke="rgba(217,176,77,0.35)" />
    </MapFrame>
  );
}


const cairAndrosLook: EllipseLook = {
  title: 'CAIR ANDROS, ISLE OF THE ANDUIN',
  ariaName: 'Map of Cair Andros',
  realm: cairAndros,
  scale: (R) => (0.86 * R) / 60,
  stretch: 1.8,
  ground: ['#4e6340', '#43573c'],
  land: '#c2ad7c',
  inner: '#7c8f58',
  posts: { 'North Tip': '#8a9a6a', Walls: '#9a958a', Gate: '#b8ad94', Quays: '#a88a5e' },
  above: [],
  labels: [
    ['Anórien', -40, 20],
    ['Ithilien', 40, 20],
    ['the Anduin', 19, -40],
  ],
};

export function CairAndrosMap({ size, full = false }: MapProps) {
  return (
    <EllipseMap
      size={size}
      full={full}
      look={cairAndrosLook}
      decoration={(view) => {
        const [ox] = view.project(0, 0);
        const [wx] = view.project(-22, 0);
        const [qx, qy] = view.project(-8, -45);
        const [bankX] = view.project(-30, 0);
        const [, wallY] = view.project(0, 30);
        const [wl] = view.project(-13, 0);
        const merlons = full ? 9 : 5;
        return (
          <>
            <rect x={ox} y={0} width={size} height={size} fill="#43573c" />
            <rect x={wx} y={0} width={(ox - wx) * 2} height={size} fill="#2a5872" opacity={0.9} />
            <line x1={qx} y1={qy} x2={bankX} y2={qy} stroke="#ecd08a" strokeDasharray="4 3" />
            {full && (
              <MapLabel at={[(qx + bankX) / 2, qy - 6]} size={10} italic>
                the ferry
              </MapLabel>
            )}
            <g>
              <line x1={wl} y1={wallY} x2={2 * ox - wl} y2={wallY} stroke="#6d675c" strokeWidth={full ? 4 : 3} />
              {Array.from({ length: merlons }, (_, i) => {
                const x = wl + ((2 * ox - 2 * wl) * (i + 0.5)) / merlons;
                return <rect key={i} x={x - 1.5} y={wallY - (full ? 6 : 4.5)} width={3} height={3} fill="#6d675c" />;
              })}
            </g>
          </>
        );
      }}
    />
  );
}

const tolfalasLook: EllipseLook = {
  title: 'TOLFALAS, IN THE BAY OF BELFALAS',
  ariaName: 'Map of Tolfalas',
  realm: tolfalas,
  scale: (R) => (0.84 * R) / 40,
  ground: ['#2b5f78', '#173447'],
  land: '#c9b382',
  inner: '#6f8752',
  posts: { Landing: '#b9a77a', Coves: '#6f8a6a', Camp: '#8a5a48', Watchtower: '#9a958a', 'Sea Caves': '#5d6f73', Wreck: '#a08a64' },
  above: ["The Smugglers' Coves", 'The Sea Caves'],
  labels: [
    ['↑ Dol Amroth', 0, 46],
    ['BAY OF BELFALAS', -14, -40],
    ['black ships of Umbar', 16, -35],
  ],
};

export function TolfalasMap({ size, full = false }: MapProps) {
  return (
    <EllipseMap
      size={size}
      full={full}
      look={tolfalasLook}
      decoration={(view) => {
        const [ox, oy] = view.project(0, 0);
        const [sx, sy] = view.project(0, 40);
        const [lx, ly] = view.project(0, 24);
        const [ax] = view.project(44, 0);
        return (
          <>
            <ellipse cx={ox} cy={oy} rx={(ax - ox) * 1.0} ry={(ax - ox) * 0.75} fill="none" stroke="rgba(255,255,255,0.25)" strokeWidth={3} />
            <line x1={sx} y1={sy} x2={lx} y2={ly} stroke="#ecd08a" strokeDasharray="4 3" />
            <path d={`M ${sx - 8} ${sy} L ${sx + 8} ${sy} L ${sx + 5} ${sy + 4} L ${sx - 5} ${sy + 4} Z M ${sx} ${sy} L ${sx} ${sy - 10} L ${sx + 6} ${sy - 3} Z`} fill="#e8dcb8" />
          </>
        );
      }}
    />
  );
}

const rhunLook: EllipseLook = {
  title: 'THE SEA OF RHÛN, IN THE EAST',
  ariaName: 'Map of the Sea of Rhûn',
  realm: seaOfRhun,
  scale: (R) => (0.86 * R) / 60,
  ground: ['#7a7652', '#6d6a4a'],
  land: '#6f8a90',
  inner: '#5f7a82',
  posts: {
    Landing: '#a89a78',
    Reeds: '#7d9a5c',
    Skerries: '#8a8f92',
    'Horse-isle': '#9aa765',
    Ashes: '#5e5852',
    Tower: '#8f897c',
    Eastmost: '#b59a6a',
  },
  above: ['The Isle of Reeds', 'The Isle of Ashes'],
  walkLabel: 'Row there',
  isles: true,
  labels: [
    ['↖ the river, to the post', -30, 52],
    ['the sunrise →', 44, 40],
    ['SEA OF RHÛN', 0, -12],
    ['the grass of Rhûn', -40, -46],
  ],
};

export function SeaOfRhunMap({ size, full = false }: MapProps) {
  return (
    <EllipseMap
      size={size}
      full={full}
      look={rhunLook}
      decoration={(view) => {
        const [ox, oy] = view.project(0, 0);
        const [ax] = view.project(64, 0);
        const [, by] = view.project(0, 44);
        return (
          <>
            <rect x={view.project(50, 0)[0]} y={0} width={size} height={size} fill="rgba(240,190,120,0.18)" />
            <ellipse cx={ox} cy={oy} rx={ax - ox} ry={oy - by} fill="#b8ac86" />
          </>
        );
      }}
    />
  );
}

const westernIslesLook: EllipseLook = {
  title: 'THE ISLES OF THE WEST',
  ariaName: 'Map of the Isles of the West',
  realm: westernIsles,
  scale: (R) => (0.9 * R) / 70,
  ground: ['#1e2d38', '#18242d'],
  land: '#243845',
  inner: '#1f3240',
  posts: {
    Shore: '#d8cfa8',
    Stone: '#8f8a80',
    Cliffs: '#a39c8c',
    Shingle: '#cfc6a8',
    Walls: '#8a7d6a',
    'Wolf-den': '#6a5a48',
    Strand: '#d2c9a6',
    Pines: '#2f3a2c',
    Dells: '#55554c',
    Tarn: '#3f6a7a',
  },
  above: ['The Stone of the Hapless', 'The Seaward Cliffs', 'The Fallen Walls of Himring', 'The Black Pines'],
  labels: [
    ['the Gulf of Lhûn →', 52, 34],
    ['← the West', -58, 30],
    ['DROWNED BELERIAND', 0, -36],
  ],
};

const isleColours = ['#7d8a76', '#7f7262', '#3f4a3c'];
/** The post a boat lands at, by isle. */
const landingLabels = ['Shore', 'Shingle', 'Strand'];

export function WesternIslesMap({ size, full = false }: MapProps) {
  const { position } = useCharacterPosition();
  const onIsle = position ? isleOf(position[0], position[1]) : -1;
  const R = frameRadius(size, full);
  const zoomIsle = !full && onIsle >= 0 ? westernIsleList[onIsle] : undefined;
  const projection = zoomIsle
    ? linearProjection(size, (0.78 * R) / (zoomIsle.r + 3), (0.78 * R) / (zoomIsle.r + 3), zoomIsle.x, zoomIsle.y)
    : undefined;
  const livePoint = (x: number, y: number): boolean => onIsle < 0 || isleOf(x, y) === onIsle;
  const overrides: Partial<MapDefinition> = {
    // One isle per voyage: only the character's isle can be picked.
    pickRule: (x, y, live) => (!live ? 'ignore' : livePoint(x, y) ? 'pick' : 'clear'),
    tooltipName: (x, y) => {
      const isle = isleOf(x, y);
      if (isle >= 0 && (onIsle < 0 || isle === onIsle)) return accentedName(ellipsePlace(westernIsles, x, y));
      if (isle >= 0) return `${westernIsleList[isle]?.name ?? ''} (not this voyage)`;
      return onIsle < 0 ? accentedName(ellipsePlace(westernIsles, x, y)) : 'The open sea';
    },
  };
  const boatIsle = onIsle >= 0 ? onIsle : 2;
  return (
    <EllipseMap
      size={size}
      full={full}
      look={westernIslesLook}
      {...(projection ? { projection } : {})}
      mapOverrides={overrides}
      postShown={(post) => onIsle < 0 || westernIsles.posts.find((p) => p.name === post.name)?.isle === onIsle}
      extra={<WesternIsleShapes full={full} size={size} onIsle={onIsle} boatIsle={boatIsle} {...(projection ? { projection } : {})} />}
    />
  );
}

function WesternIsleShapes({
  size,
  full,
  onIsle,
  boatIsle,
  projection,
}: {
  size: number;
  full: boolean;
  onIsle: number;
  boatIsle: number;
  projection?: Projection;
}) {
  const R = frameRadius(size, full);
  const k = (0.9 * R) / 70;
  const view = projection ?? linearProjection(size, k, k);
  return (
    <>
      {westernIsleList.map((isle, index) => {
        const [px, py] = view.project(isle.x, isle.y);
        const [ex] = view.project(isle.x + isle.r, isle.y);
        const r = ex - px;
        const other = onIsle >= 0 && index !== onIsle;
        return (
          <g key={isle.name} opacity={other ? 0.4 : 1}>
            <path d={islePath([px, py], r, r, 18, index + 3)} fill="#c9c1a5" stroke={index === onIsle ? mapGold : 'none'} strokeWidth={1.5} />
            <path d={islePath([px, py], r * 0.82, r * 0.82, 18, index + 3)} fill={isleColours[index]} />
            {full && (
              <MapLabel at={[px, py - r - 8]} size={12}>
                {isle.name.toUpperCase()}
                {other ? ' · another week' : ''}
              </MapLabel>
            )}
          </g>
        );
      })}
      <Boat isleIndex={boatIsle} view={view} />
    </>
  );
}

function Boat({ isleIndex, view }: { isleIndex: number; view: Projection }) {
  const isle = westernIsleList[isleIndex];
  const landing = westernIsles.posts.find((p) => p.isle === isleIndex && landingLabels.includes(p.label));
  if (!isle || !landing) return null;
  const d = Math.hypot(landing.x - isle.x, landing.y - isle.y) || 1;
  const reach = isle.r + 5;
  const [bx, by] = view.project(isle.x + ((landing.x - isle.x) / d) * reach, isle.y + ((landing.y - isle.y) / d) * reach);
  return (
    <path
      className="isle-boat"
      d={`M ${bx - 6} ${by} L ${bx + 6} ${by} L ${bx + 4} ${by + 3} L ${bx - 4} ${by + 3} Z M ${bx} ${by} L ${bx} ${by - 8} L ${bx + 5} ${by - 2} Z`}
      fill="#e8dcb8"
    />
  );
}

const numenorLook: EllipseLook = {
  title: 'DROWNED NÚMENOR',
  ariaName: 'Map of drowned Númenor',
  realm: numenor,
  scale: (R) => (0.92 * R) / 40,
  ground: ['#0a1a24', '#06121a'],
  land: '#0f2a35',
  inner: '#12303a',
  posts: {
    Peak: '#dfe7ea',
    Armenelos: '#8fa8a0',
    Court: '#b8a46a',
    Treasury: '#d9b04d',
    Temple: '#6a3a3a',
    Romenna: '#6f8a90',
    Andunie: '#6f8a90',
  },
  above: ["The King's Court", 'The Temple of Melkor'],
  labels: [
    ['Middle-earth, far off →', 14, 35],
    ['← the Straight Road, hidden', -12, -36],
    ['ATALANTË, THE DOWNFALLEN', 0, -22],
  ],
};

export function NumenorMap({ size, full = false }: MapProps) {
  return (
    <EllipseMap
      size={size}
      full={full}
      look={numenorLook}
      extra={<NumenorIsland size={size} full={full} />}
    />
  );
}

function NumenorIsland({ size, full }: { size: number; full: boolean }) {
  const R = frameRadius(size, full);
  const k = (0.92 * R) / 40;
  const view = linearProjection(size, k, k);
  const centre = view.project(0, 0);
  return (
    <>
      <path d={starPath(centre, 30 * k, 14 * k)} fill="#2d4f4f" opacity={0.55} />
      <path d={starPath(centre, 20 * k, 10 * k)} fill="#3a5d58" opacity={0.35} />
    </>
  );
}
