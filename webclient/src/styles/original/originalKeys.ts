// The Original style's keys: answers, the compass and the footer's links.

export type FooterLink = 'ravens' | 'deeds' | 'map' | 'version' | 'settings';

export type OriginalKeyAction =
  | { readonly kind: 'answer'; readonly index: number }
  | { readonly kind: 'link'; readonly link: FooterLink }
  | { readonly kind: 'chat' }
  | { readonly kind: 'none' };

const compassKeys: Readonly<Record<string, number>> = {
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

const linkKeys: Readonly<Record<string, FooterLink>> = { r: 'ravens', d: 'deeds', m: 'map', v: 'version', s: 'settings' };

const none: OriginalKeyAction = { kind: 'none' };

/** What a key does, given the answer labels and whether the compass is on. */
export function originalKeyAction(key: string, labels: readonly string[], compass: boolean): OriginalKeyAction {
  const labelled = (index: number): boolean => (labels[index] ?? '').trim() !== '';
  if (/^[1-8]$/.test(key)) {
    const index = Number(key) - 1;
    return labelled(index) ? { kind: 'answer', index } : none;
  }
  if (key === ' ') {
    const first = labels.findIndex((_, index) => index < 8 && labelled(index));
    return first >= 0 ? { kind: 'answer', index: first } : none;
  }
  if (compass && Object.hasOwn(compassKeys, key)) return { kind: 'answer', index: compassKeys[key]! };
  const link = key.length === 1 ? linkKeys[key.toLowerCase()] : undefined;
  if (link) return { kind: 'link', link };
  if (key === 'Enter') return { kind: 'chat' };
  return none;
}
