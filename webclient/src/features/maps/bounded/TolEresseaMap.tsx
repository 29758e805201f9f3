// Tol Eressëa, the Lonely Isle: a land disk in the sea, its four quarters around Avallónë.
import { Fragment } from 'react';
import { realmCircle, tolEresseaPlace, tolEresseaPosts } from '../../realms/realms';
import { landDiskView } from '../geometry';
import { MapLabel, RadialFill, sectorPath } from '../drawing';
import { MapFrame, mapGold } from '../MapFrame';
import type { MapDefinition, MapProps } from '../MapFrame';

const circle = (x: number, y: number): string => ` · circle ${realmCircle(x, y).toLocaleString()}`;

const tolEresseaRadius = 3750;

export function TolEresseaMap({ size, full = false }: MapProps) {
  const { R, c, k, projection, live } = landDiskView(size, full, 0.84, tolEresseaRadius);
  const map: MapDefinition = {
    title: 'TOL ERESSËA, THE LONELY ISLE',
    ariaName: 'Map of Tol Eressea',
    projection,
    live,
    place: tolEresseaPlace,
    coordinatesExtra: circle,
  };
  const ring = (n: number): number => n * 125 * k;
  const quadrants: Array<[number, number, string, string, string]> = [
    [180, 270, '#6f8a4e', 'Western Shore', 'The Western Shore'],
    [270, 360, '#3f7f7a', 'The Bay', 'The Bay of Avallónë'],
    [90, 180, '#2f5a37', 'The Woods', 'The Woods of Eressëa'],
    [0, 90, '#7d7a6a', 'The Tower', 'The Tower of Avallónë'],
  ];
  const id = `te-${size}`;
  return (
    <MapFrame size={size} full={full} map={map}>
      <defs>
        <RadialFill id={`${id}-sea`} from="#1d4a63" to="#0d1f2e" />
      </defs>
      <circle cx={c} cy={c} r={R} fill={`url(#${id}-sea)`} stroke="rgba(217,176,77,0.35)" />
      <circle cx={c} cy={c} r={0.84 * R} fill="#c9b07a" />
      {quadrants.map(([a0, a1, colour, small, name]) => {
        // North-west names sit a circle further out and nearer the north.
        const northWest = a0 === 90;
        const angle = a0 + (northWest ? 75 : 45);
        const r = ring(northWest ? 17 : 16);
        const rad = (angle * Math.PI) / 180;
        return (
          <Fragment key={a0}>
            <path d={sectorPath(c, c, ring(2), ring(25), a0, a1)} fill={colour} />
            <MapLabel at={[c + r * Math.cos(rad), c - r * Math.sin(rad)]} size={full ? 12 : 8}>
              {full ? name : small}
            </MapLabel>
          </Fragment>
        );
      })}
      <circle cx={c} cy={c} r={Math.max(ring(2), full ? 20 : 13)} fill="#e8dcb8" stroke={mapGold} />
      <MapLabel at={[c, c + 4]} size={full ? 12 : 11} fill="#3a2c0e" halo="rgba(232,220,184,0.85)">
        {full ? 'Avallónë' : '⚓'}
      </MapLabel>
      {tolEresseaPosts.map((post) => {
        const [px, py] = projection.project(post.x, post.y);
        const below = post.name === "Tevildo's Castle";
        return (
          <Fragment key={post.name}>
            <circle data-post={post.name} cx={px} cy={py} r={Math.max(3, post.r * k)} fill="#8a6a3a" stroke="#3a2c0e" />
            {full && (
              <MapLabel at={[px, py + (below ? 16 : -8)]} size={11} post={post.name}>
                {post.name}
              </MapLabel>
            )}
          </Fragment>
        );
      })}
      {full && (
        <>
          <MapLabel at={[c, c - 27.5 * 125 * k]} size={11} italic>
            the Shores
          </MapLabel>
          <g transform={`rotate(-90 ${c - 0.92 * R} ${c})`}>
            <MapLabel at={[c - 0.92 * R, c + 4]} size={11} italic>
              ↑ Valinor
            </MapLabel>
          </g>
        </>
      )}
    </MapFrame>
  );
}
