// Test builds only: the browser tests break a named part of the page on purpose, to see that its
// notice shows and the rest of the client plays on. The player's build leaves this file out.
import { useEffect, useReducer } from 'react';

const broken = new Set<string>();
const redraws = new Set<() => void>();

function tell(): void {
  for (const redraw of redraws) redraw();
}

export const partFaults = {
  /** From now on the part named so fails each time it is drawn. */
  break(part: string): void {
    broken.add(part);
    tell();
  },
  /** The part draws as before from its next drawing on. */
  mend(part: string): void {
    broken.delete(part);
    tell();
  },
};

/** Drawn beside a part's content: throws while the part is broken. */
export function PartFault({ part }: { readonly part: string }): null {
  const [, redraw] = useReducer((count: number) => count + 1, 0);
  useEffect(() => {
    redraws.add(redraw);
    return () => {
      redraws.delete(redraw);
    };
  }, []);
  if (broken.has(part)) throw new Error(`${part} was broken on purpose`);
  return null;
}
