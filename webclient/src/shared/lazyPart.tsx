// Parts of the client that only a later moment needs (a dialog, a style not chosen, the version
// changes, a map, card art) load their code when first drawn, so that the script the first frame
// waits for stays small. Each dynamic `import()` becomes a file of its own in the build.
import { Suspense, lazy, useState, type ComponentType } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../store/useClientSelector';
import type { ClientState } from '../store/clientStore';
import type { StoreAction } from '../store/storeAction';
import { PartBoundary } from './PartBoundary';

/** Draws nothing: what a part shows while its code loads, and if its code cannot be loaded. */
function Nothing(): null {
  return null;
}

/**
 * A component whose code loads the first time it is drawn, for example
 * `lazyPart(() => import('./ErrorDialog').then((module) => module.ErrorDialog))`.
 * Until the code is there it draws nothing; it needs no Suspense boundary around it.
 */
export function lazyPart<P extends object>(load: () => Promise<ComponentType<P>>): ComponentType<P> {
  // The lazy wrapper takes the loaded component's own properties.
  const Loaded = lazy(() =>
    load().then(
      (component) => ({ default: component }),
      (error: unknown) => {
        console.error('Could not load a part of the client:', error);
        return { default: Nothing as ComponentType<P> };
      },
    ),
  ) as unknown as ComponentType<P>;
  function LazyPart(props: P) {
    return (
      <Suspense fallback={null}>
        <Loaded {...props} />
      </Suspense>
    );
  }
  return LazyPart;
}

/** How a part that shows over the game is named, and closed, when it could not be drawn. */
export interface OverlayPart {
  /** The part as its notice names it: "The ravens". */
  readonly part: string;
  /** The action that closes the part. */
  readonly close: StoreAction;
}

/**
 * A part that only some state of the game brings up (a dialog, a game screen over the story):
 * nothing is loaded or drawn until `needed` first holds. From then on the part stays drawn and
 * decides for itself what it shows, so its own effects run as they did before it was split off.
 * If drawing it fails, its notice floats over the game and closes the part; it is drawn afresh
 * each time it is brought up again.
 */
export function lazyPartWhen<P extends object>(
  needed: (state: ClientState) => boolean,
  load: () => Promise<ComponentType<P>>,
  overlay: OverlayPart,
): ComponentType<P> {
  const Part = lazyPart(load);
  function WhenNeeded(props: P) {
    const now = useClientSelector(needed);
    const dispatch = useDispatch();
    const [shown, setShown] = useState(now);
    if (now && !shown) setShown(true);
    if (!shown && !now) return null;
    return (
      <PartBoundary part={overlay.part} floating onClose={() => dispatch(overlay.close)} resetKeys={[now]}>
        <Part {...props} />
      </PartBoundary>
    );
  }
  return WhenNeeded;
}
