// Drowned Númenor: the star-shaped isle sunk under the sea, the Meneltarma still above it.
import { numenor } from '../../realms/realms';
import { RadialFill, starPath } from '../drawing';
import { Haven, Ruin, Ship, SnowPeak, Temple, Treasury } from '../marks';
import type { MapProps } from '../MapFrame';
import { EllipseMap } from './EllipseMap';
import type { EllipseLook, MapPen } from './EllipseMap';

const look: EllipseLook = {
  title: 'DROWNED NÚMENOR',
  ariaName: 'Map of drowned Númenor',
  realm: numenor,
  scale: (R) => (0.92 * R) / 40,
  ground: ['#0a1a24', '#06121a'],
  land: '#0f2a35',
  inner: '#0a1f29',
  deepens: true,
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

/** Fallen halls on the sea floor, clear of the posts. */
const ruins = [
  [-14, -6],
  [6, -13],
  [-21, 2],
  [-6, 14],
  [-9, -16],
  [18, -6],
] as const;

function sunkenIsland({ full, id, at, kx, ky, mark }: MapPen) {
  const centre = at(0, 0);
  return (
    <>
      <defs>
        <RadialFill id={`${id}-light`} from="rgba(210,235,225,0.16)" to="rgba(210,235,225,0)" />
      </defs>
      <path d={starPath(centre, 30 * kx, 14 * ky)} fill="#2d4f4f" opacity={0.55} />
      <path d={starPath(centre, 20 * kx, 10 * ky)} fill="#3a5d58" opacity={0.35} />
      {/* A faint light still falls on the drowned land. */}
      <circle cx={centre[0]} cy={centre[1]} r={28 * kx} fill={`url(#${id}-light)`} />
      {full && ruins.map(([x, y]) => <Ruin key={`${x},${y}`} at={at(x, y)} s={mark * 0.8} />)}
    </>
  );
}

function landmarks({ at, mark }: MapPen) {
  return (
    <>
      <SnowPeak at={at(0, 0.5)} s={mark} />
      <Treasury at={at(24, 4.5)} s={mark * 0.8} />
      <Temple at={at(12, 20.5)} s={mark * 0.8} />
      <Haven at={at(32, -11)} s={mark} />
      <Haven at={at(-28, 9)} s={mark} />
      <Ship at={at(38, -3)} s={mark * 0.9} />
    </>
  );
}

export function NumenorMap({ size, full = false }: MapProps) {
  return <EllipseMap size={size} full={full} look={look} decoration={{ land: sunkenIsland, marks: landmarks }} />;
}
