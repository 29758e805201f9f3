// Colour arithmetic that keeps story-card accents readable on light and high-contrast palettes.
import type { Palette } from './palettes';

/** The three channels 0-255 of a hexadecimal colour ("#abc" doubles each digit). */
function channels(colour: string): [number, number, number] {
  let hex = colour.replace(/^#/, '');
  if (hex.length === 3) hex = hex.replace(/./g, (digit) => digit + digit);
  const read = (at: number): number => {
    const value = parseInt(hex.slice(at, at + 2), 16);
    return Number.isFinite(value) ? value : 0;
  };
  return [read(0), read(2), read(4)];
}

function linear(channel: number): number {
  const c = channel / 255;
  return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

export function relativeLuminance(colour: string): number {
  const [r, g, b] = channels(colour);
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

/** The contrast ratio of two colours, 1 to 21. */
export function contrastRatio(a: string, b: string): number {
  const la = relativeLuminance(a);
  const lb = relativeLuminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

/** a moved the share t of the way to b, per channel, as "#rrggbb". */
export function mixColour(a: string, b: string, t: number): string {
  const from = channels(a);
  const to = channels(b);
  return (
    '#' +
    from
      .map((channel, at) => {
        const mixed = Math.min(255, Math.max(0, Math.round(channel + ((to[at] ?? 0) - channel) * t)));
        return mixed.toString(16).padStart(2, '0');
      })
      .join('')
  );
}

/**
 * The colour moved toward black (on a bright background) or white, 8 % of the remaining
 * distance a step, at most 30 steps, until it reaches the ratio against the background.
 */
export function raiseContrast(colour: string, background: string, ratio = 4.5): string {
  const target = relativeLuminance(background) > 0.4 ? '#000000' : '#ffffff';
  let current = colour;
  for (let step = 0; step < 30 && contrastRatio(current, background) < ratio; step += 1) {
    current = mixColour(current, target, 0.08);
  }
  return current;
}

export interface CardAccent {
  readonly accent: string;
  readonly glow: string;
}

/** A card's accent and glow fitted to the palette. */
export function cardAccent(base: CardAccent, palette: Palette): CardAccent {
  if (palette.flat) return { accent: raiseContrast(base.accent, '#000000', 7), glow: '#000000' };
  if (!palette.light) return base;
  const glow = mixColour(base.accent, palette.panel, 0.84);
  return { accent: raiseContrast(base.accent, glow), glow };
}
