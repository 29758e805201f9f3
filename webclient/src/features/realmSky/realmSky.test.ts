import { describe, expect, it } from 'vitest';
import { heroLines, landTitle, readSkyDocument, skySummary } from './skyDocument';
import { chartLabels } from './skyLabels';
import { labelPoint, landPath, skyLands } from './skyLands';
import { weatherLook } from './skyLooks';

describe('weatherLook', () => {
  const spec = (members: string) => `custom:0.8:{${members}}`;
  it.each([
    ['snow:1', 'a whiteout'],
    ['snow:0.6', 'snow'],
    [spec('"colors":["#eef6ff","#ffffff"]'), 'snow'],
    ['storm:1', 'a storm'],
    ['none', 'clear skies'],
    ['', 'clear skies'],
    ['rain:0.3', 'rain'],
    [spec('"tint":"#000000"'), 'an eclipse'],
    // Only the tint member written exactly names an eclipse.
    [spec('"tint": "#000000"'), 'clear skies'],
    [spec('"colors":["#000000"]'), 'clear skies'],
    // Colours are tested before words, in table order.
    [`snow:0.5:${spec('"tint":"#3a0808"')}`, 'the Shadow’s dark sky'],
    [spec('"colors":["#cfe0f0","#eef6ff"]'), 'a blizzard'],
    // Upper-case digits are not the weather tag's colours.
    [spec('"colors":["#EEF6FF"]'), 'clear skies'],
    // Words count only at the start.
    ['heavy rain', 'clear skies'],
  ])('%s looks like %s', (weather, words) => {
    expect(weatherLook(weather).words).toBe(words);
  });
});

describe('the chart', () => {
  it('staggers the thin rings from the Dead Marshes to the Morannon at 60, -60, -30, 0 and 30 degrees', () => {
    const angles = [9, 10, 11, 12, 13].map((position) => {
      const land = skyLands[position]!;
      const point = labelPoint(land, position);
      return Math.round((Math.atan2(point.y - 400, point.x - 400) * 180) / Math.PI);
    });
    expect(skyLands.slice(9, 14).map((land) => land.land)).toEqual([
      'the Dead Marshes',
      'the Plateau of Gorgoroth',
      'the Cracks of Doom',
      'the Vale of Udun',
      'the Morannon',
    ]);
    expect(angles).toEqual([60, -60, -30, 0, 30]);
  });

  it.each([
    ['the Brown Lands', -45],
    ['the Barrow-downs', -135],
    ['Lebennin', 135],
    ['the Emyn Muil', 45],
  ])('labels the quarter %s in its middle, at %d degrees', (name, degrees) => {
    const position = skyLands.findIndex((land) => land.land === name);
    const point = labelPoint(skyLands[position]!, position);
    expect(Math.round((Math.atan2(point.y - 400, point.x - 400) * 180) / Math.PI)).toBe(degrees);
    expect(Math.hypot(point.x - 400, point.y - 400)).toBeCloseTo(82.5);
  });

  it('draws a ring as two circles and a quarter as two arcs', () => {
    const ring = landPath(skyLands[9]!);
    expect(ring.match(/M /g)).toHaveLength(2);
    // The Brown Lands: from north (400, 290) clockwise to east (510, 400), back along radius 55.
    expect(landPath(skyLands[1]!)).toBe('M 400 290 A 110 110 0 0 1 510 400 L 455 400 A 55 55 0 0 0 400 345 Z');
  });
});

