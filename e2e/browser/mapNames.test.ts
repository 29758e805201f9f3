// Every realm's map and the realm's weather map, in every style that shows them, at the smallest
// window and a large one: no name runs into another or onto a post it does not name, none is cut
// by the drawing's edge or painted over, and the page does not scroll behind the dialog; a
// screenshot of each.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Locator, Page } from 'playwright-core';
import { SkySite } from '../realm/realmSky.ts';
import { sendLocation, sendRealm } from '../realm/world.ts';
import { nameFaults, pageOverflow, scrollingAroundDialog, settled } from './drawnNames.ts';
import { sceneForTests, startScene } from './harness.ts';
import type { ClientPage } from './harness.ts';
import { playing, scriptErrors } from './modernScene.ts';
import { shot } from './shots.ts';

let sky: SkySite;
const scene = sceneForTests(startScene, (started) => {
  sky = new SkySite(started.realm);
});

const windows = [
  { width: 420, height: 560 },
  { width: 1320, height: 860 },
] as const;

type Style = 'modern' | 'terminal' | 'java' | 'legacy';

/** Each style's way to the realm map. */
const mapOpeners: Partial<Record<Style, (page: Page) => Locator>> = {
  modern: (page) => page.getByRole('button', { name: /^(Open the full map|Show the realm map)$/ }).first(),
  terminal: (page) => page.getByRole('button', { name: '[map]' }),
  java: (page) => page.getByRole('button', { name: 'Map', exact: true }),
};

/** A place in each realm; the Isles of the West once on each isle and once at sea, as each labels other names. */
const places: ReadonlyArray<{ realm: number; x: number; y: number; place: string; map: RegExp }> = [
  { realm: 0, x: 1000, y: -1000, place: 'Dagorlad', map: /^Realm map\. You are in Dagorlad/ },
  { realm: 1, x: 300, y: 300, place: 'The Tower of Avallone', map: /^Map of Tol Eressea\. You are in/ },
  { realm: 2, x: -550, y: 0, place: 'Ezellohar', map: /^Map of Valinor\. You are in/ },
  { realm: 3, x: 20, y: 0, place: 'The Banks of Anduin', map: /^Map of Cair Andros\. You are in/ },
  { realm: 4, x: 12, y: -22, place: 'The Corsair Camp', map: /^Map of Tolfalas\. You are in/ },
  { realm: 5, x: 26, y: 24, place: 'The Isle of Ashes', map: /^Map of the Sea of Rhûn\. You are in/ },
  { realm: 6, x: 0, y: 0, place: 'The Isles of the West', map: /^Map of the Isles of the West\. You are in The Isles of the West/ },
  { realm: 6, x: -48, y: 4, place: 'The Stone of the Hapless', map: /^Map of the Isles of the West\. You are in The Stone/ },
  { realm: 6, x: 21, y: 21, place: 'The Shingle of Himling', map: /^Map of the Isles of the West\. You are in The Shingle/ },
  { realm: 6, x: 30, y: -19, place: 'Tol Fuin', map: /^Map of the Isles of the West\. You are in Tol Fuin/ },
  { realm: 7, x: 24, y: 4, place: "The King's Treasury", map: /^Map of drowned Númenor\. You are in/ },
];

async function closeClient(client: ClientPage): Promise<void> {
  assert.deepEqual(scriptErrors(client), []);
  await client.page.close();
}

/**
 * The maps name their places in Georgia. Where a system lacks it the engine falls back: this
 * browser to a narrow Times-like serif, the program on Linux to DejaVu Serif, much wider. A page
 * opened `wide` is given DejaVu Serif for Georgia before its scripts run, as the program has it.
 */
const wideGeorgia = `
  for (const [style, source] of [['normal', 'local("DejaVu Serif")'], ['italic', 'local("DejaVu Serif Italic")']]) {
    const face = new FontFace('Georgia', source, { style });
    document.fonts.add(face);
    face.load();
  }
`;

function openStyle(style: Style, size: { width: number; height: number }, wide = true) {
  return playing(scene, {
    settings: { uiStyle: style },
    prepare: async (page) => {
      await page.setViewportSize(size);
      if (wide) await page.addInitScript({ content: wideGeorgia });
    },
  });
}

/** The faults of a chart, each named with where it was seen. */
async function faultsOf(chart: Locator, where: string): Promise<string[]> {
  return (await nameFaults(chart)).map((fault) => `${where}: ${fault}`);
}

/** Opens a dialog with `open` and answers what scrolls now that did not before, around it or in the page. */
async function openWithoutScrolling(page: Page, open: () => Promise<Locator>, where: string): Promise<{ chart: Locator; faults: string[] }> {
  const before = await pageOverflow(page);
  const chart = await open();
  const now = await pageOverflow(page);
  const faults = (await scrollingAroundDialog(page.getByRole('dialog'))).map((box) => `${where}: ${box}`);
  if (now.across > before.across || now.down > before.down) faults.push(`${where}: the page scrolls ${now.across} px across and ${now.down} px down with the dialog open`);
  return { chart, faults };
}

