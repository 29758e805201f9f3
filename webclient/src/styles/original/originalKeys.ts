// The Original style's keys: answers, the compass and the footer's links.
import { textCompassAnswer } from '../../shared/textCompassKeys';

export type FooterLink = 'ravens' | 'deeds' | 'map' | 'version' | 'settings';

export type OriginalKeyAction =
  | { readonly kind: 'answer'; readonly index: number }
  | { readonly kind: 'link'; readonly link: FooterLink }
  | { readonly kind: 'chat' }
  | { readonly kind: 'none' };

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
  const move = textCompassAnswer(key, compass);
  if (move !== undefined) return { kind: 'answer', index: move };
  const link = key.length === 1 ? linkKeys[key.toLowerCase()] : undefined;
  if (link) return { kind: 'link', link };
  if (key === 'Enter') return { kind: 'chat' };
  return none;
}
