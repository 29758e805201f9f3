// A small grey window with a blue title bar, placed once it is measured, moved by its bar and
// kept in view when the program's window shrinks.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { MouseEvent as ReactMouseEvent, ReactNode } from 'react';
import { PartBoundary } from '../../shared/PartBoundary';
import { firstPlace, keptInside } from './windowPlace';
import type { Point, Size } from './windowPlace';
import { wrappedRealmText } from '../../shared/longRuns';

export interface JavaWindowProps {
  readonly title?: string;
  readonly onClose: () => void;
  readonly width?: number;
  readonly children: ReactNode;
}

const viewSize = (): Size => ({ width: window.innerWidth, height: window.innerHeight });

export function JavaWindow({ title = '', onClose, width, children }: JavaWindowProps) {
  const box = useRef<HTMLDivElement>(null);
  const [at, setAt] = useState<Point | null>(null);

  // Drawn off-screen first; once its size is known it is placed, once.
  useLayoutEffect(() => {
    const element = box.current;
    if (!element || at) return;
    setAt(firstPlace(element.getBoundingClientRect(), viewSize()));
  }, [at]);

  // The window is open while the game's keys are off, so it must stay where the player can close it.
  useEffect(() => {
    const keepInView = (): void => {
      const element = box.current;
      if (!element) return;
      const size = element.getBoundingClientRect();
      setAt((placed) => (placed ? keptInside(placed, size, viewSize()) : placed));
    };
    window.addEventListener('resize', keepInView);
    return () => window.removeEventListener('resize', keepInView);
  }, []);

  const startDrag = (event: ReactMouseEvent): void => {
    if (!at || event.button !== 0) return;
    event.preventDefault();
    const grab = { x: event.clientX - at.x, y: event.clientY - at.y };
    const move = (moved: MouseEvent): void =>
      setAt({ x: Math.max(0, moved.clientX - grab.x), y: Math.max(0, moved.clientY - grab.y) });
    const stop = (): void => {
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', stop);
    };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', stop);
  };

  return (
    <div className="morj-overlay">
      <div
        ref={box}
        className="morj-win"
        role="dialog"
        aria-label={title === '' ? 'Dialog' : title}
        style={{ left: at ? at.x : -10_000, top: at ? at.y : -10_000, ...(width === undefined ? {} : { width }) }}
      >
        <div className="tb" onMouseDown={startDrag}>
          <span>{wrappedRealmText(title)}</span>
          <button type="button" aria-label="Close" onMouseDown={(event) => event.stopPropagation()} onClick={onClose}>
            ×
          </button>
        </div>
        <div className="body">
          {/* A body that cannot be drawn leaves the window, and its close button, to the player. */}
          <PartBoundary part="Part of this window">{children}</PartBoundary>
        </div>
      </div>
    </div>
  );
}
