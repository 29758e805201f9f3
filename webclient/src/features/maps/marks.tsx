// Small pictures that the bounded maps set on their land and water: ships, tents, towers, rocks,
// reeds and the like. Each is drawn in a box about 10 units wide around (0, 0), then moved to its
// point and scaled, so one drawing serves the small map and the full one.
import type { ReactNode } from 'react';
import type { Point } from './geometry';

export interface MarkProps {
  readonly at: Point;
  /** Scale of the mark's 10-unit box. */
  readonly s: number;
}

function Placed({ at: [x, y], s, children, opacity }: MarkProps & { children: ReactNode; opacity?: number }) {
  return (
    <g transform={`translate(${x.toFixed(2)} ${y.toFixed(2)}) scale(${s})`} opacity={opacity} pointerEvents="none">
      {children}
    </g>
  );
}

const ink = '#2a1d10';

/** A mark whose drawing never changes; only where it stands and its scale do. */
function fixedMark(drawing: ReactNode) {
  return function FixedMark({ at, s }: MarkProps) {
    return (
      <Placed at={at} s={s}>
        {drawing}
      </Placed>
    );
  };
}

export function Ship({ at, s, sail = '#e8dcb8', hull = '#6b4a2a' }: MarkProps & { sail?: string; hull?: string }) {
  return (
    <Placed at={at} s={s}>
      <path d="M -7 1 L 7 1 L 4.5 4.5 L -4.5 4.5 Z" fill={hull} stroke={ink} strokeWidth={0.6} />
      <path d="M 0 1 L 0 -9" stroke={ink} strokeWidth={0.8} />
      <path d="M 0.6 -8.5 Q 5.5 -4.5 0.6 -0.2 Z" fill={sail} stroke={ink} strokeWidth={0.4} />
      <path d="M -0.6 -6.5 Q -4 -3.5 -0.6 -0.6 Z" fill={sail} stroke={ink} strokeWidth={0.4} />
    </Placed>
  );
}

export const Boat = fixedMark(
  <>
    <path d="M -6 0 L 6 0 L 4 3 L -4 3 Z M 0 0 L 0 -8 L 5 -2 Z" fill="#e8dcb8" stroke={ink} strokeWidth={0.4} />
  </>,
);

export const Wreck = fixedMark(
  <>
    <g transform="rotate(-18)">
      <path d="M -7 0 L 6 0 L 3.5 4 L -5 4 Z" fill="#5a4028" stroke={ink} strokeWidth={0.6} />
      <path d="M -3 0 L -3 4 M 0.5 0 L 0.5 4 M 3.5 0 L 3.5 3.5" stroke={ink} strokeWidth={0.5} />
      <path d="M 0 0 L 0 -6 L 2 -7.5" fill="none" stroke={ink} strokeWidth={0.9} />
    </g>
  </>,
);

export const Tent = fixedMark(
  <>
    <path d="M -5 3.5 L 0 -4.5 L 5 3.5 Z" fill="#d9c9a0" stroke={ink} strokeWidth={0.6} />
    <path d="M 0 -4.5 L 0 3.5 M 0 3.5 L -1.4 0.8 M 0 3.5 L 1.4 0.8" stroke={ink} strokeWidth={0.5} />
    <path d="M 0 -4.5 L 0 -7 L 2.5 -6.2 L 0 -5.4" fill="#8a2a22" stroke={ink} strokeWidth={0.3} />
  </>,
);

