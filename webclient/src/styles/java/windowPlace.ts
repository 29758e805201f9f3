// Where the style's windows stand: first placed by their measured size, then kept inside the
// program's window when it shrinks, so that no open window is left where nobody can reach it.

export interface Point {
  readonly x: number;
  readonly y: number;
}

export interface Size {
  readonly width: number;
  readonly height: number;
}

/** Centred across, a third of the way down, never nearer the top or left edge than 8px. */
export function firstPlace(size: Size, view: Size): Point {
  return { x: Math.max(8, (view.width - size.width) / 2), y: Math.max(8, (view.height - size.height) / 3) };
}

/**
 * The nearest place to `at` that keeps the whole window in view; a window larger than the view
 * keeps its top left corner in it, where its title bar and close box are.
 */
export function keptInside(at: Point, size: Size, view: Size): Point {
  return {
    x: Math.max(0, Math.min(at.x, view.width - size.width)),
    y: Math.max(0, Math.min(at.y, view.height - size.height)),
  };
}
