// Tolfalas in the Bay of Belfalas: a surf-ringed isle of camps, caves and wrecks, the ship of Dol
// Amroth to the north and the black ships of Umbar to the south.
import { tolfalas } from '../../realms/realms';
import { ellipsePoints } from '../drawing';
import { Boat, CaveMouth, Hill, Ship, Tent, Tower, Wave, Wreck } from '../marks';
import type { MapProps } from '../MapFrame';
import { EllipseMap } from './EllipseMap';
import type { EllipseLook, MapPen } from './EllipseMap';

const look: EllipseLook = {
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
    ['the ship of Dol Amroth', 13, 38.5],
    ['BAY OF BELFALAS', -14, -40],
    ['black ships of Umbar', 13, -41.5],
  ],
};

const dolAmrothShip = [0, 40] as const;
/** The sea shows about 47 realm units from the centre; waves stay a little inside that. */
const waves = [...ellipsePoints(46, 36, 11, 0.3), ...ellipsePoints(52, 41, 13, 0.05)].filter(([x, y]) => Math.hypot(x, y) < 45);

function sea({ full, at, kx, ky, mark }: MapPen) {
  const [ox, oy] = at(0, 0);
  const [landingX, landingY] = at(0, 24);
  const [shipX, shipY] = at(...dolAmrothShip);
  return (
    <>
      {full && waves.map(([x, y]) => <Wave key={`${x},${y}`} at={at(x, y)} s={mark} />)}
      {/* The surf breaking round the isle. */}
      <ellipse cx={ox} cy={oy} rx={44 * kx} ry={33 * ky} fill="none" stroke="rgba(255,255,255,0.25)" strokeWidth={3} />
      <line x1={shipX} y1={shipY + 4 * mark} x2={landingX} y2={landingY} stroke="#ecd08a" strokeDasharray="4 3" />
    </>
  );
}

function marks({ full, at, mark }: MapPen) {
  return (
    <>
      <Hill at={at(0, -1)} s={mark * 1.2} />
      <Tower at={at(0, 0.5)} s={mark} />
      <Tent at={at(9, -21)} s={mark} />
      <Tent at={at(14.5, -20)} s={mark} />
      <Tent at={at(12, -25)} s={mark} />
      <Wreck at={at(-20, -20)} s={mark * 1.2} />
      <CaveMouth at={at(30, -2.5)} s={mark} />
      <CaveMouth at={at(34.5, -5.5)} s={mark * 0.8} />
      <Boat at={at(-34, 5)} s={mark} />
      <Ship at={at(...dolAmrothShip)} s={mark} />
      {full && (
        <>
          <Ship at={at(5, -35)} s={mark * 0.8} sail="#1c1c20" hull="#101014" />
          <Ship at={at(17, -33.5)} s={mark * 0.7} sail="#1c1c20" hull="#101014" />
        </>
      )}
    </>
  );
}

export function TolfalasMap({ size, full = false }: MapProps) {
  return <EllipseMap size={size} full={full} look={look} decoration={{ ground: sea, marks }} />;
}
