// The appearance palettes of the Modern style: the choices in the settings, the palettes they
// resolve to, and the `--mor-*` custom properties that carry a palette onto the document element.

/** The appearance setting's values, in the order the settings list them. */
export type AppearanceSetting =
  | 'dark'
  | 'light'
  | 'system'
  | 'redbook'
  | 'rivendell'
  | 'khazad'
  | 'seasons'
  | 'contrast';

export interface AppearanceOption {
  readonly value: AppearanceSetting;
  readonly label: string;
  /** A short description shown beside the label; absent for the plain looks. */
  readonly note?: string;
}

export const appearanceOptions: readonly AppearanceOption[] = Object.freeze([
  { value: 'dark', label: 'Dark' },
  { value: 'light', label: 'Light' },
  { value: 'system', label: 'As my device', note: 'Dark or Light, as the device is set' },
  { value: 'redbook', label: 'The Red Book', note: 'parchment, ink and red rubrics' },
  { value: 'rivendell', label: 'Rivendell by starlight', note: 'night blue and silver' },
  { value: 'khazad', label: 'Khazad-dûm', note: 'carved stone and gold veins' },
  { value: 'seasons', label: "The realm's seasons", note: 'changes with the season in the realm' },
  { value: 'contrast', label: 'High contrast', note: 'black, white and yellow, larger text' },
]);

export type Season = 'winter' | 'spring' | 'summer' | 'autumn';

/** The palettes that an appearance resolves to. */
export type PaletteKey = 'dark' | 'light' | 'redbook' | 'rivendell' | 'khazad' | Season | 'contrast';

/** Every key of a palette but the two flags holds a CSS colour (or a channel triple) as text. */
export interface Palette {
  /** A light palette: light colour scheme, card accents mixed toward the panel. */
  readonly light: boolean;
  /** A flat palette: no glows, accents raised against black. */
  readonly flat: boolean;
  readonly night: string;
  readonly stone: string;
  readonly panel: string;
  readonly deep: string;
  readonly parch: string;
  readonly text2: string;
  readonly faded: string;
  readonly gold: string;
  readonly goldLight: string;
  readonly goldHi: string;
  readonly goldDim: string;
  readonly goldDeep: string;
  readonly green: string;
  readonly danger: string;
  readonly onGold: string;
  readonly btnTop: string;
  readonly btnBot: string;
  readonly btnTopHover: string;
  readonly btnBotHover: string;
  readonly overlay: string;
  readonly cardEnd: string;
  readonly cardFade: string;
  readonly goldRgb: string;
  readonly goldLightRgb: string;
  readonly nightRgb: string;
  readonly panelRgb: string;
  readonly stoneRgb: string;
  readonly parchRgb: string;
  readonly fadedRgb: string;
  readonly hiRgb: string;
  readonly loRgb: string;
  readonly shadowRgb: string;
  readonly staff: string;
  readonly valar: string;
  readonly grail: string;
  readonly project: string;
  readonly proclaim: string;
  readonly king: string;
  readonly steward: string;
  readonly council: string;
  readonly action: string;
  readonly warn: string;
}

/** The keys that become custom properties: all but the two flags. */
export type PaletteColourKey = Exclude<keyof Palette, 'light' | 'flat'>;

