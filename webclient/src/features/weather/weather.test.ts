import { describe, expect, it } from 'vitest';
import { PLAY_FX, SET_WEATHER, initialSeasonState, seasonReducer } from './seasonSlice';
import type { ClientAction } from '../../store/plainAction';
import type { Weather, WeatherEffect } from './weather';
import { parseFxLine, parseWeatherLine, sanitizeWeatherSpec, weatherDefaults, weatherNone, weatherPresets } from './weather';

describe('sanitizeWeatherSpec', () => {
  it('takes valid fields, clamps numbers and falls back on the base for the rest', () => {
    const spec = sanitizeWeatherSpec({
      shape: 'star',
      density: 9999,
      colours: ['red', '#abc', '#ABCDEF', '#abcd'],
      dir: 'up',
      speed: [900, 100],
      size: [0, 'big'],
      alpha: [0.2],
      wind: -1000,
      twinkle: 'yes',
      tint: 'blue',
      tintAlpha: 0.9,
    });
    expect(spec).toEqual({
      ...weatherDefaults,
      colours: ['#abc', '#ABCDEF'],
      dir: 'up',
      density: 600,
      speed: [100, 900],
      size: [0.5, 3],
      wind: -400,
      tint: '',
      tintAlpha: 0.5,
    });
  });

  it.each([
    [{}, 0],
    [{ lightning: 0 }, 0],
    [{ lightning: -5 }, 0],
    [{ lightning: 1 }, 3],
    [{ lightning: 500 }, 120],
    [{ lightning: '9' }, 0],
  ])('lightning of %j gives %i (0: none)', (input, expected) => {
    expect(sanitizeWeatherSpec(input).lightning).toBe(expected);
  });

  it('keeps at most eight colours and treats a non-object as empty', () => {
    expect(sanitizeWeatherSpec({ colours: Array(12).fill('#fff') }).colours).toHaveLength(8);
    expect(sanitizeWeatherSpec(42)).toEqual(weatherDefaults);
    expect(sanitizeWeatherSpec({ lightning: 30 }, weatherPresets.storm).tint).toBe('#0b1220');
  });
});

describe('weather lines', () => {
  it.each([
    ['MORVENDEL_WEATHER:snow', 'snow', 0.6],
    ['MORVENDEL_SEASON:RAIN:0.05', 'rain', 0.1],
    ['MORVENDEL_WEATHER:rain:7', 'rain', 1],
    ['MORVENDEL_WEATHER:storm:1.2.3  ', 'storm', 0.6],
    ['MORVENDEL_WEATHER:clear', 'none', 0.6],
    ['MORVENDEL_WEATHER:', 'none', 0.6],
    ['MORVENDEL_WEATHER:constructor', 'none', 0.6],
    ['MORVENDEL_WEATHER:custom:0.5', 'none', 0.6],
    ['MORVENDEL_WEATHER:custom:0.5:{bad json}', 'none', 0.6],
  ])('%j is %s at %d', (line, name, strength) => {
    const weather = parseWeatherLine(line);
    expect(weather?.name).toBe(name);
    expect(weather?.strength).toBe(strength);
    if (name === 'none') expect(weather).toBe(weatherNone);
    else expect(weather?.spec).toEqual(weatherPresets[name]);
  });

  it('reads a custom weather through the clamping', () => {
    const weather = parseWeatherLine('MORVENDEL_WEATHER:custom:0.5:{"shape":"star","density":9999,"colours":["red","#abc"]}');
    expect(weather).toEqual({ name: 'custom', strength: 0.5, spec: { ...weatherDefaults, density: 600, colours: ['#abc'] } });
  });

  it.each(['MORVENDEL_WEATHER:snow:x', 'MORVENDEL_WEATHER:snow x', 'MORVENDEL_RAIN:snow', 'weather: snow'])(
    '%j is no weather line',
    (line) => expect(parseWeatherLine(line)).toBeUndefined(),
  );
});

describe('effect lines', () => {
  const at = 1_700_000_000_000;
  it.each([
    ['MORVENDEL_FX:lightning', { kind: 'lightning', colour: '#f2f6ff', amount: 1 }],
    ['MORVENDEL_FX:LIGHTNING:#f00', { kind: 'lightning', colour: '#f00', amount: 1 }],
    ['MORVENDEL_FX:flash:nope', { kind: 'flash', colour: '#eef4ff', amount: 1 }],
    ['MORVENDEL_FX:tint:#300:12', { kind: 'tint', colour: '#300', amount: 12 }],
    ['MORVENDEL_FX:tint:#300', { kind: 'tint', colour: '#300', amount: 3 }],
    ['MORVENDEL_FX:tint:#300:99', { kind: 'tint', colour: '#300', amount: 30 }],
    ['MORVENDEL_FX:shake', { kind: 'shake', colour: '', amount: 1 }],
    ['MORVENDEL_FX:shake:9', { kind: 'shake', colour: '', amount: 2 }],
    ['MORVENDEL_FX:shake:wobbly ', { kind: 'shake', colour: '', amount: 1 }],
    ['MORVENDEL_FX:fireworks', { kind: 'fireworks', colour: '', amount: 1 }],
    ['MORVENDEL_FX:fireworks:#8fd3ff', { kind: 'fireworks', colour: '#8fd3ff', amount: 1 }],
  ])('%j', (line, expected) => {
    expect(parseFxLine(line, at)).toEqual({ spec: null, at, ...expected });
  });

  it('bursts the JSON spec for the first field in seconds', () => {
    const fx = parseFxLine('MORVENDEL_FX:burst:20:{"shape":"ring"}', at);
    expect(fx).toMatchObject({ kind: 'burst', amount: 20, spec: { ...weatherDefaults, shape: 'ring' } });
    expect(parseFxLine('MORVENDEL_FX:burst{"density":5}', at)?.amount).toBe(5);
  });

  it.each(['MORVENDEL_FX:tint:red', 'MORVENDEL_FX:burst', 'MORVENDEL_FX:burst:10:{oops}', 'MORVENDEL_FX:nova', 'MORVENDEL_FX:'])(
    '%j gives no effect',
    (line) => expect(parseFxLine(line, at)).toBeUndefined(),
  );
});

describe('the season slice', () => {
  const setWeather = (weather: Weather | undefined): ClientAction => ({ type: SET_WEATHER, weather }) as ClientAction;
  const playFx = (fx: WeatherEffect): ClientAction => ({ type: PLAY_FX, fx }) as ClientAction;

  it('keeps its state for an equal weather and replaces it for a different one', () => {
    const snow = parseWeatherLine('MORVENDEL_WEATHER:snow');
    const withSnow = seasonReducer(initialSeasonState, setWeather(snow));
    expect(withSnow.weather).toBe(snow);
    expect(seasonReducer(withSnow, setWeather(parseWeatherLine('MORVENDEL_WEATHER:snow')))).toBe(withSnow);
    expect(seasonReducer(withSnow, setWeather(undefined))).toBe(withSnow);
    const stronger = seasonReducer(withSnow, setWeather(parseWeatherLine('MORVENDEL_WEATHER:snow:0.9')));
    expect(stronger.weather.strength).toBe(0.9);
  });

  it('plays every effect dispatched, even an equal one', () => {
    const fx = parseFxLine('MORVENDEL_FX:shake', 1)!;
    const once = seasonReducer(initialSeasonState, playFx(fx));
    const again = seasonReducer(once, playFx({ ...fx }));
    expect(again).not.toBe(once);
    expect(again.fx).toEqual(fx);
  });
});
