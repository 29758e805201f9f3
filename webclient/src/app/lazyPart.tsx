// Parts of the client that only a later moment needs (a dialog, a style not chosen, the version
// changes, a map, card art) load their code when first drawn, so that the script the first frame
// waits for stays small. Each dynamic `import()` becomes a file of its own in the build.
import { Suspense, lazy, type ComponentType } from 'react';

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
