// The drawings of the encounter screens: the lock's rune glyphs, the map fragment, the
// seeing-stone and the marsh lights.
import { useId } from '@chakra-ui/react';

/** A 32-bit hash of a word: h × 31 plus each character's first UTF-16 unit, modulo 2^32. */
export function runeHash(word: string): number {
  let h = 0;
  for (const character of word) h = (Math.imul(h, 31) + character.charCodeAt(0)) >>> 0;
  return h;
}

export interface RuneStroke {
  readonly x1: number;
  readonly y1: number;
  readonly x2: number;
  readonly y2: number;
}

/** The three strokes of a word's glyph beside its stem; the same word always gives the same. */
export function runeStrokes(word: string): RuneStroke[] {
  const h = runeHash(word);
  return [0, 1, 2].map((k) => {
    const r = (h >>> (5 * k)) & 31;
    return {
      x1: 6 + (r % 3) * 9,
      x2: 6 + (Math.floor(r / 4) % 3) * 9,
      y1: k === 0 ? 4 : 18,
      y2: k === 2 ? 32 : 18,
    };
  });
}

export function RuneGlyph({ word, colour }: { word: string; colour: string }) {
  const line = { stroke: colour, strokeWidth: 2.5, strokeLinecap: 'round' as const };
  return (
    <svg width={36} height={36} viewBox="0 0 36 36" aria-hidden="true" className="rune-glyph">
      <line x1={18} y1={3} x2={18} y2={33} {...line} />
      {runeStrokes(word).map((stroke, k) => (
        <line key={k} {...stroke} {...line} />
      ))}
    </svg>
  );
}

/** Where the find lies on the fragment: 60 units from the player towards (dx, dy), north up. */
export function fragmentCross(dx: number, dy: number): { x: number; y: number } | undefined {
  if (!Number.isFinite(dx) || !Number.isFinite(dy)) return undefined;
  const s = 60 / Math.max(1, Math.sqrt(dx * dx + dy * dy));
  return { x: 150 + dx * s, y: 85 - dy * s };
}

export function MapFragmentArt({ dx, dy }: { dx: number; dy: number }) {
  const cross = fragmentCross(dx, dy);
  return (
    <svg width={300} height={170} viewBox="0 0 300 170" role="img" aria-label="map fragment" style={{ maxWidth: '100%' }}>
      <polygon
        points="8,14 62,6 118,16 170,4 232,12 292,8 286,60 296,112 284,162 214,156 150,166 88,158 30,164 12,118 4,64"
        fill="#efe2bf"
        stroke="#8a6a3a"
        strokeWidth={1.5}
      />
      <path d="M20,120 C70,100 110,140 160,118 S250,96 282,110" fill="none" stroke="#a08458" strokeWidth={2} opacity={0.5} />
      <path d="M30,40 L110,62 L190,48 L270,70" fill="none" stroke="#a08458" strokeWidth={1.2} strokeDasharray="2 3" opacity={0.6} />
      {[40, 60, 230, 250].map((x) => (
        <path key={x} d={`M${x - 8},${42} L${x},${28} L${x + 8},${42}`} fill="none" stroke="#8a6a3a" strokeWidth={1.5} />
      ))}
      {cross && <line x1={150} y1={85} x2={cross.x} y2={cross.y} stroke="#7a4a1c" strokeWidth={1.5} strokeDasharray="4" />}
      <circle cx={150} cy={85} r={5} fill="#2e2214" />
      <text x={158} y={98} fontSize={11} fill="#5a4428">
        you
      </text>
      {cross && (
        <g className="fragment-cross" stroke="#a02818" strokeWidth={3.5} strokeLinecap="round">
          <line x1={cross.x - 8} y1={cross.y - 8} x2={cross.x + 8} y2={cross.y + 8} />
          <line x1={cross.x - 8} y1={cross.y + 8} x2={cross.x + 8} y2={cross.y - 8} />
        </g>
      )}
      <text x={288} y={24} fontSize={12} textAnchor="end" fill="#5a4428">
        N ↑
      </text>
    </svg>
  );
}

export function PalantirArt() {
  const id = useId(undefined, 'palantir');
  return (
    <svg width={150} height={150} viewBox="0 0 150 150" aria-hidden="true">
      <defs>
        <radialGradient id={`${id}-stone`} cx="40%" cy="35%">
          <stop offset="0" stopColor="#3a4468" />
          <stop offset="0.6" stopColor="#10131f" />
          <stop offset="1" stopColor="#040508" />
        </radialGradient>
        <radialGradient id={`${id}-fire`}>
          <stop offset="0" stopColor="#ffd8a0" stopOpacity={0.9} />
          <stop offset="1" stopColor="#ff7030" stopOpacity={0} />
        </radialGradient>
      </defs>
      <circle cx={75} cy={75} r={66} fill={`url(#${id}-stone)`} stroke="#2a3048" strokeWidth={3} />
      <circle cx={75} cy={84} r={18} fill={`url(#${id}-fire)`}>
        <animate attributeName="r" values="18;30;18" dur="4s" repeatCount="indefinite" />
      </circle>
      <ellipse cx={52} cy={46} rx={20} ry={11} fill="#ffffff" opacity={0.12} transform="rotate(-30 52 46)" />
    </svg>
  );
}

const wisps = [
  { x: 40, y: 70, r: 15 },
  { x: 110, y: 50, r: 21 },
  { x: 180, y: 80, r: 12 },
  { x: 240, y: 60, r: 18 },
  { x: 150, y: 95, r: 9 },
] as const;

export function MarshArt() {
  const id = useId(undefined, 'marsh');
  return (
    <svg width={300} height={140} viewBox="0 0 300 140" aria-hidden="true" style={{ maxWidth: '100%' }}>
      <defs>
        <radialGradient id={`${id}-wisp`}>
          <stop offset="0" stopColor="#e8fbff" />
          <stop offset="0.4" stopColor="#9fe0f0" stopOpacity={0.6} />
          <stop offset="1" stopColor="#6ac0d8" stopOpacity={0} />
        </radialGradient>
      </defs>
      <rect x={0} y={110} width={300} height={30} fill="#081418" />
      {[20, 70, 130, 200, 260].map((x) => (
        <g key={x} stroke="#1e3a30" strokeWidth={2} strokeLinecap="round">
          <line x1={x} y1={118} x2={x - 3} y2={92} />
          <line x1={x + 5} y1={118} x2={x + 8} y2={98} />
        </g>
      ))}
      {wisps.map((wisp, i) => (
        <circle key={i} cx={wisp.x} cy={wisp.y} r={wisp.r} fill={`url(#${id}-wisp)`} opacity={0.9}>
          <animate
            attributeName="cy"
            values={`${wisp.y};${wisp.y - 10};${wisp.y}`}
            dur={`${3 + i}s`}
            repeatCount="indefinite"
          />
          <animate attributeName="opacity" values="0.9;0.3;0.9" dur={`${2 + 0.7 * i}s`} repeatCount="indefinite" />
        </circle>
      ))}
    </svg>
  );
}
