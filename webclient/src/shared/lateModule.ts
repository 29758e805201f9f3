// Code that a component can draw without, for a moment: the Markdown parser of the chat, the
// emblems' drawings. The component draws its stand-in (the plain text, an empty place) until the
// code is there, and is drawn again then. Unlike `lazyPart`, no Suspense boundary is involved,
// so the stand-in is the component's own choice and rendering to a string works as well.
import { useEffect, useReducer } from 'react';
import { unstable_batchedUpdates } from 'react-dom';

export interface LateModule<M> {
  /** Loads the code, once; a failed load is reported and leaves the stand-ins in place. */
  load(): Promise<M | undefined>;
  /**
   * The code if it is there. While `wanted` and not yet loaded, starts loading it and draws
   * the calling component again once it has come.
   */
  use(wanted: boolean): M | undefined;
}

export function lateModule<M>(what: string, importModule: () => Promise<M>): LateModule<M> {
  let loaded: M | undefined;
  let loading: Promise<M | undefined> | undefined;
  /** The redraws of the components showing their stand-in while the code loads. */
  const waiting = new Set<() => void>();

  const load = (): Promise<M | undefined> => {
    loading ??= importModule().then(
      (module) => {
        loaded = module;
        // Hundreds of chat lines may be waiting: one render for all of them.
        unstable_batchedUpdates(() => {
          for (const redraw of waiting) redraw();
        });
        waiting.clear();
        return module;
      },
      (error: unknown) => {
        console.error(`Could not load ${what}:`, error);
        waiting.clear();
        return undefined;
      },
    );
    return loading;
  };

  function use(wanted: boolean): M | undefined {
    const drawn = loaded !== undefined;
    const [, redraw] = useReducer((count: number) => count + 1, 0);
    useEffect(() => {
      if (!wanted || drawn) return undefined;
      // The code may have come between this render and now.
      if (loaded !== undefined) {
        redraw();
        return undefined;
      }
      waiting.add(redraw);
      void load();
      return () => {
        waiting.delete(redraw);
      };
    }, [wanted, drawn]);
    return loaded;
  }

  return { load, use };
}
