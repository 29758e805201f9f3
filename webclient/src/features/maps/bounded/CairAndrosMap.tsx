// Cair Andros, the walled isle in the Anduin between Anórien and Ithilien.
import { cairAndros } from '../../realms/realms';
import { MapLabel } from '../drawing';
import { GateHouse } from '../marks';
import type { MapProps } from '../MapFrame';
import { EllipseMap } from './EllipseMap';
import type { EllipseLook, MapPen } from './EllipseMap';

const look: EllipseLook = {
  title: 'CAIR ANDROS, ISLE OF THE ANDUIN',
  ariaName: 'Map of Cair Andros',
  realm: cairAndros,
  scale: (R) => (0.86 * R) / 60,
  stretch: 1.8,
  ground: ['#4e6340', '#4e6340'],
  land: '#c2ad7c',
  edge: '#6b5332',
  inner: '#7c8f58',
  posts: { 'North Tip': '#8a9a6a', Walls: '#9a958a', Gate: '#b8ad94', Quays: '#a88a5e' },
  above: [],
  namesRight: true,
  labels: [
    ['Anórien', -30, 20],
    ['Ithilien', 30, 20],
    ['the Anduin', 18, -28],
  ],
};

/** The river runs about one and a half times the isle's width. */
const riverHalfWidth = 1.5 * cairAndros.a;
const wallY = 30;

function banks({ full, size, id, at }: MapPen) {
  const [ox] = at(0, 0);
  const [west] = at(-riverHalfWidth, 0);
  const [east] = at(riverHalfWidth, 0);
  const [quayX, quayY] = at(-8, -45);
  const [bankX] = at(-riverHalfWidth - 3, 0);
  return (
    <>
      <defs>
        <linearGradient id={`${id}-river`}>
          <stop offset="0%" stopColor="#1b3c52" />
          <stop offset="50%" stopColor="#2a5872" />
          <stop offset="100%" stopColor="#1b3c52" />
        </linearGradient>
      </defs>
      <rect x={ox} y={0} width={size} height={size} fill="#43573c" />
      <rect x={west} y={0} width={east - west} height={size} fill={`url(#${id}-river)`} />
      <line x1={quayX} y1={quayY} x2={bankX} y2={quayY} stroke="#ecd08a" strokeDasharray="4 3" />
      {full && (
        <MapLabel at={[at(-21, 0)[0], quayY - 6]} size={10} italic>
          the ferry
        </MapLabel>
      )}
    </>
  );
}

/** The wall across the isle, and the gate house at the Gate. */
function defences({ full, at, ky, mark }: MapPen) {
  const halfWidth = cairAndros.a * Math.sqrt(1 - (wallY / cairAndros.b) ** 2);
  const [left, y] = at(-halfWidth, wallY);
  const [right] = at(halfWidth, wallY);
  const merlons = full ? 9 : 5;
  const thick = 1.6 * ky;
  return (
    <>
      <line x1={left} y1={y} x2={right} y2={y} stroke="#6d675c" strokeWidth={thick} />
      {Array.from({ length: merlons }, (_, i) => {
        const x = left + ((right - left) * (i + 0.5)) / merlons;
        return <rect key={i} x={x - thick / 2} y={y - thick * 1.25} width={thick} height={thick} fill="#6d675c" />;
      })}
      <GateHouse at={at(0, 10)} s={mark} />
    </>
  );
}

export function CairAndrosMap({ size, full = false }: MapProps) {
  return <EllipseMap size={size} full={full} look={look} decoration={{ ground: banks, marks: defences }} />;
}
