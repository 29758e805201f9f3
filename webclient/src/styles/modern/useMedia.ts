// Media queries followed as the window changes.
import { useEffect, useState } from 'react';

function matchAll(queries: readonly string[]): boolean[] {
  return queries.map((query) => typeof window !== 'undefined' && window.matchMedia(query).matches);
}

export function useMediaMatches(queries: readonly string[]): boolean[] {
  const key = queries.join('\n');
  const [matches, setMatches] = useState(() => matchAll(queries));
  useEffect(() => {
    const lists = key.split('\n').map((query) => window.matchMedia(query));
    const update = (): void => setMatches(lists.map((list) => list.matches));
    update();
    for (const list of lists) list.addEventListener('change', update);
    return () => {
      for (const list of lists) list.removeEventListener('change', update);
    };
  }, [key]);
  return matches;
}
