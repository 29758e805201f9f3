// The point picked on a realm map, kept briefly so that the coordinates question the server
// asks after "Move To" is answered with it.

/** A remembered point older than this belongs to some earlier walk. */
export const mapMoveLifetimeMs = 20_000;

interface MapMove {
  readonly x: number;
  readonly y: number;
  readonly at: number;
}

let kept: MapMove | null = null;

export function rememberMapMove(x: number, y: number, now: number = Date.now()): void {
  kept = { x: Math.round(x), y: Math.round(y), at: now };
}

/** The remembered point, when it is fresh; whatever was kept is forgotten. */
export function takeMapMove(now: number = Date.now()): { x: number; y: number } | null {
  const move = kept;
  kept = null;
  if (!move || now - move.at >= mapMoveLifetimeMs) return null;
  return { x: move.x, y: move.y };
}
