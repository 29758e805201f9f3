import { describe, expect, it } from 'vitest';
import { parseRealmLine } from './realmLine';
import {
  accentedName,
  cairAndros,
  cairAndrosPlace,
  isleOf,
  middleEarthLand,
  numenor,
  numenorPlace,
  realmCircle,
  realmIndexOfPlace,
  resolveRealmIndex,
  rhunPlace,
  seaOfRhun,
  tolEresseaPlace,
  tolEresseaPosts,
  tolfalas,
  tolfalasPlace,
  valinorPlace,
  valinorPosts,
  westernIsles,
  westernIslesPlace,
} from './realms';
import type { Post } from './realms';

describe('which realm the character is in', () => {
  it.each([
    [2, 'Kortirion', 1],
    [2, 'Rohan', 2],
    [9, 'Rohan', 0],
    [undefined, 'The Deeps', 7],
    [3, 'The Gate of Cair Andros', 3],
    [1.5, undefined, 0],
    ['4', undefined, 0],
    [6, undefined, 6],
  ])('resolveRealmIndex(%j, %j) is %i', (index, place, expected) => {
    expect(resolveRealmIndex(index, place)).toBe(expected);
  });

  it.each([
    ['MORVENDEL_REALM:5:', { realm: 5, name: 'The Sea of Rhûn' }],
    ['MORVENDEL_REALM:3:Cair Andros  ', { realm: 3, name: 'Cair Andros' }],
    ['MORVENDEL_REALM:8:X', undefined],
    ['MORVENDEL_REALM:12:X', undefined],
    ['MORVENDEL_REALM:5', undefined],
  ])('the realm tag %j', (line, expected) => {
    expect(parseRealmLine(line)).toEqual(expected);
  });
});

describe('places', () => {
  it.each([
    ['Middle-earth', middleEarthLand, 0, 0, "The Lord's Chamber"],
    ['Middle-earth', middleEarthLand, 100, 0, 'Lorien'],
    ['Middle-earth', middleEarthLand, -100, -1, 'Anorien'],
    ['Middle-earth', middleEarthLand, 0, 3400, 'The Cracks of Doom'],
    ['Middle-earth', middleEarthLand, 0, 3000, 'The Plateau of Gorgoroth'],
    ['Middle-earth', middleEarthLand, 5000, -5000, 'Nurn'],
    ['Middle-earth', middleEarthLand, 1000000, 0, 'The Point of No Return'],
    ['Middle-earth', middleEarthLand, 0, -999999, 'The Walls of the Night'],
    ['Valinor', valinorPlace, -2600, 5000, 'The Shores of the Outer Sea'],
    ['Valinor', valinorPlace, -550, 150, 'Ezellohar'],
    ['Valinor', valinorPlace, 1200, -1000, 'The Pelori'],
    ['Valinor', valinorPlace, -1000, 1000, 'The Fields of Valinor'],
    ['Cair Andros', cairAndrosPlace, 0, 55, 'The North Tip'],
    ['Cair Andros', cairAndrosPlace, 14, 0, 'The Banks of Anduin'],
    ['Cair Andros', cairAndrosPlace, 10, 0, 'The Isle of Cair Andros'],
    ['Tol Eressea', tolEresseaPlace, 0, 200, 'Avallone'],
    ['Tol Eressea', tolEresseaPlace, 300, 300, 'The Tower of Avallone'],
    ['Tol Eressea', tolEresseaPlace, 0, -400, 'The Western Shore'],
    ['Tol Eressea', tolEresseaPlace, 0, 3125, 'The Shores of Tol Eressea'],
    ['Tolfalas', tolfalasPlace, 0, 0, 'The Old Watchtower'],
    ['The Sea of Rhûn', rhunPlace, 0, 39, 'The Shores of Rhun'],
    ['Numenor', numenorPlace, 0, 31, 'The Deeps'],
    ['the Western Isles', westernIslesPlace, 0, 0, 'The Isles of the West'],
  ])('%s at (%i, %i)', (_realm, place, x, y, expected) => {
    expect(place(x, y)).toBe(expected);
  });

  it('circles grow by 125 from the centre, the first reaching 125', () => {
    expect([realmCircle(0, 0), realmCircle(124.9, 0), realmCircle(125, 0), realmCircle(0, -187500)]).toEqual([1, 1, 2, 1501]);
  });

  it.each([
    [0, 0, -1],
    [30, -19, 2],
    [-46, 11, 0],
    [21, 34, 1],
    [21, 35, -1],
  ])('isleOf(%i, %i) is %i', (x, y, expected) => {
    expect(isleOf(x, y)).toBe(expected);
  });

  // Each post is named at its own centre (no earlier post hides it) and moves the realm index.
  const realmPosts: ReadonlyArray<[number, (x: number, y: number) => string, readonly Post[]]> = [
    [1, tolEresseaPlace, tolEresseaPosts],
    [2, valinorPlace, valinorPosts],
    [3, cairAndrosPlace, cairAndros.posts],
    [4, tolfalasPlace, tolfalas.posts],
    [5, rhunPlace, seaOfRhun.posts],
    [6, westernIslesPlace, westernIsles.posts],
    [7, numenorPlace, numenor.posts],
  ];
  it.each(realmPosts)('realm %i: every post is found at its centre and belongs to the realm', (index, place, posts) => {
    for (const post of posts) {
      expect(place(post.x, post.y)).toBe(post.name);
      expect(realmIndexOfPlace(post.name)).toBe(index);
    }
  });

  it('a Middle-earth land never names another realm', () => {
    expect(realmIndexOfPlace(middleEarthLand(100, 0))).toBeUndefined();
    expect(realmIndexOfPlace('The Isle of Tolfalas')).toBe(4);
  });

  it('accents only the names that carry them', () => {
    expect(accentedName('Alqualonde')).toBe('Alqualondë');
    expect(accentedName('The Drowned Haven of Andunie')).toBe('The Drowned Haven of Andúnië');
    expect(accentedName('Rohan')).toBe('Rohan');
  });
});