describe('the chart texts', () => {
  const document = readSkyDocument({
    lands: [
      { land: 'the Barrow-downs', weather: 'rain:1', heroes: 2 },
      { land: 'the Dead Marshes', weather: 'mist:0.7', heroes: 1 },
    ],
    shadow: { land: 'the Barrow-downs', x: -300, y: 200 },
    star: 'the Barrow-downs',
  })!;
  const labels = chartLabels(document);

  it('writes each quarter ring its name as listed, under its icon, and no ring nor the heart a name', () => {
    const names = labels.filter((label) => label.kind === 'name');
    expect(names.map((label) => label.text)).toEqual(skyLands.filter((land) => land.shape !== 'ring' && land.shape !== 'disc').map((land) => land.land));
    expect(names.map((label) => label.text)).toContain('the Barrow-downs');
    const icon = labels.find((label) => label.kind === 'icon' && label.land === 'the Barrow-downs')!;
    const name = labels.find((label) => label.kind === 'name' && label.land === 'the Barrow-downs')!;
    expect(icon.text).toBe('🌧️ 2');
    expect([name.x, name.y - icon.y, name.size]).toEqual([icon.x, 17, 10]);
  });

  it('puts the Shadow up and to the right of its land and the star up and to the left', () => {
    const icon = labels.find((label) => label.kind === 'icon' && label.land === 'the Barrow-downs')!;
    const shadow = labels.find((label) => label.kind === 'shadow')!;
    const star = labels.find((label) => label.kind === 'star')!;
    expect([shadow.land, star.land]).toEqual(['the Barrow-downs', 'the Barrow-downs']);
    expect(shadow.x).toBeGreaterThan(icon.x);
    expect(star.x).toBeLessThan(icon.x);
    expect(shadow.y).toBeLessThan(icon.y);
    expect(star.y).toBeLessThan(icon.y);
  });
});

describe('readSkyDocument', () => {
  it('refuses what is not a JSON object', () => {
    for (const json of [null, 'lands', 3, [{ land: 'Angmar' }]]) expect(readSkyDocument(json)).toBeNull();
  });

  it('keeps only what it can trust', () => {
    const document = readSkyDocument({
      lands: [
        { land: 'Angmar', weather: 'snow:1', heroes: 2 },
        { land: 'Nowhere', weather: 'rain', heroes: 50 },
        { land: 'Umbar', weather: 'rain', heroes: '7' },
        { land: 'Nurn', heroes: Number.NaN },
        { land: 'Angmar', weather: 'rain', heroes: 9 },
        'Lebennin',
      ],
      shadow: { land: 'Angmar', x: '3', y: 4 },
      star: 12,
    })!;
    expect([...document.lands.entries()]).toEqual([
      ['Angmar', { weather: 'snow:1', heroes: 2 }],
      ['Umbar', { weather: 'rain', heroes: 0 }],
      ['Nurn', { weather: '', heroes: 0 }],
    ]);
    expect(document.shadow).toBeNull();
    expect(document.star).toBeNull();
    expect(skySummary(document)).toBe('2 heroes are out in Middle-earth now.');
  });

  it('ignores lands that are not a list', () => {
    expect(readSkyDocument({ lands: { land: 'Angmar' } })!.lands.size).toBe(0);
    const shadow = readSkyDocument({ lands: 'x', shadow: { land: 'Nurn', x: Number.POSITIVE_INFINITY, y: 1 } })!;
    expect(shadow.shadow).toBeNull();
  });
});

describe('the texts under the chart', () => {
  it('names one hero, the Shadow and the star', () => {
    const document = readSkyDocument({
      lands: [{ land: 'the heart of the realm', weather: 'none', heroes: 1 }],
      shadow: { land: 'Angmar', x: -120, y: 45 },
      star: 'Lebennin',
    })!;
    expect(skySummary(document)).toBe(
      '1 hero is out in Middle-earth now. 🐉 The Shadow of Ancalagon is abroad in Angmar, at (-120, 45).' +
        ' ⭐ A fallen star lies unfound in Lebennin: /star shows the way.',
    );
    expect(heroLines(document)).toEqual(['☀️ The heart of the realm: 1 hero, under clear skies']);
  });

  it('lists the lands with heroes in the chart order and titles each land', () => {
    const document = readSkyDocument({
      lands: [
        { land: 'the Walls of the Night', weather: 'ash:0.4', heroes: 3 },
        { land: 'the Brown Lands', weather: 'rain:1', heroes: 1 },
      ],
    })!;
    expect(heroLines(document)).toEqual([
      '🌧️ The Brown Lands: 1 hero, under rain',
      '🌋 The Walls of the Night: 3 heroes, under falling ash',
    ]);
    expect(landTitle('the Brown Lands', { weather: 'rain:1', heroes: 1 }, weatherLook('rain:1'))).toBe(
      'The Brown Lands: rain, 1 hero',
    );
    expect(landTitle('Angmar', { weather: 'none', heroes: 0 }, weatherLook('none'))).toBe('Angmar: clear skies');
  });
});
