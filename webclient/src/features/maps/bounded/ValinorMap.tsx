// Valinor, the Blessed Realm: the shore, the fields and the Pelori on a land disk.
import { Fragment } from 'react';
import { accentedName, valinorPeloriX, valinorPlace, valinorPosts, valinorShoreX } from '../../realms/realms';
import { landDiskView, pullOntoDisk } from '../geometry';
import type { Point } from '../geometry';
import { MapLabel, RadialFill, mapFontFamily } from '../drawing';
import { besidePost, boxAround, insideCircle, measureWith, placeNames, spotsWithin } from '../nameLayout';
import type { MapName } from '../nameLayout';
import { MapFrame } from '../MapFrame';
import type { MapDefinition, MapProps } from '../MapFrame';

const valinorRadius = 3500;
/** Half the width of a peak of the Pelori, in drawing units. */
const peakHalfWidth = 9;
const valinorColours: Readonly<Record<string, string>> = {
  Valmar: '#e8dcb8',
  Ezellohar: '#9fd08a',
  Taniquetil: '#eef2f6',
  'The Gardens of Lorien': '#4f7d55',
  'Tirion upon Tuna': '#d8d2c0',
  Alqualonde: '#9cc9e8',
};
const valinorShortNames: Readonly<Record<string, string>> = {
  'The Gardens of Lorien': 'Lórien',
  'Tirion upon Tuna': 'Tirion',
  Alqualonde: 'Alqualondë',
};

interface ValinorName extends MapName {
  readonly post?: string;
}

export function ValinorMap({ size, full = false }: MapProps) {
  const { R, c, k, projection, live } = landDiskView(size, full, 0.92, valinorRadius);
  const map: MapDefinition = {
    title: 'VALINOR, THE BLESSED REALM',
    ariaName: 'Map of Valinor',
    projection,
    live,
    place: valinorPlace,
    markerPoint: (x, y) => projection.project(...pullOntoDisk(x, y, valinorRadius)),
  };
  const id = `va-${size}`;
  const land = 0.92 * R;
  const shoreX = projection.project(valinorShoreX, 0)[0];
  const peloriX = projection.project(valinorPeloriX, 0)[0];
  const peaks = Array.from({ length: 9 }, (_, i) => {
    const y = -3000 + i * 750;
    return [1500 + (i % 3) * 500, y] as Point;
  }).filter(([x, y]) => Math.hypot(x, y) < valinorRadius - 250 && !valinorPosts.some((p) => Math.hypot(x - p.x, y - p.y) < p.r + 300));
  const postNames = valinorPosts.map((post): ValinorName => {
    const [px, py] = projection.project(post.x, post.y);
    const r = post.r * k;
    const below = post.name === 'Ezellohar' || post.name === 'Alqualonde';
    const text = full ? accentedName(post.name) : (valinorShortNames[post.name] ?? post.name);
    return { text, post: post.name, size: full ? 11 : 8, ...besidePost([px, py], r, !below, full) };
  });
  const areaNames: ValinorName[] = full
    ? [
        { text: 'The Fields of Valinor', size: 13, spots: spotsWithin([c - 90, c + 0.55 * land], [-48, 48], [-32, 32]) },
        { text: 'The Pelori', size: 13, spots: spotsWithin([(peloriX + c + land) / 2, c + 0.7 * land], [-48, 48], [-32, 32]) },
        { text: 'Tol Eressëa →', size: 11, italic: true, anchor: 'start', spots: spotsWithin([c - land + 30, c - land + 60], [-48, 48], [-32, 32]) },
      ]
    : [];
  const names = [...postNames, ...areaNames];
  const placed = placeNames(
    names.map((name) => [name]),
    {
      measure: measureWith(mapFontFamily),
      obstacles: [
        ...valinorPosts.map((post) => boxAround(projection.project(post.x, post.y), post.r * k)),
        ...(full ? peaks.map(([x, y]) => boxAround(projection.project(x, y), peakHalfWidth)) : []),
      ],
      fits: (box) => insideCircle(box, [c, c], R - 1),
    },
  ).flat();
  return (
    <MapFrame size={size} full={full} map={map}>
      <defs>
        <RadialFill id={`${id}-sea`} from="#1d3a5a" to="#0b1626" />
        <clipPath id={`${id}-land`}>
          <circle cx={c} cy={c} r={land} />
        </clipPath>
        <RadialFill id={`${id}-light`} from="#fff6cf" to="rgba(255,246,207,0)" />
      </defs>
      <circle cx={c} cy={c} r={R} fill={`url(#${id}-sea)`} stroke="rgba(217,176,77,0.35)" />
      <g clipPath={`url(#${id}-land)`}>
        <rect x={0} y={0} width={size} height={size} fill="#7f9a52" />
        <rect x={0} y={0} width={shoreX} height={size} fill="#d8c48e" />
        <rect x={peloriX} y={0} width={size - peloriX} height={size} fill="#6c6f7c" />
        {full &&
          peaks.map(([x, y]) => {
            const [px, py] = projection.project(x, y);
            const h = peakHalfWidth;
            return <path key={`${x},${y}`} d={`M ${px - h} ${py + 7} L ${px} ${py - h} L ${px + h} ${py + 7} Z`} fill="#9a9caa" stroke="#eef2f6" strokeWidth={0.8} />;
          })}
      </g>
      {valinorPosts.map((post) => {
        const [px, py] = projection.project(post.x, post.y);
        const r = post.r * k;
        return (
          <Fragment key={post.name}>
            {post.name === 'Ezellohar' && <circle cx={px} cy={py} r={r * 2.2} fill={`url(#${id}-light)`} opacity={0.7} />}
            <circle data-post={post.name} cx={px} cy={py} r={r} fill={valinorColours[post.name]} stroke="rgba(0,0,0,0.35)" />
          </Fragment>
        );
      })}
      {names.map((name, index) => (
        <MapLabel
          key={name.text}
          at={placed[index]?.at ?? [c, c]}
          lines={placed[index]?.lines}
          size={name.size}
          italic={name.italic ?? false}
          anchor={name.anchor ?? 'middle'}
          post={name.post}
        />
      ))}
      {full && (
        <g transform={`rotate(-90 ${(c - land + shoreX) / 2} ${c})`}>
          <MapLabel at={[(c - land + shoreX) / 2, c + 4]} size={11} italic>
            the Shores of the Outer Sea
          </MapLabel>
        </g>
      )}
    </MapFrame>
  );
}
