// The realm's weather and its one-off effects: the specs the server may send, clamped into
// safe ranges, the ten presets, and the two tags that carry them.

export const weatherShapes = ['dot', 'glow', 'streak', 'leaf', 'ring', 'blob'] as const;
export type WeatherShape = (typeof weatherShapes)[number];
export const weatherDirections = ['down', 'up', 'left', 'right'] as const;
export type WeatherDirection = (typeof weatherDirections)[number];

/** A low-high pair. */
export type Pair = readonly [number, number];

/** How a weather is drawn; every value already clamped. */
export interface WeatherSpec {
  readonly shape: WeatherShape;
  /** 1 to 8 colours, "#" and 3 or 6 hexadecimal digits; one picked per particle. */
  readonly colours: readonly string[];
  readonly dir: WeatherDirection;
  /** Pixels per second along `dir`. */
  readonly speed: Pair;
  /** Radius or length in pixels. */
  readonly size: Pair;
  /** Particles per million square pixels at strength 1. */
  readonly density: number;
  /** Sideways sway, pixels per second. */
  readonly sway: number;
  /** Constant sideways drift, pixels per second (negative to the left). */
  readonly wind: number;
  /** Largest rotation rate of a leaf, radians per second. */
  readonly spin: number;
  readonly alpha: Pair;
  readonly twinkle: boolean;
  /** A colour washed over the window, or empty. */
  readonly tint: string;
  readonly tintAlpha: number;
  /** Mean seconds between lightning strikes; 0 for none. */
  readonly lightning: number;
}

export interface Weather {
  /** A preset name, `custom` or `none`. */
  readonly name: string;
  /** 0.1 to 1. */
  readonly strength: number;
  readonly spec: WeatherSpec | null;
}

export const fxKinds = ['lightning', 'flash', 'shake', 'fireworks', 'tint', 'burst'] as const;
export type FxKind = (typeof fxKinds)[number];

export interface WeatherEffect {
  readonly kind: FxKind;
  readonly colour: string;
  readonly amount: number;
  /** The weather spec of a burst, else null. */
  readonly spec: WeatherSpec | null;
  /** When it arrived, in milliseconds since the epoch. */
  readonly at: number;
}

export const weatherDefaults: WeatherSpec = Object.freeze<WeatherSpec>({
  shape: 'dot',
  colours: ['#ffffff'],
  dir: 'down',
  speed: [30, 60],
  size: [1, 3],
  density: 70,
  sway: 0,
  wind: 0,
  spin: 0,
  alpha: [0.5, 0.9],
  twinkle: false,
  tint: '',
  tintAlpha: 0,
  lightning: 0,
});

export const defaultStrength = 0.6;
export const weatherNone: Weather = Object.freeze({ name: 'none', strength: defaultStrength, spec: null });

const ranges = {
  speed: [0, 1200],
  size: [0.5, 300],
  density: [0, 600],
  sway: [0, 80],
  wind: [-400, 400],
  spin: [0, 6],
  alpha: [0, 1],
  tintAlpha: [0, 0.5],
  lightning: [3, 120],
  strength: [0.1, 1],
} as const;

const clamp = (value: number, [low, high]: readonly [number, number]): number => Math.min(high, Math.max(low, value));
const isFiniteNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

export function isColour(value: unknown): value is string {
  return typeof value === 'string' && /^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i.test(value);
}

function oneOf<T extends string>(value: unknown, allowed: readonly T[], base: T): T {
  return allowed.includes(value as T) ? (value as T) : base;
}

function pair(value: unknown, range: readonly [number, number], base: Pair): Pair {
  if (!Array.isArray(value) || value.length !== 2) return base;
  const [low, high] = [0, 1].map((at) => (isFiniteNumber(value[at]) ? clamp(value[at], range) : base[at] as number)) as [
    number,
    number,
  ];
  return low > high ? [high, low] : [low, high];
}

const number = (value: unknown, range: readonly [number, number], base: number): number =>
  isFiniteNumber(value) ? clamp(value, range) : base;

