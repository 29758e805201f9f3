// Which palette applies, and writing it onto the document element.
import { appearanceOptions, appearancePalettes, isPaletteKey, paletteCssVars } from './palettes';
import type { AppearanceSetting, PaletteKey, Season } from './palettes';

const settingValues: ReadonlySet<string> = new Set(appearanceOptions.map((option) => option.value));

export function normalizeAppearance(value: unknown): AppearanceSetting {
  return typeof value === 'string' && settingValues.has(value) ? (value as AppearanceSetting) : 'dark';
}

const seasonPatterns: readonly (readonly [Season, readonly string[]])[] = [
  ['winter', ['winter', 'frost', 'hrive', 'ringare', 'narvinye']],
  ['spring', ['spring', 'bloom', 'tuile', 'coire']],
  ['summer', ['summer', 'high sun', 'laire']],
  ['autumn', ['autumn', 'ember', 'yavie', 'quelle', 'harvest', 'fall']],
];

/** The season that a realm season text names (Quenya names written with or without accents). */
export function seasonOfText(text: string | undefined | null): Season | undefined {
  const plain = (text ?? '')
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '');
  for (const [season, patterns] of seasonPatterns) {
    if (patterns.some((pattern) => plain.includes(pattern))) return season;
  }
  return undefined;
}

export function resolveAppearance(
  setting: unknown,
  deviceIsDark: boolean,
  seasonText: string | undefined | null,
): PaletteKey {
  const appearance = normalizeAppearance(setting);
  if (appearance === 'system') return deviceIsDark ? 'dark' : 'light';
  if (appearance === 'seasons') return seasonOfText(seasonText) ?? 'dark';
  return appearance;
}

/** Writes the palette's properties, `data-appearance` and the colour scheme on the element. */
export function applyAppearance(key: PaletteKey, root: HTMLElement = document.documentElement): void {
  for (const [name, value] of Object.entries(paletteCssVars(key))) root.style.setProperty(name, value);
  root.setAttribute('data-appearance', key);
  const palette = isPaletteKey(key) ? appearancePalettes[key] : appearancePalettes.dark;
  root.style.colorScheme = palette.light ? 'light' : '';
}
