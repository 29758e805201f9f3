// How a weather text looks on the sky chart: its icon, its words and its fill.

export interface SkyLook {
  readonly icon: string;
  readonly words: string;
  readonly fill: string;
}

interface SkyLookRule extends SkyLook {
  readonly matches: (weather: string) => boolean;
}

const anywhere =
  (pattern: string) =>
  (weather: string): boolean =>
    weather.includes(pattern);
const atStart =
  (pattern: string) =>
  (weather: string): boolean =>
    weather.startsWith(pattern);
const rule = (matches: (weather: string) => boolean, icon: string, words: string, fill: string): SkyLookRule => ({
  matches,
  icon,
  words,
  fill,
});

// Tested in order; the first match wins. Colours are matched exactly as the weather tag writes
// them (lower-case), the eclipse only as the custom spec's own tint member.
const skyLooks: readonly SkyLookRule[] = [
  rule(anywhere('#3a0808'), '🐉', 'the Shadow’s dark sky', '#3a1414'),
  rule(anywhere('#070d18'), '⛈️', 'a great storm', '#1c2738'),
  rule(anywhere('#04121c'), '🌌', 'the northern lights', '#123a36'),
  rule(anywhere('"tint":"#000000"'), '🌑', 'an eclipse', '#111111'),
  rule(anywhere('#05051a'), '🎆', 'fireworks', '#1d1a33'),
  rule(anywhere('#cfe0f0'), '🌨️', 'a blizzard', '#3b4a5c'),
  rule(anywhere('#0a1020'), '🌨️', 'a dark snow', '#26303f'),
  rule(anywhere('#06140a'), '🌲', 'a green gloom', '#18301c'),
  rule(anywhere('#7a5420'), '🌪️', 'blowing dust', '#5a4527'),
  rule(anywhere('#ffb347'), '☀️', 'heat haze', '#5e4a24'),
  rule(anywhere('#9fc4d6'), '🌫️', 'sea mist', '#33464f'),
  rule(anywhere('#000008'), '✨', 'cold stars', '#0c0c1c'),
  rule(anywhere('#06102a'), '🌙', 'a clear night', '#151c33'),
  rule(atStart('snow:1'), '🌨️', 'a whiteout', '#46546a'),
  rule((weather) => weather.startsWith('snow') || weather.includes('#eef6ff'), '❄️', 'snow', '#3d4a5a'),
  rule(atStart('rain'), '🌧️', 'rain', '#2b3a4a'),
  rule(atStart('storm'), '⛈️', 'a storm', '#242f40'),
  rule(atStart('leaves'), '🍂', 'falling leaves', '#4a3622'),
  rule(atStart('petals'), '🌸', 'drifting petals', '#4a3340'),
  rule(atStart('fireflies'), '✨', 'fireflies', '#2c3a22'),
  rule(atStart('mist'), '🌫️', 'mist', '#3a4246'),
  rule(atStart('embers'), '🔥', 'embers from Orodruin', '#4a2414'),
  rule(atStart('ash'), '🌋', 'falling ash', '#3a3230'),
  rule(atStart('bubbles'), '🫧', 'the deep sea', '#1c3640'),
];

const clearSkies: SkyLook = { icon: '☀️', words: 'clear skies', fill: '#3a3322' };

export function weatherLook(weather: string): SkyLook {
  const text = weather === '' ? 'none' : weather;
  const found = skyLooks.find((look) => look.matches(text));
  return found ? { icon: found.icon, words: found.words, fill: found.fill } : clearSkies;
}