/** A tower, whole or broken off at the top. */
export function Tower({ at, s, broken = false }: MarkProps & { broken?: boolean }) {
  const top = broken ? 'L 2.6 -3.5 L 1.2 -5.2 L 0 -3 L -1.4 -6.5 L -2.6 -5' : 'L 2.6 -7 L 3.4 -7 L 3.4 -9 L 1.8 -9 L 1.8 -8 L 0.8 -8 L 0.8 -9 L -0.8 -9 L -0.8 -8 L -1.8 -8 L -1.8 -9 L -3.4 -9 L -3.4 -7 L -2.6 -7';
  return (
    <Placed at={at} s={s}>
      <path d={`M -2.6 4 L 2.6 4 ${top} Z`} fill="#b3ab9b" stroke={ink} strokeWidth={0.6} />
      <path d="M -0.6 -1 L 0.6 -1 L 0.6 1 L -0.6 1 Z" fill={ink} />
      {broken && <path d="M 3.5 4 L 5 3 L 6 4 Z M -4.5 4 L -3.6 3.2 L -3.2 4 Z" fill="#8f897c" />}
    </Placed>
  );
}

/** A low hill to set a tower on. */
export const Hill = fixedMark(
  <>
    <path d="M -9 4 Q -5 -2 0 -2.5 Q 5 -2 9 4 Z" fill="#7e8a5a" stroke="rgba(42,29,16,0.6)" strokeWidth={0.6} />
    <path d="M -5 1.5 Q -1 -0.5 2 0.2" fill="none" stroke="rgba(42,29,16,0.4)" strokeWidth={0.5} />
  </>,
);

export const CaveMouth = fixedMark(
  <>
    <path d="M -4 3 L -4 0 Q 0 -5 4 0 L 4 3 Z" fill="#7d7a70" stroke={ink} strokeWidth={0.5} />
    <path d="M -2.4 3 L -2.4 0.8 Q 0 -2.6 2.4 0.8 L 2.4 3 Z" fill="#101418" />
  </>,
);

/** A wave crest on open water. */
export function Wave({ at, s, stroke = 'rgba(220,235,245,0.45)' }: MarkProps & { stroke?: string }) {
  return (
    <Placed at={at} s={s}>
      <path d="M -6 0 Q -4.5 -2 -3 0 Q -1.5 2 0 0 Q 1.5 -2 3 0 Q 4.5 2 6 0" fill="none" stroke={stroke} strokeWidth={0.8} />
    </Placed>
  );
}

/** A ripple ring on still water. */
export const Ripple = fixedMark(
  <>
    <path d="M -5 0 Q 0 -2.2 5 0 M -2.8 1.6 Q 0 0.6 2.8 1.6" fill="none" stroke="rgba(220,235,240,0.35)" strokeWidth={0.7} />
  </>,
);

export const GrassTuft = fixedMark(
  <>
    <path d="M 0 2 L -2 -2.5 M 0 2 L 0 -3.5 M 0 2 L 2 -2.5" stroke="#8f8a5a" strokeWidth={0.8} strokeLinecap="round" />
  </>,
);

export const Reeds = fixedMark(
  <>
    <path d="M -3 4 Q -3.5 -1 -2.5 -5 M 0 4 L 0 -6 M 3 4 Q 3.6 -1 2.6 -4.5" fill="none" stroke="#4f6a35" strokeWidth={0.8} strokeLinecap="round" />
    <path d="M -2.9 -5.8 L -2.3 -2.8 M 0 -7 L 0 -4 M 2.4 -5.4 L 2.9 -2.6" stroke="#6a4a2a" strokeWidth={1.4} strokeLinecap="round" />
  </>,
);

export const Rock = fixedMark(
  <>
    <path d="M -4 2 L -3 -1.5 L 0 -3 L 3 -1.8 L 4 2 Z" fill="#9a9fa2" stroke="#3c4246" strokeWidth={0.6} />
    <path d="M 0 -3 L -0.5 2" stroke="#3c4246" strokeWidth={0.4} />
  </>,
);

/** A hoofprint. */
export const HoofMark = fixedMark(
  <>
    <path d="M -2 2 Q -2.6 -2.6 0 -2.6 Q 2.6 -2.6 2 2" fill="none" stroke="#4a4a26" strokeWidth={1.1} strokeLinecap="round" />
  </>,
);

