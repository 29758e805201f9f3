import { describe, expect, it } from 'vitest';
import { frameRadius, tradingPosts, wholeRealmProjection } from './geometry';
import type { Point } from './geometry';
import { wholeViewLayout } from './MiddleEarthMap';
import { besidePost, boxAround, boxesMeet, brokenInTwo, insideCircle, nameBox, placeNames, spotsWithin } from './nameLayout';
import type { Box, MapName, MeasureText, NameRoom } from './nameLayout';

/** A font whose every letter is `em` font sizes wide. */
const evenFont =
  (em: number): MeasureText =>
  (text, size) =>
    em * size * [...text].length;
const measure = evenFont(0.6);

const name = (text: string, at: Point, more: Partial<MapName> = {}): MapName => ({
  text,
  size: 10,
  spots: spotsWithin(at, [-30, 30], [-12, 12]),
  ...more,
});

describe('placing names', () => {
  // "Alpha" is 30 units wide and about 12 high at size 10.
  const post: Box = boxAround([100, 100], 5);
  const cases: Array<[string, MapName[][], NameRoom, Array<Point | 'moved'>]> = [
    ['a name that meets nothing stays where it is wanted', [[name('Alpha', [50, 50])]], { measure }, [[50, 50]]],
    ['the later of two names on one spot moves', [[name('Alpha', [50, 50])], [name('Beta', [50, 50])]], { measure }, [[50, 50], 'moved']],
    ['a name moves off a post', [[name('Alpha', [100, 104])]], { measure, obstacles: [post] }, ['moved']],
    ['a name moves in from the rim', [[name('Alpha', [180, 100])]], { measure, fits: (box) => insideCircle(box, [100, 100], 95) }, ['moved']],
  ];
  it.each(cases)('%s', (_case, groups, room, expected) => {
    const placed = placeNames(groups, room).flat();
    expected.forEach((spot, index) => {
      const at = placed[index]?.at;
      const wanted = groups.flat()[index]?.spots[0];
      if (spot === 'moved') expect(at).not.toEqual(wanted);
      else expect(at).toEqual(spot);
    });
    // Wherever they went, the names are clear of each other, the posts and the rim.
    const boxes = placed.map((p, index) => nameBox(groups.flat()[index]!, p.at, measure, p.lines));
    boxes.forEach((box, index) => {
      for (const other of boxes.slice(index + 1)) expect(boxesMeet(box, other)).toBe(false);
      for (const obstacle of room.obstacles ?? []) expect(boxesMeet(box, obstacle)).toBe(false);
      expect(room.fits?.(box) ?? true).toBe(true);
    });
  });

  it('moves a group as one while one spot suits them all, and each name alone when none does', () => {
    const pair = (x: number): MapName[] => [
      { text: 'West', size: 10, spots: [[100 - x, 50], [90 - x, 50], [80 - x, 50]] },
      { text: 'East', size: 10, spots: [[100 + x, 50], [110 + x, 50], [120 + x, 50]] },
    ];
    // Two 24-unit names touch at their first spots and stand 20 apart at their second.
    expect(placeNames([pair(12)], { measure }).flat().map((p) => p.at)).toEqual([
      [78, 50],
      [122, 50],
    ]);
    // A post beside the west name's second and third spots leaves the pair no joint spot.
    const blocked = placeNames([pair(12)], { measure, obstacles: [boxAround([70, 50], 4)] }).flat().map((p) => p.at);
    expect(blocked).toEqual([
      [88, 50],
      [132, 50],
    ]);
  });

  it('breaks a long name onto two lines to fit between two posts, and lifts the lines of a name above its post', () => {
    const posts = [boxAround([40, 60], 8), boxAround([160, 60], 8)];
    // 22 letters: 132 units on one line, more than the 104 between the posts.
    const long = (wrap: 'up' | 'down'): MapName => ({ text: 'The Streets of Armenos', size: 10, wrap, spots: spotsWithin([100, 60], [-6, 6], [0, 0]) });
    const [below] = placeNames([[long('down')]], { measure, obstacles: posts }).flat();
    expect(below?.lines).toEqual(['The Streets', 'of Armenos']);
    expect(below?.at).toEqual([100, 60]);
    const [above] = placeNames([[long('up')]], { measure, obstacles: posts }).flat();
    expect(above?.at).toEqual([100, 60 - 11.5]);
    // Where one line fits, it stays one line.
    const [roomy] = placeNames([[long('down')]], { measure }).flat();
    expect(roomy?.lines).toEqual(['The Streets of Armenos']);
  });

  it('puts a post name on the far side of its post only when its own side has no room', () => {
    const above: MapName = { text: 'Alpha', size: 10, ...besidePost([100, 100], 6, true, true) };
    const [free] = placeNames([[above]], { measure, obstacles: [boxAround([100, 100], 6)] }).flat();
    expect(free?.at).toEqual([100, 91]);
    // A wide neighbour fills the room above, as far as the name may slide.
    const neighbour: Box = { left: 40, top: 60, right: 160, bottom: 94 };
    const [crowded] = placeNames([[above]], { measure, obstacles: [boxAround([100, 100], 6), neighbour] }).flat();
    expect(crowded?.at).toEqual([100, 118]);
  });

  it('keeps a name where it is wanted when no spot is clear', () => {
    const [stuck] = placeNames([[name('Alpha', [50, 50])]], { measure, fits: () => false }).flat();
    expect(stuck?.at).toEqual([50, 50]);
  });

  it.each([
    ['The Streets of Armenelos', ['The Streets', 'of Armenelos']],
    ['The Drowned Haven of Rómenna', ['The Drowned', 'Haven of Rómenna']],
    ['Tavrobel', null],
  ])('breaks %s evenly', (text, lines) => {
    expect(brokenInTwo(text, (line) => [...line].length)).toEqual(lines);
  });
});

