// An emblem's drawing at any size, always in the emblem's own accent.
import { memo } from 'react';
import { emblemColour, emblemColours } from './emblemColours';
import { emblemDrawings, unknownEmblem } from './emblemDrawings';

export { emblemColour };

export const EmblemArt = memo(function EmblemArt({ name, size = 40 }: { readonly name: string; readonly size?: number }) {
  const known = Object.hasOwn(emblemColours, name) && Object.hasOwn(emblemDrawings, name);
  const parts = known ? (emblemDrawings[name] ?? unknownEmblem) : unknownEmblem;
  const { accent } = emblemColour(known ? name : 'chest');
  return (
    <svg
      className="card-emblem"
      width={size}
      height={size}
      viewBox="0 0 48 48"
      aria-hidden="true"
      focusable="false"
      fill="none"
      stroke={accent}
      strokeWidth={2.2}
      strokeLinecap="round"
      strokeLinejoin="round"
      data-emblem={known ? name : undefined}
    >
      {parts.map((part, index) =>
        part.filled ? <path key={index} d={part.d} fill={accent} fillOpacity={0.9} /> : <path key={index} d={part.d} />,
      )}
    </svg>
  );
});
