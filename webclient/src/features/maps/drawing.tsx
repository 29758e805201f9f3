// Small drawing helpers that the realm maps share.
import type { ReactNode } from 'react';
import type { Point } from './geometry';
import { lineSpacing } from './nameLayout';

/** A ring sector between radii r1 and r2 from angle a0 to a1 (degrees, counter-clockwise from east). */
export function sectorPath(cx: number, cy: number, r1: number, r2: number, a0: number, a1: number): string {
  const at = (r: number, a: number): string => {
    const rad = (a * Math.PI) / 180;
    return `${cx + r * Math.cos(rad)} ${cy - r * Math.sin(rad)}`;
  };
  const large = a1 - a0 > 180 ? 1 : 0;
  return `M ${at(r2, a0)} A ${r2} ${r2} 0 ${large} 0 ${at(r2, a1)} L ${at(r1, a1)} A ${r1} ${r1} 0 ${large} 1 ${at(r1, a0)} Z`;
}

/** An irregular closed outline of `points` corners around a centre, the same on every draw. */
export function islePath([cx, cy]: Point, rx: number, ry: number, points: number, seed: number): string {
  const corners: string[] = [];
  for (let i = 0; i < points; i += 1) {
    const a = (i / points) * Math.PI * 2;
    const wobble = 1 + 0.14 * Math.sin(i * 2.7 + seed) + 0.08 * Math.cos(i * 1.3 + seed * 2);
    corners.push(`${(cx + Math.cos(a) * rx * wobble).toFixed(2)} ${(cy - Math.sin(a) * ry * wobble).toFixed(2)}`);
  }
  return `M ${corners.join(' L ')} Z`;
}

/** A ten-pointed star outline. */
export function starPath([cx, cy]: Point, outer: number, inner: number, points = 10): string {
  const corners: string[] = [];
  for (let i = 0; i < points * 2; i += 1) {
    const r = i % 2 === 0 ? outer : inner;
    const a = (i / (points * 2)) * Math.PI * 2 - Math.PI / 2;
    corners.push(`${(cx + Math.cos(a) * r).toFixed(2)} ${(cy + Math.sin(a) * r).toFixed(2)}`);
  }
  return `M ${corners.join(' L ')} Z`;
}

export function RadialFill({ id, from, to }: { id: string; from: string; to: string }) {
  return (
    <radialGradient id={id}>
      <stop offset="0%" stopColor={from} />
      <stop offset="100%" stopColor={to} />
    </radialGradient>
  );
}

/** The face the maps write their names in. */
export const mapFontFamily = 'Georgia, serif';

/** A map label: small serif text centred on a point, never catching the pointer. */
export function MapLabel({
  at,
  children,
  lines,
  size = 10,
  fill = '#f3e6c4',
  anchor = 'middle',
  italic = false,
  halo = 'rgba(0,0,0,0.55)',
  post,
}: {
  at: Point;
  children?: ReactNode;
  /** The text broken into lines, the first at `at`, in place of the children. */
  lines?: readonly string[] | undefined;
  size?: number;
  fill?: string;
  anchor?: 'start' | 'middle' | 'end';
  italic?: boolean;
  /** The outline that keeps the text readable on any ground. */
  halo?: string;
  /** The post this is the name of. */
  post?: string | undefined;
}) {
  return (
    <text
      x={at[0]}
      y={at[1]}
      fontSize={size}
      fill={fill}
      textAnchor={anchor}
      fontFamily={mapFontFamily}
      fontStyle={italic ? 'italic' : 'normal'}
      pointerEvents="none"
      style={{ paintOrder: 'stroke', stroke: halo, strokeWidth: 2.5 }}
      data-post={post}
    >
      {lines && lines.length > 1
        ? lines.map((line, index) => (
            <tspan key={line} x={at[0]} dy={index === 0 ? 0 : `${lineSpacing}em`}>
              {line}
            </tspan>
          ))
        : (lines?.[0] ?? children)}
    </text>
  );
}

/** `count` points spread evenly round the ellipse a by b (realm units), starting `phase` turns in. */
export function ellipsePoints(a: number, b: number, count: number, phase = 0): Point[] {
  return Array.from({ length: count }, (_, i) => {
    const angle = ((i + phase) / count) * Math.PI * 2;
    return [a * Math.cos(angle), b * Math.sin(angle)] as const;
  });
}