/** Every place's map in the style at the window size: the small one where the style shows it, and the dialog's. */
async function mapFaults(style: Style, size: { width: number; height: number }, wide: boolean): Promise<string[]> {
  const openMap = mapOpeners[style];
  assert.ok(openMap, `${style} shows the realm map`);
  const faults: string[] = [];
  const { client, session, page } = await openStyle(style, size, wide);
  for (const { realm, x, y, place, map } of places) {
    const where = `${style} ${size.width}x${size.height}${wide ? '' : ' (own serif)'} ${place}`;
    sendRealm(session, realm);
    sendLocation(session, x, y, place);
    await client.waitForState((state) => state.character.location === place, place);
    const small = page.locator('.realm-map').getByRole('img', { name: map });
    if ((await small.count()) > 0) {
      await settled(small);
      faults.push(...(await faultsOf(small, `${where}, small map`)));
    }
    const dialog = page.getByRole('dialog');
    const { chart, faults: scrolling } = await openWithoutScrolling(
      page,
      async () => {
        await openMap(page).click();
        const chart = dialog.getByRole('img', { name: map });
        await chart.waitFor();
        await settled(chart);
        return chart;
      },
      where,
    );
    faults.push(...scrolling, ...(await faultsOf(chart, where)));
    await shot(page, `map-${style}-${size.width}${wide ? '' : '-own'}-${realm}-${x}-${y}`);
    await dialog.getByRole('button', { name: 'Close' }).last().click();
    await dialog.waitFor({ state: 'detached' });
  }
  await closeClient(client);
  return faults;
}

test('every realm map keeps its names apart, off other posts and whole, in the program\'s wide serif', async () => {
  const faults: string[] = [];
  for (const style of Object.keys(mapOpeners) as Style[]) {
    for (const size of windows) faults.push(...(await mapFaults(style, size, true)));
  }
  assert.deepEqual(faults, []);
});

test('every realm map keeps its names apart, off other posts and whole, in the browser\'s own serif', async () => {
  const faults: string[] = [];
  for (const size of windows) faults.push(...(await mapFaults('modern', size, false)));
  assert.deepEqual(faults, []);
});

/** Every land of the chart with heroes in two figures, each under a weather of its own. */
const skyNames = [
  'the heart of the realm',
  'the Brown Lands',
  'the Barrow-downs',
  'Lebennin',
  'the Emyn Muil',
  'Mirkwood',
  'the Weather Hills',
  'Enedwaith',
  'Dagorlad',
  'the Dead Marshes',
  'the Plateau of Gorgoroth',
  'the Cracks of Doom',
  'the Vale of Udun',
  'the Morannon',
  'the Grey Mountains',
  'Angmar',
  'Umbar',
  'Nurn',
  'Kennaquahir',
  'Forodwaith',
  'the Grey Havens',
  'the Bay of Belfalas',
  'the Haradwaith',
  'the Ashen Mountains',
  'the Walls of the Night',
];
const weathers = ['snow:1', 'rain:0.5', 'storm:1', 'mist:0.7', 'leaves:0.4', 'embers:0.6', 'none', 'custom:0.8:{"tint":"#3a0808"}'];
const crowdedSky = (marked: string) => ({
  lands: skyNames.map((land, index) => ({ land, weather: weathers[index % weathers.length], heroes: 10 + index * 3 })),
  shadow: { land: marked, x: -310, y: 420 },
  star: marked,
});

async function openWeather(page: Page): Promise<Locator> {
  await page.getByRole('button', { name: "The realm's weather and heroes" }).first().click();
  const chart = page.getByRole('dialog').getByRole('img', { name: 'The realm map' });
  await chart.waitFor();
  await settled(chart);
  return chart;
}

async function closeWeather(page: Page): Promise<void> {
  const dialog = page.getByRole('dialog');
  await dialog.getByRole('button', { name: 'Close' }).last().click();
  await dialog.waitFor({ state: 'detached' });
}

test('the realm weather map keeps every name whole and apart, wherever the Shadow and the star are', async () => {
  const faults: string[] = [];
  for (const style of ['modern', 'legacy', 'terminal', 'java'] as const) {
    for (const size of windows) {
      const { client, page } = await openStyle(style, size);
      const where = `${style} ${size.width}x${size.height}`;
      sky.answer = { kind: 'document', body: crowdedSky('Umbar') };
      const { chart, faults: scrolling } = await openWithoutScrolling(page, () => openWeather(page), where);
      faults.push(...scrolling, ...(await faultsOf(chart, where)));
      await shot(page, `weather-${style}-${size.width}`);
      await closeWeather(page);
      await closeClient(client);
    }
  }
  // The Shadow's and the star's marks beside each land's label in turn.
  const { client, page } = await openStyle('modern', windows[1]);
  for (const land of skyNames) {
    sky.answer = { kind: 'document', body: crowdedSky(land) };
    const chart = await openWeather(page);
    await page.getByText(`The Shadow of Ancalagon is abroad in ${land},`, { exact: false }).waitFor();
    faults.push(...(await faultsOf(chart, `the Shadow and the star in ${land}`)));
    await closeWeather(page);
  }
  await closeClient(client);
  assert.deepEqual(faults, []);
});
