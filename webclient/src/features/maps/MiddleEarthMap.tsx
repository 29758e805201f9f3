// Middle-earth: a logarithmic view of the whole realm and a linear view around the character,
// with the circle bands, trading posts, players' signposts and the character's trail.
import { Box, chakra } from '@chakra-ui/react';
import { useMemo, useState } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { middleEarthEdge, middleEarthLand, middleEarthQuadrantLands, realmCircle } from '../realms/realms';
import {
  clampToRadius,
  frameRadius,
  nearProjection,
  nearViewSpan,
  nearestTradingPost,
  tradingPosts,
  wholeRealmProjection,
  wholeViewRadius,
} from './geometry';
import type { Point, Projection } from './geometry';
import { MapFrame, grouped, mapGold, useCharacterPosition } from './MapFrame';
import { mapFontFamily } from './drawing';
import { boxAround, insideCircle, measureWith, placeNames } from './nameLayout';
import type { Box as NameBox, MapName, MeasureText } from './nameLayout';
import type { MapDefinition, MapProps } from './MapFrame';
import { useTrail } from './trail';
import { wrappedRealmText } from '../../shared/longRuns';

type View = 'realm' | 'near';

/** Circle bands, first and last circle, colour and label. */
export const realmBands: ReadonlyArray<readonly [number, number, string, string]> = [
  [1, 4, '#5f8f4e', ''],
  [5, 9, '#6f7a44', 'Moors'],
  [10, 19, '#8a7448', 'Outer lands'],
  [20, 24, '#4b6150', 'Dead Marshes'],
  [25, 26, '#6e3a2e', ''],
  [27, 28, '#c2562c', ''],
  [29, 30, '#6e3a2e', ''],
  [31, 35, '#46594a', ''],
  [36, 49, '#4f535e', 'Morannon'],
  [50, 99, '#555a66', ''],
  [100, 199, '#4c4466', 'Kennaquahir'],
  [200, 399, '#463f5c', ''],
  [400, 999, '#3a3a40', 'Ashen Mountains'],
  [1000, 1500, '#26262b', 'Walls of the Night'],
];
const darkRings = [5, 10, 20, 25, 27, 29, 31, 36, 50, 100, 200, 400, 1000];
const smallLabels = ['Moors', 'Outer lands', 'Morannon', 'Kennaquahir', 'Ashen Mountains'];
/** Where each quadrant's names sit, in degrees counter-clockwise from east. */
const quadrantAngles = [242, 298, 118, 62];
const signColour = '#9cc9e8';