/** Smoke rising from a fire. */
export const Smoke = fixedMark(
  <>
    <circle cx={0} cy={-1} r={2.2} fill="rgba(150,144,138,0.8)" />
    <circle cx={1.6} cy={-4.5} r={2.8} fill="rgba(170,165,160,0.65)" />
    <circle cx={0.4} cy={-8.6} r={3.4} fill="rgba(190,186,182,0.5)" />
    <circle cx={2.6} cy={-12.8} r={3.8} fill="rgba(205,202,198,0.35)" />
    <circle cx={0} cy={1} r={1.2} fill="#d8632a" />
  </>,
);

export const Pine = fixedMark(
  <>
    <path d="M 0 -6 L 3 -1.5 L 1.6 -1.5 L 4 2.5 L -4 2.5 L -1.6 -1.5 L -3 -1.5 Z" fill="#1e2a1c" stroke="#0d130c" strokeWidth={0.4} />
    <path d="M 0 2.5 L 0 4" stroke="#3a2a1a" strokeWidth={1} />
  </>,
);

export const StandingStone = fixedMark(
  <>
    <path d="M -1.8 4 L -2.2 -3 Q 0 -6.2 2 -3.4 L 1.8 4 Z" fill="#9c978c" stroke={ink} strokeWidth={0.6} />
    <path d="M -0.6 -2 L 0.4 0.5" stroke={ink} strokeWidth={0.4} />
  </>,
);

/** A cliff edge, drop to the left of the box. */
export const Cliffs = fixedMark(
  <>
    <path d="M 2 -6 L 0.5 -3 L 1.5 0 L 0 3 L 1 6" fill="none" stroke="#5c5548" strokeWidth={1.2} />
    <path d="M 0.5 -3 L -2.2 -3.8 M 1.5 0 L -1.8 -0.6 M 0 3 L -2.6 2.4" stroke="#5c5548" strokeWidth={0.7} />
  </>,
);

export const BrokenWalls = fixedMark(
  <>
    <path d="M -6 2 L -2 2 M 0 2 L 2 2 M 4 2 L 6 2 M -6 2 L -6 -1.5 L -5 -1 L -4.2 -2.5 L -4.2 2 M 6 2 L 6 -2.6 L 5 -1.2 L 4.2 -0.5 L 4 2 M 0.3 2 L 0.5 0 L 1.7 0.8 L 1.8 2" fill="none" stroke="#4a4236" strokeWidth={0.9} strokeLinejoin="round" />
  </>,
);

export const Den = fixedMark(
  <>
    <path d="M -5 3 Q -4 -3.5 0 -3.8 Q 4 -3.5 5 3 Z" fill="#5c5040" stroke={ink} strokeWidth={0.5} />
    <path d="M -2.4 3 Q -2 -1 0 -1.2 Q 2 -1 2.4 3 Z" fill="#0f0d0a" />
  </>,
);

/** A web strung across a dell. */
export function Web({ at, s }: MarkProps) {
  const spokes = [0, 60, 120, 180, 240, 300].map((a) => {
    const rad = (a * Math.PI) / 180;
    return `M 0 0 L ${(5 * Math.cos(rad)).toFixed(2)} ${(5 * Math.sin(rad)).toFixed(2)}`;
  });
  const ring = (r: number): string =>
    `M ${[0, 60, 120, 180, 240, 300].map((a) => `${(r * Math.cos((a * Math.PI) / 180)).toFixed(2)} ${(r * Math.sin((a * Math.PI) / 180)).toFixed(2)}`).join(' L ')} Z`;
  return (
    <Placed at={at} s={s}>
      <path d={`${spokes.join(' ')} ${ring(2)} ${ring(3.8)}`} fill="none" stroke="rgba(225,225,215,0.7)" strokeWidth={0.4} />
    </Placed>
  );
}

export const Tarn = fixedMark(
  <>
    <path d="M -5 0 Q -4.5 -3 -0.5 -2.8 Q 4.8 -3.2 5 0 Q 4.5 3 0 2.8 Q -4.8 3 -5 0 Z" fill="#3f6a7a" stroke="#c9c1a5" strokeWidth={0.6} />
    <path d="M -2.5 -0.5 L 1.5 -0.5" stroke="rgba(230,240,245,0.55)" strokeWidth={0.5} />
  </>,
);