/** Any input made into a weather spec: valid fields taken, the rest from `base`, all clamped. */
export function sanitizeWeatherSpec(input: unknown, base: WeatherSpec = weatherDefaults): WeatherSpec {
  const given = (typeof input === 'object' && input !== null ? input : {}) as Record<string, unknown>;
  const colours = Array.isArray(given.colours) ? given.colours.filter(isColour).slice(0, 8) : [];
  let lightning = base.lightning;
  if ('lightning' in given) {
    // 0 (or less) means no lightning; only a positive number of seconds is clamped.
    lightning = isFiniteNumber(given.lightning) && given.lightning > 0 ? clamp(given.lightning, ranges.lightning) : 0;
  }
  return {
    shape: oneOf(given.shape, weatherShapes, base.shape),
    colours: colours.length > 0 ? colours : base.colours,
    dir: oneOf(given.dir, weatherDirections, base.dir),
    speed: pair(given.speed, ranges.speed, base.speed),
    size: pair(given.size, ranges.size, base.size),
    density: number(given.density, ranges.density, base.density),
    sway: number(given.sway, ranges.sway, base.sway),
    wind: number(given.wind, ranges.wind, base.wind),
    spin: number(given.spin, ranges.spin, base.spin),
    alpha: pair(given.alpha, ranges.alpha, base.alpha),
    twinkle: typeof given.twinkle === 'boolean' ? given.twinkle : base.twinkle,
    tint: 'tint' in given ? (isColour(given.tint) ? given.tint : '') : base.tint,
    tintAlpha: number(given.tintAlpha, ranges.tintAlpha, base.tintAlpha),
    lightning,
  };
}

type PresetRow = Partial<Omit<WeatherSpec, 'speed' | 'size' | 'alpha' | 'colours'>> & {
  readonly colours: readonly string[];
  readonly speed: Pair;
  readonly size: Pair;
  readonly alpha: Pair;
};

const presetRows: Readonly<Record<string, PresetRow>> = {
  snow: { shape: 'dot', colours: ['#ffffff', '#eef6ff'], dir: 'down', speed: [25, 65], size: [0.8, 3], density: 80, sway: 22, wind: 6, alpha: [0.55, 0.95] },
  rain: { shape: 'streak', colours: ['#b9cde0'], dir: 'down', speed: [520, 760], size: [9, 18], density: 220, wind: -70, alpha: [0.25, 0.55] },
  storm: {
    shape: 'streak',
    colours: ['#b9cde0'],
    dir: 'down',
    speed: [600, 900],
    size: [12, 22],
    density: 380,
    wind: -170,
    alpha: [0.3, 0.6],
    tint: '#0b1220',
    tintAlpha: 0.22,
    lightning: 9,
  },
  leaves: {
    shape: 'leaf',
    colours: ['#c8552b', '#d9892f', '#a8442a', '#e0b03c', '#7a4a2a'],
    dir: 'down',
    speed: [28, 55],
    size: [4, 7],
    density: 34,
    sway: 30,
    wind: 26,
    spin: 2,
    alpha: [0.8, 0.9],
  },
  embers: { shape: 'glow', colours: ['#ff8a3d', '#ffb347', '#ff5a1f'], dir: 'up', speed: [25, 70], size: [1, 2.6], density: 60, sway: 18, alpha: [0.5, 1], twinkle: true },
  ash: {
    shape: 'dot',
    colours: ['#9a9590', '#6f6a66', '#bdb6ae'],
    dir: 'down',
    speed: [10, 26],
    size: [1, 2.6],
    density: 70,
    sway: 8,
    wind: 9,
    alpha: [0.3, 0.6],
    tint: '#3a2a22',
    tintAlpha: 0.08,
  },
  petals: { shape: 'leaf', colours: ['#f4c2d0', '#f9dfe6', '#eaa6bb'], dir: 'down', speed: [22, 45], size: [3, 5], density: 40, sway: 30, wind: 22, spin: 2.5, alpha: [0.75, 0.9] },
  fireflies: { shape: 'glow', colours: ['#e9ff8a', '#ffe98a'], dir: 'up', speed: [2, 10], size: [1.4, 2.6], density: 26, sway: 20, alpha: [0.7, 1], twinkle: true },
  mist: { shape: 'blob', colours: ['#dfe7ea'], dir: 'right', speed: [8, 20], size: [140, 280], density: 6, alpha: [0.03, 0.07] },
  bubbles: { shape: 'ring', colours: ['#cfeef2'], dir: 'up', speed: [30, 80], size: [1.5, 5], density: 38, sway: 12, alpha: [0.35, 0.7] },
};