export function MiddleEarthMap({ size, full = false }: MapProps) {
  const R = frameRadius(size, full);
  const c = size / 2;
  const { position } = useCharacterPosition();
  const signposts = useClientSelector((state) => state.signposts);
  const trail = useTrail(position?.[0] ?? null, position?.[1] ?? null);
  const [chosen, setView] = useState<View>('realm');
  const view: View = chosen === 'near' && position ? 'near' : 'realm';
  const projection: Projection = view === 'near' ? nearProjection(size, R, position) : wholeRealmProjection(size, R);
  const span = nearViewSpan(position);
  /** The radius of the boundary after circle n. */
  const boundary = (n: number): number => (view === 'near' ? (n * 125 * R) / span : (R * Math.log(1 + 1.6 * n)) / Math.log(2401));
  const [ox, oy] = projection.project(0, 0);
  const inside = ([px, py]: Point): boolean => Math.hypot(px - c, py - c) <= R;
  const signNear = (px: number, py: number) =>
    signposts.find((sign) => {
      const [sx, sy] = projection.project(sign.x, sign.y);
      return inside([sx, sy]) && Math.hypot(sx - px, sy - py) <= (full ? 10 : 8);
    });

  const map: MapDefinition = {
    ariaName: 'Realm map',
    projection,
    live: (_x, _y, px, py) => Math.hypot(px - c, py - c) <= R,
    pickRule: (_x, _y, live) => (live ? 'pick' : 'clear'),
    place: middleEarthLand,
    coordinatesExtra: (x, y) => ` · circle ${grouped(realmCircle(x, y))}`,
    tooltipExtra: (x, y, px, py) => {
      const post = nearestTradingPost(x, y);
      const sign = signNear(px, py);
      return (
        <>
          <Box>
            Nearest post: {post.n} at ({grouped(post.x)}, {grouped(post.y)})
          </Box>
          {sign && (
            <Box color={signColour} maxWidth="240px" whiteSpace="normal">
              ⚑ {wrappedRealmText(sign.author)}: “{wrappedRealmText(sign.text)}”
            </Box>
          )}
        </>
      );
    },
    markerPoint: (x, y) => {
      const point = projection.project(x, y);
      return view === 'realm' ? clampToRadius(point, size, 0.94 * R) : point;
    },
    flagPick: true,
  };

  const postLimit = view === 'near' ? Math.abs(position?.[0] ?? 0) + Math.abs(position?.[1] ?? 0) + 2 * span : (full ? 20 : 12) ** 2 * 100;
  const beyond = position !== null && (Math.abs(position[0]) >= middleEarthEdge || Math.abs(position[1]) >= middleEarthEdge);
  const marker = position ? map.markerPoint?.(position[0], position[1]) : undefined;
  const id = `me-${size}-${full ? 'f' : 's'}`;

  const { names: wholeViewNames, spots: wholeViewSpots } = useMemo(() => wholeViewLayout(size, full), [size, full]);

  const viewButton = (value: View, label: string, disabled = false) => (
    <chakra.button
      type="button"
      aria-pressed={view === value}
      disabled={disabled}
      onClick={() => setView(value)}
      padding="1px 10px"
      borderRadius="999px"
      fontSize="12px"
      border={`1px solid rgba(217,176,77,0.45)`}
      color={view === value ? mapGold : '#b3a894'}
      background={view === value ? 'rgba(217,176,77,0.18)' : 'transparent'}
      opacity={disabled ? 0.45 : 1}
    >
      {label}
    </chakra.button>
  );

  return (
    <MapFrame
      size={size}
      full={full}
      map={map}
      above={
        <Box display="flex" justifyContent="flex-end" gap="6px" marginBottom="4px">
          {viewButton('realm', 'Whole realm')}
          {viewButton('near', 'Near me', position === null)}
        </Box>
      }
      between={
        trail.length > 1 && (
          <polyline
            className="map-trail"
            points={trail.map(([x, y]) => projection.project(x, y).join(',')).join(' ')}
            fill="none"
            stroke="#8fc77a"
            strokeWidth={2}
            strokeDasharray="2 4"
            opacity={0.8}
            clipPath={`url(#${id}-clip)`}
          />
        )
      }
      over={
        <>
          <circle cx={c} cy={c} r={R} fill={`url(#${id}-vignette)`} pointerEvents="none" />
          {beyond && view === 'realm' && marker && (
            <text
              x={marker[0] + (marker[0] > c ? -12 : 12)}
              y={marker[1]}
              textAnchor={marker[0] > c ? 'end' : 'start'}
              fontSize={full ? 12 : 9}
              fill="#f3e6c4"
              pointerEvents="none"
            >
              beyond the map
            </text>
          )}
          {beyond && view === 'near' && (
            <text x={c} y={c + 30} textAnchor="middle" fontSize={full ? 13 : 10} fill="#f3e6c4" pointerEvents="none">
              <tspan x={c}>Beyond the Point of No Return,</tspan>
              <tspan x={c} dy="1.3em">
                no map reaches this far
              </tspan>
            </text>
          )}
        </>
      }
    >
      <defs>
        <clipPath id={`${id}-clip`}>
          <circle cx={c} cy={c} r={R} />
        </clipPath>
        <radialGradient id={`${id}-vignette`}>
          <stop offset="70%" stopColor="black" stopOpacity={0} />
          <stop offset="100%" stopColor="black" stopOpacity={0.45} />
        </radialGradient>
      </defs>
      <circle cx={c} cy={c} r={R + (full ? 5 : 3)} fill="#0b0d14" stroke="rgba(217,176,77,0.3)" />
      <g clipPath={`url(#${id}-clip)`}>
        <rect x={0} y={0} width={size} height={size} fill="#26262b" />
        {[...realmBands].reverse().map(([, last, colour]) => (
          <circle key={last} cx={ox} cy={oy} r={boundary(last)} fill={colour} opacity={0.92} />
        ))}
        {darkRings.map((n) => (
          <circle key={n} cx={ox} cy={oy} r={boundary(n - 1)} fill="none" stroke="rgba(0,0,0,0.35)" />
        ))}
        <line x1={ox - size} y1={oy} x2={ox + size} y2={oy} stroke="rgba(255,255,255,0.08)" />
        <line x1={ox} y1={oy - size} x2={ox} y2={oy + size} stroke="rgba(255,255,255,0.08)" />
        {view === 'realm' &&
          wholeViewNames.map(({ text, size: fontSize, fill }, index) => {
            const at = wholeViewSpots[index];
            return at ? (
              <BandText key={text} at={at} size={fontSize} fill={fill}>
                {text}
              </BandText>
            ) : null;
          })}
        {tradingPosts(postLimit).map((post) => {
          const [px, py] = projection.project(post.x, post.y);
          if (!inside([px, py])) return null;
          const h = full ? 4.5 : 3;
          return (
            <path
              key={`${post.x},${post.y}`}
              className="map-trading-post"
              d={`M ${px} ${py - h} L ${px + h} ${py} L ${px} ${py + h} L ${px - h} ${py} Z`}
              fill="#e2c06a"
              stroke="#3a2c0e"
            >
              <title>
                Trading post {post.n} ({grouped(post.x)}, {grouped(post.y)})
              </title>
            </path>
          );
        })}
        <text x={ox} y={oy} fill="#ffe08a" fontSize={full ? 16 : 11} textAnchor="middle" dominantBaseline="central" pointerEvents="none">
          ♛
        </text>
        {signposts.map((sign) => {
          const [sx, sy] = projection.project(sign.x, sign.y);
          if (!inside([sx, sy])) return null;
          return (
            <text key={sign.id} className="map-signpost" x={sx} y={sy} fill={signColour} fontSize={full ? 14 : 10} textAnchor="middle" style={{ cursor: 'help' }}>
              ⚑
              <title>
                Signpost by {sign.author} at ({grouped(sign.x)}, {grouped(sign.y)}): “{sign.text}”
              </title>
            </text>
          );
        })}
      </g>
    </MapFrame>
  );
}