/** Broken columns under water. */
export function Ruin({ at, s }: MarkProps) {
  return (
    <Placed at={at} s={s} opacity={0.7}>
      <path d="M -4.5 3 L -4.5 -3 L -2.8 -3.6 L -2.8 3 M -0.8 3 L -0.8 -1 L 0.8 -1.6 L 0.8 3 M 2.8 3 L 2.8 -4.5 L 4.5 -4 L 4.5 3 M -5.5 3 L 5.5 3" fill="none" stroke="#8fb0aa" strokeWidth={0.8} strokeLinejoin="round" />
    </Placed>
  );
}

/** A mountain with green slopes and a snow cap. */
export const SnowPeak = fixedMark(
  <>
    <ellipse cx={0} cy={3} rx={9} ry={3.2} fill="#4f7a4a" opacity={0.75} />
    <path d="M -6.5 3.5 L 0 -7 L 6.5 3.5 Z" fill="#6f7a78" stroke="#2a3433" strokeWidth={0.5} />
    <path d="M -2.4 -3.1 L 0 -7 L 2.4 -3.1 L 1 -3.8 L 0 -2.8 L -1 -3.8 Z" fill="#f4f7f8" />
  </>,
);

export const Treasury = fixedMark(
  <>
    <path d="M -4.5 -0.5 L 4.5 -0.5 L 4.5 4 L -4.5 4 Z" fill="#7a5326" stroke={ink} strokeWidth={0.5} />
    <path d="M -4.5 -0.5 Q 0 -4.5 4.5 -0.5" fill="#9a6a30" stroke={ink} strokeWidth={0.5} />
    <path d="M -0.8 0.6 L 0.8 0.6 L 0.8 2.2 L -0.8 2.2 Z" fill="#f2d27a" />
    <circle cx={-5.8} cy={3.3} r={1.1} fill="#f2d27a" />
    <circle cx={6} cy={3.4} r={1.1} fill="#f2d27a" />
  </>,
);

/** A domed temple. */
export const Temple = fixedMark(
  <>
    <path d="M -5 4 L 5 4 L 5 0 L -5 0 Z" fill="#5a3030" stroke={ink} strokeWidth={0.5} />
    <path d="M -4 0 Q -4 -6 0 -6 Q 4 -6 4 0 Z" fill="#6e3a3a" stroke={ink} strokeWidth={0.5} />
    <path d="M -3 4 L -3 1 M 0 4 L 0 1 M 3 4 L 3 1" stroke="#2a1414" strokeWidth={0.6} />
    <path d="M 0 -6 L 0 -8.5" stroke="#d8632a" strokeWidth={0.9} />
  </>,
);

/** A haven's quay with mooring posts. */
export const Haven = fixedMark(
  <>
    <path d="M -6 -2 Q 0 5 6 -2" fill="none" stroke="#9fb3b0" strokeWidth={1.2} />
    <path d="M -3 1.2 L -3 3.2 M 0 2.4 L 0 4.4 M 3 1.2 L 3 3.2" stroke="#9fb3b0" strokeWidth={0.8} />
  </>,
);

/** A gate house: two squat towers and an arch. */
export const GateHouse = fixedMark(
  <>
    <path d="M -6 4 L -6 -4 L -5 -4 L -5 -5 L -4 -5 L -4 -4 L -3 -4 L -3 -5 L -2 -5 L -2 -2 L 2 -2 L 2 -5 L 3 -5 L 3 -4 L 4 -4 L 4 -5 L 5 -5 L 5 -4 L 6 -4 L 6 4 Z" fill="#a39c8c" stroke={ink} strokeWidth={0.6} />
    <path d="M -1.8 4 L -1.8 1 Q 0 -1 1.8 1 L 1.8 4 Z" fill={ink} />
  </>,
);
