// The realm's weather and its one-off effects, as the season slice holds them.

/** How a weather is drawn: shape, colours, motion and the rest, completed from defaults. */
export type WeatherSpec = Readonly<Record<string, unknown>>;

export interface Weather {
  /** A preset name, `custom` or `none`. */
  readonly name: string;
  /** 0.1 to 1. */
  readonly strength: number;
  readonly spec: WeatherSpec | null;
}

export type FxKind = 'lightning' | 'flash' | 'shake' | 'fireworks' | 'tint' | 'burst';

export interface WeatherEffect {
  readonly kind: FxKind;
  readonly colour: string;
  readonly amount: number;
  /** The weather spec of a burst, else null. */
  readonly spec: WeatherSpec | null;
  /** When it arrived, in milliseconds since the epoch. */
  readonly at: number;
}

export const weatherNone: Weather = Object.freeze({ name: 'none', strength: 0.6, spec: null });
