// The Isles of the West over drowned Beleriand. A voyage reaches one isle: while the character
// is on one, the others are drawn faint and cannot be picked.
import { accentedName, ellipsePlace, isleOf, westernIsleList, westernIsles } from '../../realms/realms';
import { frameRadius, linearProjection } from '../geometry';
import type { Projection } from '../geometry';
import { RadialFill, islePath } from '../drawing';
import { BrokenWalls, Boat, Cliffs, Den, Pine, Ripple, StandingStone, Tarn, Web } from '../marks';
import { mapGold, useCharacterPosition } from '../MapFrame';
import type { MapDefinition, MapProps } from '../MapFrame';
import { spotsWithin } from '../nameLayout';
import { EllipseMap } from './EllipseMap';
import type { EllipseLook, EllipseName, MapPen } from './EllipseMap';

const look: EllipseLook = {
  title: 'THE ISLES OF THE WEST',
  ariaName: 'Map of the Isles of the West',
  realm: westernIsles,
  scale: (R) => (0.9 * R) / 70,
  ground: ['#18242d', '#18242d'],
  land: '#243845',
  inner: '#1a2b37',
  deepens: true,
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
/** Tol Fuin's landing has the boat when the character is on no isle. */
const defaultBoatIsle = 2;

/** Currents drifting east to west across the sea, as realm points. */
const currents = [
  [
    [62, -6],
    [40, 2],
    [12, -2],
    [-22, 6],
  ],
  [
    [58, 12],
    [40, 8],
    [4, 4],
    [-30, 14],
  ],
  [
    [20, -32],
    [0, -24],
    [-16, -22],
    [-48, -18],
  ],
] as const;
const ripples = [
  [-10, 18],
  [-24, -14],
  [4, -8],
  [0, 26],
  [54, -10],
  [-62, -10],
  [8, -30],
] as const;

const pines = [
  [27.5, -10.5],
  [31, -9.5],
  [33, -12.5],
  [29, -14],
] as const;

/** Each isle's own marks, drawn over its posts. */
function isleMarks(isle: number, { at, mark }: MapPen) {
  switch (isle) {
    case 0:
      return (
        <>
          <StandingStone at={at(-48, 4.5)} s={mark} />
          <Cliffs at={at(-56.5, -3.5)} s={mark} />
          <Cliffs at={at(-55.5, -8.5)} s={mark} />
        </>
      );
    case 1:
      return (
        <>
          <BrokenWalls at={at(20, 28)} s={mark} />
          <Den at={at(30, 20)} s={mark} />
        </>
      );
    default:
      return (
        <>
          {pines.map(([x, y]) => (
            <Pine key={`${x},${y}`} at={at(x, y)} s={mark * 0.8} />
          ))}
          <Web at={at(28, -29)} s={mark} />
          <Web at={at(24.5, -26)} s={mark * 0.7} />
          <Tarn at={at(42, -20)} s={mark * 0.8} />
        </>
      );
  }
}

function LandingBoat({ isleIndex, view, s }: { isleIndex: number; view: Projection; s: number }) {
  const isle = westernIsleList[isleIndex];
  const landing = westernIsles.posts.find((p) => p.isle === isleIndex && landingLabels.includes(p.label));
  if (!isle || !landing) return null;
  const d = Math.hypot(landing.x - isle.x, landing.y - isle.y) || 1;
  const reach = isle.r + 5;
  return <Boat at={view.project(isle.x + ((landing.x - isle.x) / d) * reach, isle.y + ((landing.y - isle.y) / d) * reach)} s={s} />;
}

export function WesternIslesMap({ size, full = false }: MapProps) {
  const { position } = useCharacterPosition();
  const onIsle = position ? isleOf(position[0], position[1]) : -1;
  const R = frameRadius(size, full);
  const zoomIsle = !full && onIsle >= 0 ? westernIsleList[onIsle] : undefined;
  const zoom = zoomIsle ? (0.78 * R) / (zoomIsle.r + 3) : 0;
  const projection = zoomIsle ? linearProjection(size, zoom, zoom, zoomIsle.x, zoomIsle.y) : undefined;
  const onThisVoyage = (isle: number): boolean => onIsle < 0 || isle === onIsle;
  const overrides: Partial<MapDefinition> = {
    pickRule: (x, y, live) => (!live ? 'ignore' : onIsle < 0 || isleOf(x, y) === onIsle ? 'pick' : 'clear'),
    tooltipName: (x, y) => {
      const isle = isleOf(x, y);
      if (isle >= 0 && onThisVoyage(isle)) return accentedName(ellipsePlace(westernIsles, x, y));
      if (isle >= 0) return `${westernIsleList[isle]?.name ?? ''} (not this voyage)`;
      return onIsle < 0 ? accentedName(ellipsePlace(westernIsles, x, y)) : 'The open sea';
    },
  };

  const sea = (pen: MapPen) => {
    const { full: fullMap, id, at, kx, mark } = pen;
    const [glowX, glowY] = at(-74, 0);
    const line = (points: ReadonlyArray<readonly [number, number]>): string =>
      `M ${points.map(([x, y]) => at(x, y).map((n) => n.toFixed(1)).join(' ')).join(' L ')}`;
    return (
      <>
        <defs>
          <RadialFill id={`${id}-sunset`} from="rgba(236,150,92,0.4)" to="rgba(236,150,92,0)" />
        </defs>
        {/* The sun going down in the West. */}
        <circle cx={glowX} cy={glowY} r={40 * kx} fill={`url(#${id}-sunset)`} />
        {fullMap &&
          currents.map((points, i) => (
            <path key={i} d={line(points)} fill="none" stroke="rgba(170,205,220,0.22)" strokeWidth={1.2} strokeDasharray="10 6" strokeLinejoin="round" />
          ))}
        {fullMap && ripples.map(([x, y]) => <Ripple key={`${x},${y}`} at={at(x, y)} s={mark} />)}
        {westernIsleList.map((isle, index) => {
          const centre = at(isle.x, isle.y);
          const r = isle.r * kx;
          const other = !onThisVoyage(index);
          return (
            <g key={isle.name} opacity={other ? 0.4 : 1}>
              <path d={islePath(centre, r, r, 18, index + 3)} fill="#c9c1a5" stroke={index === onIsle ? mapGold : 'none'} strokeWidth={1.5} />
              <path d={islePath(centre, r * 0.82, r * 0.82, 18, index + 3)} fill={isleColours[index]} />
            </g>
          );
        })}
      </>
    );
  };
  /** The full map names each isle above it. */
  const isleNames = ({ full: fullMap, at, kx }: MapPen): EllipseName[] =>
    fullMap
      ? westernIsleList.map((isle, index) => {
          const [x, y] = at(isle.x, isle.y);
          const other = !onThisVoyage(index);
          return {
            key: isle.name,
            text: `${isle.name.toUpperCase()}${other ? ' · another week' : ''}`,
            size: 12,
            opacity: other ? 0.4 : 1,
            spots: spotsWithin([x, y - isle.r * kx - 8], [-30, 30], [-12, 0]),
          };
        })
      : [];
  const marks = (pen: MapPen) => (
    <>
      {westernIsleList.map((isle, index) => (
        <g key={isle.name} opacity={onThisVoyage(index) ? 1 : 0.4}>
          {isleMarks(index, pen)}
        </g>
      ))}
      <LandingBoat isleIndex={onIsle >= 0 ? onIsle : defaultBoatIsle} view={pen.view} s={pen.mark} />
    </>
  );

  return (
    <EllipseMap
      size={size}
      full={full}
      look={look}
      {...(projection ? { projection, markScale: 2 } : {})}
      mapOverrides={overrides}
      postShown={(post) => onThisVoyage(westernIsles.posts.find((p) => p.name === post.name)?.isle ?? -1)}
      decoration={{ land: sea, marks, names: isleNames }}
    />
  );
}
