import { createElement } from 'react';
import type { FunctionComponent } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { Provider } from 'react-redux';
import { describe, expect, it } from 'vitest';
import { updateCharacter } from '../../character/characterSlice';
import { cairAndros, numenor, seaOfRhun, tolEresseaPosts, tolfalas, valinorPosts, westernIsles } from '../../realms/realms';
import { testStore } from '../../../store/testing';
import type { MapProps } from '../MapFrame';
import { CairAndrosMap } from './CairAndrosMap';
import { NumenorMap } from './NumenorMap';
import { SeaOfRhunMap } from './SeaOfRhunMap';
import { TolEresseaMap } from './TolEresseaMap';
import { TolfalasMap } from './TolfalasMap';
import { ValinorMap } from './ValinorMap';
import { WesternIslesMap } from './WesternIslesMap';

type Position = readonly [number, number] | null;

function draw(map: FunctionComponent<MapProps>, full: boolean, position: Position): string {
  const store = testStore();
  if (position) store.dispatch(updateCharacter({ x: String(position[0]), y: String(position[1]) }));
  return renderToStaticMarkup(createElement(Provider, { store }, createElement(map, { size: full ? 680 : 280, full })));
}

/** Every number the drawing places things with. */
const drawnNumbers = (markup: string): string[] => [...markup.matchAll(/(?:[xy][12]?|c[xy]|r[xy]?|d|transform|width|height)="([^"]*)"/g)].map((m) => m[1] ?? '');

const maps: Array<[string, FunctionComponent<MapProps>, Position[]]> = [
  ['Tol Eressëa', TolEresseaMap, tolEresseaPosts.map((p) => [p.x, p.y] as const)],
  ['Valinor', ValinorMap, valinorPosts.map((p) => [p.x, p.y] as const)],
  ['Cair Andros', CairAndrosMap, [...cairAndros.posts.map((p) => [p.x, p.y] as const), [20, 0]]],
  ['Tolfalas', TolfalasMap, tolfalas.posts.map((p) => [p.x, p.y] as const)],
  ['the Sea of Rhûn', SeaOfRhunMap, seaOfRhun.posts.map((p) => [p.x, p.y] as const)],
  ['the Isles of the West', WesternIslesMap, [...westernIsles.posts.map((p) => [p.x, p.y] as const), [0, 30]]],
  ['Númenor', NumenorMap, numenor.posts.map((p) => [p.x, p.y] as const)],
];

describe('the bounded maps', () => {
  it.each(maps)('%s draws every shape at a real point, small and full, wherever the character stands', (_name, map, positions) => {
    for (const full of [false, true]) {
      for (const position of [null, ...positions]) {
        const markup = draw(map, full, position);
        const numbers = drawnNumbers(markup);
        expect(numbers.length).toBeGreaterThan(20);
        for (const value of numbers) expect(value, `${full ? 'full' : 'small'} at ${String(position)}`).not.toMatch(/NaN|Infinity|undefined/);
      }
    }
  });

  it.each([
    ['Tolfalas', TolfalasMap, 'the ship of Dol Amroth'],
    ['the Sea of Rhûn', SeaOfRhunMap, 'the grass of Rhûn'],
    ['the Isles of the West', WesternIslesMap, 'DROWNED BELERIAND'],
    ['Númenor', NumenorMap, 'ATALANTË, THE DOWNFALLEN'],
    ['Cair Andros', CairAndrosMap, 'the ferry'],
  ] as const)('%s writes its sea and land names only on the full map', (_name, map, label) => {
    expect(draw(map, true, null)).toContain(label);
    expect(draw(map, false, null)).not.toContain(label);
  });

  it('shows only the isle of this voyage, zoomed in on the small map', () => {
    const onTolMorwen: Position = [-48, 4];
    const small = draw(WesternIslesMap, false, onTolMorwen);
    expect(small).toContain('>Stone<');
    expect(small).not.toContain('>Shingle<');
    expect(small).not.toContain('>Pines<');
    // Centred on Tol Morwen (-46, -1, radius 12): 0.78 R per 15 realm units, R = 124.
    const k = (0.78 * 124) / 15;
    const marker = /class="map-marker"><circle cx="([-\d.]+)" cy="([-\d.]+)"/.exec(small);
    expect(Number(marker?.[1])).toBeCloseTo(140 + (-48 + 46) * k, 3);
    expect(Number(marker?.[2])).toBeCloseTo(140 - (4 + 1) * k, 3);
    const full = draw(WesternIslesMap, true, onTolMorwen);
    expect(full).toContain('HIMLING · another week');
    expect(full).toContain('TOL FUIN · another week');
    expect(full).not.toContain('TOL MORWEN · another week');
    expect(draw(WesternIslesMap, true, null)).not.toContain('another week');
  });
});
