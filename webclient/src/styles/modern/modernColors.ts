// The Modern style's fixed colours and number forms.
import { t, v } from '../../shared/appearance/palettes';

export const modernColors = Object.freeze({
  panel: v('panel'),
  parchment: v('parch'),
  faded: v('faded'),
  gold: v('gold'),
  goldDim: v('goldDim'),
  energy: '#cc3d38',
  strength: '#db852e',
  speed: '#2eb3a3',
  mana: '#8561db',
  shield: '#598ce6',
  serif: "'Iowan Old Style', 'Palatino Linotype', Palatino, Georgia, serif",
});

export const monoStack = 'ui-monospace, Menlo, monospace';

export { t, v };

export function numberOrZero(value: unknown): number {
  const number = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  return Number.isFinite(number) ? number : 0;
}

// One formatter for every figure: `toLocaleString` builds a new one on each call.
const localGrouping = new Intl.NumberFormat();

export function localNumber(value: unknown): string {
  return localGrouping.format(numberOrZero(value));
}

/** 1234 → 1.2K, 12345 → 12K, 2500000 → 2.5M. */
export function compactNumber(n: number): string {
  const size = Math.abs(n);
  if (size >= 1e9) return `${(n / 1e9).toFixed(1)}B`;
  if (size >= 1e6) return `${(n / 1e6).toFixed(1)}M`;
  if (size >= 1e4) return `${Math.round(n / 1e3)}K`;
  if (size >= 1e3) return `${(n / 1e3).toFixed(1)}K`;
  return String(Math.round(n));
}

/** "-" for nothing, a number with that many decimals, or the text as it came. */
export function fixedOrDash(value: unknown, digits: number): string {
  if (value === undefined || value === null || String(value).trim() === '') return '-';
  const number = Number(value);
  return Number.isFinite(number) ? number.toFixed(digits) : String(value);
}