const dark: Palette = Object.freeze({
  light: false,
  flat: false,
  night: '#0f121a',
  stone: '#1c1f2b',
  panel: '#242736',
  deep: '#1a1d29',
  parch: '#ede0c4',
  text2: '#ece6d8',
  faded: '#b3a894',
  gold: '#d9b04d',
  goldLight: '#ecd08a',
  goldHi: '#e2c06a',
  goldDim: '#8c7033',
  goldDeep: '#bf9a3f',
  green: '#8fc77a',
  danger: '#ff8a80',
  onGold: '#0f121a',
  btnTop: '#403829',
  btnBot: '#29241b',
  btnTopHover: '#4a4130',
  btnBotHover: '#302a20',
  overlay: 'rgba(5, 6, 10, 0.72)',
  cardEnd: 'rgba(8,8,10,.92)',
  cardFade: 'rgba(12,12,14,.35)',
  goldRgb: '217 176 77',
  goldLightRgb: '236 208 138',
  nightRgb: '15 18 26',
  panelRgb: '36 39 54',
  stoneRgb: '28 31 43',
  parchRgb: '237 224 196',
  fadedRgb: '179 168 148',
  hiRgb: '255 255 255',
  loRgb: '0 0 0',
  shadowRgb: '0 0 0',
  staff: '#598ce6',
  valar: '#2eb3a3',
  grail: '#8561db',
  project: '#5fb8e8',
  proclaim: '#e8754f',
  king: '#d65a6f',
  steward: '#7fbf6a',
  council: '#b896e8',
  action: '#c9a0f0',
  warn: '#f0b070',
});

// The light palette's triples are kept as given, also where they differ from their colour.
const light: Palette = Object.freeze({
  light: true,
  flat: false,
  night: '#f3eee1',
  stone: '#e6dec8',
  panel: '#fffaf0',
  deep: '#fbf5e6',
  parch: '#2a2216',
  text2: '#2a2216',
  faded: '#5c5242',
  gold: '#7a570b',
  goldLight: '#5e430a',
  goldHi: '#8d6614',
  goldDim: '#b39555',
  goldDeep: '#5f440a',
  green: '#2f6b1f',
  danger: '#b3261e',
  onGold: '#fffaf0',
  btnTop: '#fdf6e6',
  btnBot: '#efe3c4',
  btnTopHover: '#fffaf0',
  btnBotHover: '#f4e9cc',
  overlay: 'rgba(60, 50, 30, 0.45)',
  cardEnd: 'rgba(255,250,240,.97)',
  cardFade: 'rgba(255,250,240,.55)',
  goldRgb: '138 101 22',
  goldLightRgb: '122 87 11',
  nightRgb: '243 238 225',
  panelRgb: '255 250 240',
  stoneRgb: '230 222 200',
  parchRgb: '42 34 22',
  fadedRgb: '92 82 66',
  hiRgb: '70 52 20',
  loRgb: '255 255 255',
  shadowRgb: '90 70 30',
  staff: '#2357b8',
  valar: '#0e7468',
  grail: '#6338c4',
  project: '#1d6a99',
  proclaim: '#b03d18',
  king: '#a82840',
  steward: '#2f6b1f',
  council: '#7340b8',
  action: '#7b3fb0',
  warn: '#9a4a08',
});

/** The colour keys whose channel triple is computed when a palette gives only the colour. */
const tripleOf: readonly (readonly [PaletteColourKey, PaletteColourKey])[] = [
  ['goldRgb', 'gold'],
  ['goldLightRgb', 'goldLight'],
  ['nightRgb', 'night'],
  ['panelRgb', 'panel'],
  ['stoneRgb', 'stone'],
  ['parchRgb', 'parch'],
  ['fadedRgb', 'faded'],
];

