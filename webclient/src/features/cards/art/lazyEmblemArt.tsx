// An emblem's drawing whose paths load the first time a card shows one. Until then the card
// holds the emblem's place with an empty picture of the same size, so nothing around it moves.
import { memo } from 'react';
import { lateModule } from '../../../shared/lateModule';

export const emblemArt = lateModule("the emblems' drawings", () => import('./EmblemArt'));

export const LazyEmblemArt = memo(function LazyEmblemArt({ name, size = 40 }: { readonly name: string; readonly size?: number }) {
  const art = emblemArt.use(true);
  if (art) return <art.EmblemArt name={name} size={size} />;
  return <svg className="card-emblem" width={size} height={size} viewBox="0 0 48 48" aria-hidden="true" focusable="false" />;
});
