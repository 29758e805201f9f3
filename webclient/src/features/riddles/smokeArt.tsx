// The smoke-ring contest's drawings: the ring growing towards its target, or the smoke-ship
// sailing towards the ring.
import { shipTrackX, smokeNearMargin } from './smokeRound';

/** Units per percent of ring size: (180 / 2 − 8) / 100. */
const ringScale = 0.82;

interface ArtProps {
  readonly size: number;
  readonly target: number;
  readonly burst: boolean;
}

function SmokeBlur() {
  return (
    <defs>
      <filter id="smoke-blur" x="-50%" y="-50%" width="200%" height="200%">
        <feGaussianBlur stdDeviation={1.6} />
      </filter>
    </defs>
  );
}

const box = { width: 320, height: 180, viewBox: '0 0 320 180', role: 'img', 'aria-label': 'smoke ring', style: { maxWidth: '100%' } } as const;

export function SmokeRingArt({ size, target, burst }: ArtProps) {
  const targetRadius = target * ringScale;
  return (
    <svg {...box}>
      <SmokeBlur />
      <circle cx={160} cy={90} r={targetRadius} fill="none" stroke="#e0b878" strokeOpacity={0.55} strokeWidth={12 * ringScale} />
      <circle cx={160} cy={90} r={targetRadius} fill="none" stroke="#f0d8a8" strokeWidth={1} strokeDasharray="3 5" />
      {!burst && (
        <circle
          className="smoke-ring"
          cx={160}
          cy={90}
          r={Math.max(2, size * ringScale)}
          fill="none"
          stroke="#efe9de"
          strokeWidth={4 + size / 25}
          opacity={0.9 - size / 250}
          filter="url(#smoke-blur)"
        />
      )}
      {burst &&
        [0, 45, 90, 135, 180, 225, 270, 315].map((angle) => {
          const radians = (angle * Math.PI) / 180;
          return (
            <circle
              key={angle}
              cx={160 + 80 * Math.cos(radians)}
              cy={90 + 70 * Math.sin(radians)}
              r={5}
              fill="#efe9de"
              opacity={0.35}
              filter="url(#smoke-blur)"
            />
          );
        })}
    </svg>
  );
}

export function SmokeShipArt({ size, target, burst }: ArtProps) {
  const targetX = shipTrackX(target);
  return (
    <svg {...box}>
      <SmokeBlur />
      <ellipse
        className="ship-target"
        cx={targetX}
        cy={90}
        rx={16}
        ry={44}
        fill="none"
        stroke="#efe9de"
        strokeWidth={7}
        opacity={0.8}
        filter="url(#smoke-blur)"
      />
      <line
        className="ship-near-zone"
        x1={shipTrackX(target - smokeNearMargin)}
        x2={shipTrackX(target + smokeNearMargin)}
        y1={150}
        y2={150}
        stroke="#e0b878"
        strokeWidth={3}
        opacity={0.7}
      />
      {!burst && (
        <g
          className="smoke-ship"
          transform={`translate(${shipTrackX(size) - 40} 46) scale(1.8)`}
          opacity={0.92}
          filter="url(#smoke-blur)"
          fill="#efe9de"
        >
          <path d="M4,30 Q22,42 40,30 Q22,36 4,30 Z" />
          <line x1={22} y1={6} x2={22} y2={32} stroke="#efe9de" strokeWidth={1.5} />
          <path d="M23,7 L23,28 L38,28 Z" opacity={0.85} />
          <path d="M21,12 L21,28 L11,28 Z" opacity={0.6} />
        </g>
      )}
    </svg>
  );
}