function BandText({ at, size, fill, children }: { at: Point; size: number; fill: string; children: string }) {
  return (
    <text x={at[0]} y={at[1]} fontSize={size} fill={fill} textAnchor="middle" dominantBaseline="central" pointerEvents="none" fontFamily={mapFontFamily}>
      {children}
    </text>
  );
}

interface WholeViewName extends MapName {
  readonly fill: string;
}

const bandFill = 'rgba(255,240,200,0.8)';
const landFill = 'rgba(255,250,225,0.92)';
/** The quadrant lands of circles 3 and 4, written in the middle of their ring, and of the rings starting at 7, 14, 70 and 280, at their outer edge. */
const quadrantRings = [
  { circle: 3, listFrom: 3, middle: true },
  { circle: 4, listFrom: 4, middle: true },
  { circle: 7, listFrom: 5, middle: false },
  { circle: 14, listFrom: 10, middle: false },
  { circle: 70, listFrom: 50, middle: false },
  { circle: 280, listFrom: 200, middle: false },
] as const;
/** Which way along its ring each quadrant's name turns to leave the north-south line. */
const awayFromTheAxis = [-1, 1, 1, -1];
/**
 * The ways a ring's four names may move together when where they belong is taken, least first:
 * turned along the ring (in degrees; a positive turn leaves the north-south line, where the other
 * half's names are) and stepped out or in (in drawing units).
 */
function ringMoves(r: number): Array<readonly [number, number]> {
  const moves: Array<readonly [number, number]> = [];
  for (let turn = -24; turn <= 40; turn += 2) for (let step = -12; step <= 12; step += 2) moves.push([turn, step]);
  const distance = ([turn, step]: readonly [number, number]): number => Math.hypot((r * Math.abs(turn) * Math.PI) / 180, step) + (turn < 0 ? 0.5 : 0);
  return moves.sort((a, b) => distance(a) - distance(b));
}

/**
 * The whole view's names and where they stand: the band names above the centre, then ring by
 * ring from the centre out the quadrant names, each ring's four turned together, as little as
 * keeps them off the names already placed, the trading posts, the crown and the rim.
 */
export function wholeViewLayout(size: number, full: boolean, measure: MeasureText = measureWith(mapFontFamily)): { names: WholeViewName[]; spots: Point[] } {
  const R = frameRadius(size, full);
  const c = size / 2;
  /** The radius of the boundary after circle n. */
  const boundary = (n: number): number => wholeViewRadius(n * 125, R);
  const bands: WholeViewName[] = realmBands
    .filter(([, , , label]) => label !== '' && (full ? label !== 'Moors' && label !== 'Outer lands' : smallLabels.includes(label)))
    .map(([first, last, , label]) => ({
      text: label,
      size: full ? 12 : 8,
      fill: bandFill,
      align: 'central',
      // Written across the north-south line; one in a band so thin near the rim that a wide
      // font would run over the rim steps in towards the centre.
      spots: Array.from({ length: 13 }, (_, step): Point => [c, c - (boundary(first - 1) + boundary(last)) / 2 + step]),
    }));
  const rings: WholeViewName[][] = full
    ? quadrantRings.map(({ circle, listFrom, middle }) => {
        const names = middleEarthQuadrantLands.find((entry) => entry.from === listFrom)?.names ?? [];
        const r = middle ? (boundary(circle - 1) + boundary(circle)) / 2 : boundary(circle);
        const moves = ringMoves(r);
        return names.map((name, quadrant) => ({
          text: name,
          size: middle ? 9 : 10.5,
          fill: landFill,
          align: 'central',
          spots: moves.map(([turn, step]): Point => {
            const a = (((quadrantAngles[quadrant] ?? 0) + turn * (awayFromTheAxis[quadrant] ?? 1)) * Math.PI) / 180;
            return [c + (r + step) * Math.cos(a), c - (r + step) * Math.sin(a)];
          }),
        }));
      })
    : [];
  const projection = wholeRealmProjection(size, R);
  const posts: NameBox[] = tradingPosts((full ? 20 : 12) ** 2 * 100).map((post) => boxAround(projection.project(post.x, post.y), full ? 5.5 : 4));
  const groups = [...bands.map((band) => [band]), ...rings];
  const spots = placeNames(groups, {
    measure,
    obstacles: [...posts, boxAround([c, c], full ? 9 : 6)],
    fits: (box) => insideCircle(box, [c, c], R),
  });
  return { names: groups.flat(), spots: spots.flat().map((placed) => placed.at) };
}