/** The ten named weathers, each completed from the defaults. */
export const weatherPresets: Readonly<Record<string, WeatherSpec>> = Object.fromEntries(
  Object.entries(presetRows).map(([name, row]) => [name, { ...weatherDefaults, ...row }]),
);

function parseJson(text: string | undefined): { value: unknown } | undefined {
  if (text === undefined) return undefined;
  try {
    return { value: JSON.parse(text) as unknown };
  } catch {
    return undefined;
  }
}

/** A number text clamped into the range; `fallback` when it is empty or no number. */
function amount(text: string | undefined, range: readonly [number, number], fallback: number): number {
  return text === undefined || text === '' ? fallback : number(Number(text), range, fallback);
}

// Both tags are read from the line with its trailing white space already cut, so that nothing
// backtracks over it.
const weatherTag = /^MORVENDEL_(?:WEATHER|SEASON):([A-Za-z]*)(?::([0-9.]*))?(?::(\{.*\}))?$/s;

export function parseWeatherLine(line: string): Weather | undefined {
  const m = weatherTag.exec(line.trimEnd());
  if (!m) return undefined;
  const name = (m[1] as string).toLowerCase();
  const strength = amount(m[2], ranges.strength, defaultStrength);
  if (name === 'custom') {
    const parsed = parseJson(m[3]);
    return parsed ? { name, strength, spec: sanitizeWeatherSpec(parsed.value) } : weatherNone;
  }
  const preset = weatherPresets[name];
  return preset && Object.hasOwn(weatherPresets, name) ? { name, strength, spec: preset } : weatherNone;
}

const fxTag = /^MORVENDEL_FX:([A-Za-z]*)(?::([^:{]*))?(?::([^:{]*))?:?(\{.*\})?$/s;

export function parseFxLine(line: string, now: number): WeatherEffect | undefined {
  const m = fxTag.exec(line.trimEnd());
  if (!m) return undefined;
  const kind = (m[1] as string).toLowerCase() as FxKind;
  if (!fxKinds.includes(kind)) return undefined;
  const a = m[2]?.trim() ?? '';
  const b = m[3]?.trim() ?? '';
  const effect = (colour: string, value: number, spec: WeatherSpec | null = null): WeatherEffect => ({
    kind,
    colour,
    amount: value,
    spec,
    at: now,
  });
  switch (kind) {
    case 'lightning':
      return effect(isColour(a) ? a : '#f2f6ff', 1);
    case 'flash':
      return effect(isColour(a) ? a : '#eef4ff', 1);
    case 'shake':
      return effect('', amount(a, [0.2, 2], 1));
    case 'fireworks':
      return effect(isColour(a) ? a : '', 1);
    case 'tint':
      return isColour(a) ? effect(a, amount(b, [0.5, 30], 3)) : undefined;
    case 'burst': {
      const parsed = parseJson(m[4]);
      return parsed ? effect('', amount(a, [1, 60], 5), sanitizeWeatherSpec(parsed.value)) : undefined;
    }
  }
}

/** Same name, strength and spec: a new tag for it changes nothing. */
export function sameWeather(a: Weather, b: Weather): boolean {
  return a.name === b.name && a.strength === b.strength && JSON.stringify(a.spec) === JSON.stringify(b.spec);
}
