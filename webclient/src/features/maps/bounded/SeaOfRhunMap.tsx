// The Sea of Rhûn: an inland sea in the grass of the East, its seven isles, and the dawn beyond.
import { seaOfRhun } from '../../realms/realms';
import { ellipsePoints } from '../drawing';
import { Boat, GrassTuft, HoofMark, Reeds, Ripple, Rock, Smoke, Tower } from '../marks';
import type { MapProps } from '../MapFrame';
import { EllipseMap } from './EllipseMap';
import type { EllipseLook, MapPen } from './EllipseMap';

const look: EllipseLook = {
  title: 'THE SEA OF RHÛN, IN THE EAST',
  ariaName: 'Map of the Sea of Rhûn',
  realm: seaOfRhun,
  scale: (R) => (0.86 * R) / 60,
  ground: ['#6d6a4a', '#6d6a4a'],
  land: '#6f8a90',
  edge: '#4f666c',
  inner: '#4f6b74',
  deepens: true,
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

/** The plains show about 70 realm units from the centre. */
const tufts = [...ellipsePoints(70, 50, 16, 0.2), ...ellipsePoints(76, 58, 18, 0.55)].filter(([x, y]) => Math.hypot(x, y) < 68);
/** Open water between the isles. */
const ripples = [
  [-40, 12],
  [-36, -12],
  [-22, 4],
  [-10, -10],
  [14, -12],
  [30, 8],
  [40, -14],
  [-8, 28],
  [12, 30],
] as const;

function plains({ full, size, id, at, kx, ky, mark }: MapPen) {
  const [ox, oy] = at(0, 0);
  const river = [at(-60, 52), at(-50, 44), at(-46, 38), at(-38, 34)];
  const [r0, r1, r2, r3] = river.map(([x, y]) => `${x.toFixed(1)} ${y.toFixed(1)}`);
  return (
    <>
      <defs>
        <linearGradient id={`${id}-dawn`}>
          <stop offset="45%" stopColor="rgba(240,190,120,0)" />
          <stop offset="100%" stopColor="rgba(240,190,120,0.45)" />
        </linearGradient>
      </defs>
      <rect x={0} y={0} width={size} height={size} fill={`url(#${id}-dawn)`} />
      {full && tufts.map(([x, y]) => <GrassTuft key={`${x},${y}`} at={at(x, y)} s={mark} />)}
      <path d={`M ${r0} Q ${r1} ${r2} T ${r3}`} fill="none" stroke="#5f7f88" strokeWidth={full ? 5 : 3} strokeLinecap="round" />
      {/* The shore. */}
      <ellipse cx={ox} cy={oy} rx={64 * kx} ry={44 * ky} fill="#b8ac86" />
    </>
  );
}

function water({ full, at, mark }: MapPen) {
  return full ? ripples.map(([x, y]) => <Ripple key={`${x},${y}`} at={at(x, y)} s={mark} />) : null;
}

function isleMarks({ at, mark }: MapPen) {
  return (
    <>
      <Reeds at={at(-30, 22)} s={mark} />
      <Reeds at={at(-26.5, 24)} s={mark * 0.8} />
      <Reeds at={at(-27, 19.5)} s={mark * 0.9} />
      <Rock at={at(-24, -23)} s={mark} />
      <Rock at={at(-20, -26)} s={mark * 0.8} />
      <Rock at={at(-15, -21)} s={mark * 0.7} />
      <Rock at={at(-29, -27)} s={mark * 0.6} />
      <HoofMark at={at(0, 7)} s={mark} />
      <HoofMark at={at(3, 5)} s={mark} />
      <HoofMark at={at(5.5, 8)} s={mark} />
      <Smoke at={at(23.5, 25)} s={mark} />
      <Tower at={at(28, -21.5)} s={mark} broken />
      <Boat at={at(-44.5, -2)} s={mark} />
      <Boat at={at(-43, 3.5)} s={mark * 0.85} />
    </>
  );
}

export function SeaOfRhunMap({ size, full = false }: MapProps) {
  return <EllipseMap size={size} full={full} look={look} decoration={{ ground: plains, land: water, marks: isleMarks }} />;
}
