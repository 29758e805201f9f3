// The weather and effect lines as the line router reaches them. Until the weather is built
// no line is read as a weather, and every effect line is taken without an effect.
import type { Weather, WeatherEffect } from './weather';

export function parseWeatherLine(_line: string): Weather | undefined {
  return undefined;
}

export function parseFxLine(_line: string, _now: number): WeatherEffect | undefined {
  return undefined;
}