/** "#c9d4ea" → "201 212 234": the three hexadecimal pairs as decimal channels. */
export function hexTriple(colour: string): string {
  const hex = colour.replace(/^#/, '');
  return [0, 2, 4].map((at) => String(parseInt(hex.slice(at, at + 2), 16))).join(' ');
}

/**
 * A palette made from a base and overrides; a colour given without its triple gets the
 * triple computed from it (the highlight, well and shadow triples are never computed).
 */
export function derivePalette(base: Palette, overrides: Partial<Palette>): Palette {
  const result: Record<string, unknown> = { ...base, ...overrides };
  for (const [triple, colour] of tripleOf) {
    const given = overrides[colour];
    if (given !== undefined && overrides[triple] === undefined) result[triple] = hexTriple(given);
  }
  return Object.freeze(result as unknown as Palette);
}

/** A season palette: dark's everything but surfaces, text, gold and buttons. */
function seasonPalette(values: readonly string[]): Palette {
  const keys: readonly PaletteColourKey[] = [
    'night', 'stone', 'panel', 'deep', 'parch', 'text2', 'faded',
    'gold', 'goldLight', 'goldHi', 'goldDim', 'goldDeep',
    'btnTop', 'btnBot', 'btnTopHover', 'btnBotHover',
  ];
  const overrides: Record<string, string> = {};
  keys.forEach((key, at) => {
    const value = values[at];
    if (value !== undefined) overrides[key] = value;
  });
  return derivePalette(dark, overrides);
}

export const appearancePalettes: Readonly<Record<PaletteKey, Palette>> = Object.freeze({
  dark,
  light,
  redbook: derivePalette(light, {
    night: '#efe3c6',
    stone: '#e2d2ab',
    panel: '#f8eed6',
    deep: '#f4e8cc',
    parch: '#3b2614',
    text2: '#3b2614',
    faded: '#644a2e',
    gold: '#9b2318',
    goldLight: '#7a1c12',
    goldHi: '#b02a1d',
    goldDim: '#c49a6c',
    goldDeep: '#6e140c',
    green: '#3d6b22',
    danger: '#a3170f',
    onGold: '#fbf3df',
    btnTop: '#fbf2dc',
    btnBot: '#ead8b0',
    btnTopHover: '#fff7e6',
    btnBotHover: '#efdfba',
    overlay: 'rgba(60, 40, 20, 0.45)',
    cardEnd: 'rgba(248,238,214,.97)',
    cardFade: 'rgba(248,238,214,.55)',
    hiRgb: '80 50 20',
    loRgb: '255 250 235',
    shadowRgb: '90 60 30',
    action: '#6b3a8a',
    warn: '#8a4208',
  }),
  rivendell: derivePalette(dark, {
    night: '#0b1226',
    stone: '#141d38',
    panel: '#17203d',
    deep: '#121a33',
    parch: '#e8ecf5',
    text2: '#e8ecf5',
    faded: '#a9b3cc',
    gold: '#c9d4ea',
    goldLight: '#eef2fb',
    goldHi: '#dde5f5',
    goldDim: '#6c7aa0',
    goldDeep: '#aeb9d6',
    green: '#9fd3b0',
    danger: '#ff9a8f',
    onGold: '#0b1226',
    btnTop: '#26314f',
    btnBot: '#18213b',
    btnTopHover: '#2e3a5c',
    btnBotHover: '#1d2745',
    overlay: 'rgba(3, 6, 16, 0.75)',
    cardEnd: 'rgba(8,12,28,.92)',
    cardFade: 'rgba(10,14,32,.35)',
    action: '#cbb8f5',
    warn: '#f0c080',
  }),
  khazad: derivePalette(dark, {
    night: '#121212',
    stone: '#1d1c1a',
    panel: '#262523',
    deep: '#1c1b19',
    parch: '#e6e1d6',
    text2: '#e6e1d6',
    faded: '#aca596',
    gold: '#d4a73a',
    goldLight: '#f0cf7a',
    goldHi: '#e0b84e',
    goldDim: '#7a5f22',
    goldDeep: '#b48c2c',
    btnTop: '#3a3733',
    btnBot: '#262421',
    btnTopHover: '#45413c',
    btnBotHover: '#2d2a27',
    overlay: 'rgba(6, 5, 4, 0.75)',
    cardEnd: 'rgba(14,13,12,.92)',
    cardFade: 'rgba(18,17,16,.35)',
  }),
  winter: seasonPalette([
    '#0d131c', '#18202c', '#212a38', '#18202c', '#e9eef4', '#e9eef4', '#aab6c4',
    '#a9cbe8', '#dceaf7', '#c2dbf0', '#5a7590', '#8fb3d3',
    '#2c3a4c', '#1c2633', '#34445a', '#212d3c',
  ]),
  spring: seasonPalette([
    '#0e1510', '#18221a', '#212c25', '#18221a', '#eaf0e0', '#eaf0e0', '#adb9a0',
    '#9fd07f', '#cfeab8', '#b4dc98', '#557a40', '#86b866',
    '#2f3d2c', '#1f281d', '#384a34', '#243022',
  ]),
  summer: seasonPalette([
    '#15110b', '#211b12', '#2b241a', '#211b12', '#f2e8d2', '#f2e8d2', '#bcae94',
    '#e8b04a', '#f5d48a', '#f0c468', '#8c6a2a', '#c9963a',
    '#463a26', '#2e261a', '#52442c', '#352c1e',
  ]),
  autumn: seasonPalette([
    '#140f0c', '#201813', '#2a211c', '#201813', '#f0e2d0', '#f0e2d0', '#bba894',
    '#e0954a', '#f2c08a', '#e8a964', '#8a5426', '#c47c36',
    '#45322a', '#2d211b', '#523b31', '#34261f',
  ]),
  contrast: derivePalette(dark, {
    flat: true,
    night: '#000000',
    stone: '#000000',
    panel: '#000000',
    deep: '#000000',
    parch: '#ffffff',
    text2: '#ffffff',
    faded: '#e6e6e6',
    gold: '#ffd400',
    goldLight: '#ffffff',
    goldHi: '#ffe34d',
    goldDim: '#ffd400',
    goldDeep: '#ffd400',
    green: '#7dff7d',
    danger: '#ff8080',
    onGold: '#000000',
    btnTop: '#000000',
    btnBot: '#000000',
    btnTopHover: '#262626',
    btnBotHover: '#262626',
    overlay: 'rgba(0, 0, 0, 0.85)',
    cardEnd: '#000000',
    cardFade: '#000000',
    staff: '#8fb8ff',
    valar: '#5ff0e0',
    grail: '#d0b0ff',
    project: '#7fd4ff',
    proclaim: '#ffa080',
    king: '#ff8fa8',
    steward: '#9fef8f',
    council: '#dcb8ff',
    action: '#e0c8ff',
    warn: '#ffc070',
  }),
});

export function isPaletteKey(value: unknown): value is PaletteKey {
  return typeof value === 'string' && Object.prototype.hasOwnProperty.call(appearancePalettes, value);
}

/** `goldLightRgb` → `--mor-gold-light-rgb`. */
export function paletteVarName(key: string): string {
  return `--mor-${key.replace(/[A-Z]/g, (capital) => `-${capital.toLowerCase()}`)}`;
}

/** Property name → value for every colour key of the palette (dark for an unknown key). */
export function paletteCssVars(key: string): Record<string, string> {
  const palette = isPaletteKey(key) ? appearancePalettes[key] : dark;
  const vars: Record<string, string> = {};
  for (const [name, value] of Object.entries(palette)) {
    if (name === 'light' || name === 'flat') continue;
    vars[paletteVarName(name)] = String(value);
  }
  return vars;
}

const referencedKeys = [
  'night', 'stone', 'panel', 'deep', 'parch', 'text2', 'faded',
  'gold', 'goldLight', 'goldHi', 'goldDim', 'goldDeep',
  'green', 'danger', 'onGold',
  'staff', 'valar', 'grail', 'project', 'proclaim', 'king', 'steward', 'council',
  'action', 'warn', 'cardEnd', 'cardFade', 'overlay',
] as const;

export type PaletteVarKey = (typeof referencedKeys)[number];

/** References to the palette's properties, for components that need a colour value. */
export const paletteVars: Readonly<Record<PaletteVarKey, string>> = Object.freeze(
  Object.fromEntries(referencedKeys.map((key) => [key, `var(${paletteVarName(key)})`])) as Record<
    PaletteVarKey,
    string
  >,
);

/** V(key): the palette property of a key. */
export const v = (key: PaletteColourKey): string => `var(${paletteVarName(key)})`;

/** T(key) / a: the palette triple at an opacity. */
export const t = (key: PaletteColourKey, alpha: number): string => `rgb(var(${paletteVarName(key)}) / ${alpha})`;