describe("Middle-earth's whole view", () => {
  const size = 680;
  const R = frameRadius(size, true);
  const c = size / 2;
  const projection = wholeRealmProjection(size, R);
  const posts = tradingPosts(20 ** 2 * 100).map((post) => ({ post, box: boxAround(projection.project(post.x, post.y), 4.5) }));

  it.each([0.45, 0.55, 0.6])('keeps every name apart, off the trading posts and inside the rim in a font %s of a size wide per letter', (em) => {
    const font = evenFont(em);
    const { names, spots } = wholeViewLayout(size, true, font);
    // Names set solid, one line right under another, may touch by their fonts' leading.
    const solid = (box: Box): Box => ({ ...box, top: box.top + 0.5, bottom: box.bottom - 0.5 });
    const boxes = names.map((n, index) => ({ text: n.text, box: solid(nameBox(n, spots[index]!, font)) }));
    boxes.forEach(({ text, box }, index) => {
      for (const other of boxes.slice(index + 1)) expect(boxesMeet(box, other.box), `${text} and ${other.text}`).toBe(false);
      for (const { post, box: diamond } of posts) expect(boxesMeet(box, diamond), `${text} on post ${post.n} (${post.x}, ${post.y})`).toBe(false);
      expect(insideCircle(box, [c, c], R), `${text} inside the rim`).toBe(true);
    });
  });

  it('leaves the band names and the outer rings where they belong when nothing stands there', () => {
    const { names, spots } = wholeViewLayout(size, true, evenFont(0.45));
    const unmoved = names.filter((n, index) => n.spots[0]?.every((v, axis) => v === spots[index]?.[axis])).map((n) => n.text);
    expect(unmoved).toEqual(
      expect.arrayContaining(['Dead Marshes', 'Morannon', 'Kennaquahir', 'Ashen Mountains', 'Umbar', 'Nurn', 'Angmar', 'The Grey Mountains', 'The Grey Havens', 'Forodwaith']),
    );
    // The outermost band is so near the rim that its name only steps in, along the north-south line.
    const walls = names.findIndex((n) => n.text === 'Walls of the Night');
    expect(spots[walls]?.[0]).toBe(names[walls]?.spots[0]?.[0]);
    expect((spots[walls]?.[1] ?? 0) - (names[walls]?.spots[0]?.[1] ?? 0)).toBeLessThanOrEqual(4);
  });
});
