// The character's last positions in Middle-earth, kept for the browser tab's life.
import { useEffect, useRef, useState } from 'react';
import type { Point } from './geometry';

export const trailKey = 'morvendel.trail';
export const trailLength = 40;

type TrailStorage = Pick<Storage, 'getItem' | 'setItem'>;

const isPoint = (value: unknown): value is Point =>
  Array.isArray(value) && value.length === 2 && value.every((n) => typeof n === 'number' && Number.isFinite(n));

/** The stored trail; anything unreadable counts as empty. */
export function readTrail(storage: TrailStorage | null): Point[] {
  try {
    const stored = JSON.parse(storage?.getItem(trailKey) ?? '[]') as unknown;
    return Array.isArray(stored) ? stored.filter(isPoint).slice(-trailLength) : [];
  } catch {
    return [];
  }
}

/** The trail with a new position, unless the character stands where the last point is. */
export function extendTrail(trail: readonly Point[], point: Point): readonly Point[] {
  const last = trail[trail.length - 1];
  if (last && last[0] === point[0] && last[1] === point[1]) return trail;
  return [...trail, point].slice(-trailLength);
}

const sessionStore = (): TrailStorage | null => {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
};

/** The trail, growing with each new known position while the calling map is shown. */
export function useTrail(x: number | null, y: number | null, storage: () => TrailStorage | null = sessionStore): readonly Point[] {
  const [trail, setTrail] = useState<readonly Point[]>(() => readTrail(storage()));
  const latest = useRef(trail);
  useEffect(() => {
    if (x === null || y === null) return;
    const next = extendTrail(latest.current, [x, y]);
    if (next === latest.current) return;
    latest.current = next;
    setTrail(next);
    try {
      storage()?.setItem(trailKey, JSON.stringify(next));
    } catch {
      // A full or refused storage leaves the trail unsaved.
    }
    // Only a new position grows the trail.
  }, [x, y]);
  return trail;
}
