// The web site's sky document, read defensively: only the members the chart draws are kept,
// and anything of the wrong type is left out rather than trusted.
import { capitalised, skyLands } from './skyLands';
import { weatherLook } from './skyLooks';
import type { SkyLook } from './skyLooks';

export interface SkyShadow {
  readonly land: string;
  readonly x: number;
  readonly y: number;
}

export interface SkyEntry {
  readonly weather: string;
  readonly heroes: number;
}

export interface SkyDocument {
  /** The entries of the lands the chart knows, by land name. */
  readonly lands: ReadonlyMap<string, SkyEntry>;
  readonly shadow: SkyShadow | null;
  readonly star: string | null;
}

const known = new Set(skyLands.map((entry) => entry.land));

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const heroCount = (value: unknown): number =>
  typeof value === 'number' && Number.isFinite(value) && value > 0 ? Math.floor(value) : 0;

/** The document, or null when the answer is not a JSON object at all. */
export function readSkyDocument(json: unknown): SkyDocument | null {
  if (!isRecord(json)) return null;
  const lands = new Map<string, SkyEntry>();
  for (const item of Array.isArray(json.lands) ? json.lands : []) {
    if (!isRecord(item) || typeof item.land !== 'string' || !known.has(item.land) || lands.has(item.land)) continue;
    lands.set(item.land, {
      weather: typeof item.weather === 'string' ? item.weather : '',
      heroes: heroCount(item.heroes),
    });
  }
  const { shadow, star } = json;
  const shadowOk =
    isRecord(shadow) &&
    typeof shadow.land === 'string' &&
    typeof shadow.x === 'number' &&
    Number.isFinite(shadow.x) &&
    typeof shadow.y === 'number' &&
    Number.isFinite(shadow.y);
  return {
    lands,
    shadow: shadowOk ? { land: shadow.land as string, x: shadow.x as number, y: shadow.y as number } : null,
    star: typeof star === 'string' ? star : null,
  };
}

export const noWeather: SkyEntry = { weather: 'none', heroes: 0 };

export const entryOf = (document: SkyDocument, land: string): SkyEntry => document.lands.get(land) ?? noWeather;

const heroesText = (count: number): string => `${count} ${count === 1 ? 'hero' : 'heroes'}`;

/** The land's tooltip: its name, its weather's words and its heroes. */
export function landTitle(land: string, entry: SkyEntry, look: SkyLook): string {
  return `${capitalised(land)}: ${look.words}${entry.heroes > 0 ? `, ${heroesText(entry.heroes)}` : ''}`;
}

/** The line under the chart: every hero, the Shadow and the fallen star. */
export function skySummary(document: SkyDocument): string {
  let total = 0;
  for (const entry of document.lands.values()) total += entry.heroes;
  let text = `${total} ${total === 1 ? 'hero is' : 'heroes are'} out in Middle-earth now.`;
  if (document.shadow) {
    const { land, x, y } = document.shadow;
    text += ` 🐉 The Shadow of Ancalagon is abroad in ${land}, at (${x}, ${y}).`;
  }
  if (document.star !== null) text += ` ⭐ A fallen star lies unfound in ${document.star}: /star shows the way.`;
  return text;
}

/** The lands with heroes in them, in the chart's order. */
export function heroLines(document: SkyDocument): string[] {
  return skyLands.flatMap(({ land }) => {
    const entry = entryOf(document, land);
    if (entry.heroes === 0) return [];
    const look = weatherLook(entry.weather);
    return [`${look.icon} ${capitalised(land)}: ${heroesText(entry.heroes)}, under ${look.words}`];
  });
}
