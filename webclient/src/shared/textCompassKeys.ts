// The compass on the keyboard in the text-screen styles: the arrows, and the letters of old
// terminal games (hjkl, yubn, "." to stay), each naming an answer of the compass.
export const textCompassKeys: Readonly<Record<string, number>> = {
  ArrowUp: 9,
  k: 9,
  ArrowDown: 15,
  j: 15,
  ArrowLeft: 11,
  h: 11,
  ArrowRight: 13,
  l: 13,
  y: 8,
  u: 10,
  b: 14,
  n: 16,
  '.': 12,
};

/** The compass answer of a key, when the compass is on and the key names one. */
export function textCompassAnswer(key: string, compass: boolean): number | undefined {
  return compass && Object.hasOwn(textCompassKeys, key) ? textCompassKeys[key] : undefined;
}
