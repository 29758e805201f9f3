// The realm's card tags: a card begins, ends, or comes whole on one line.
import { readDecimalNumber } from '../../link/wireNumbers';
import { readUpTo } from '../../shared/readUpTo';
import type { Chip } from './storyCard';

export type CardTag =
  | { readonly type: 'begin'; readonly kind: string; readonly emblem: string; readonly title: string }
  | {
      readonly type: 'end';
      readonly chips: readonly Chip[];
      readonly level?: number;
      readonly percent?: number;
      readonly share: boolean;
    }
  | {
      readonly type: 'one';
      readonly kind: string;
      readonly emblem: string;
      readonly title: string;
      readonly sub: string;
      readonly chips: readonly Chip[];
      readonly extra: string;
      readonly share: boolean;
    };

const shareMark = 'share';

/**
 * The most chips a card shows. A card's result names a handful of gains and losses (gold,
 * experience, a level, a find); each chip is a pill of its own, and a card of thousands would
 * be thousands of them.
 */
export const chipLimit = 24;

/**
 * Chips from a "~"-separated field: the first letter gives the tone, items under two letters are
 * dropped, and the chips past the limit.
 */
export function parseChips(text: string): Chip[] {
  return readUpTo(text.split('~'), chipLimit, (item): Chip | undefined =>
    item.length < 2 ? undefined : { tone: item[0] === 'g' ? 'good' : item[0] === 'b' ? 'bad' : 'info', text: item.slice(1) },
  );
}

/** A "level~percent" field: each non-empty part is a number. */
function levelAndPercent(field: string | undefined): { level?: number; percent?: number } {
  if (field === undefined) return {};
  const [level = '', percent = ''] = field.split('~');
  const levelValue = readDecimalNumber(level);
  const percentValue = readDecimalNumber(percent);
  return {
    ...(levelValue !== undefined ? { level: levelValue } : {}),
    ...(percentValue !== undefined ? { percent: percentValue } : {}),
  };
}

/** The card tag of a line, or nothing when the line is none. */
export function parseCardTag(raw: string): CardTag | undefined {
  // Every story line is asked: only the card tags are read further.
  if (!raw.startsWith('MORVENDEL_CARD')) return undefined;
  const fields = raw.trimEnd().split('|');
  const [name] = fields;
  if (name === 'MORVENDEL_CARD') {
    if (fields.length < 4) return undefined;
    return { type: 'begin', kind: fields[1] as string, emblem: fields[2] as string, title: fields.slice(3).join('|') };
  }
  if (name === 'MORVENDEL_CARD_END') {
    if (fields.length < 2) return undefined;
    const share = fields.length >= 4 && fields[3] === shareMark;
    return { type: 'end', chips: parseChips(fields[1] as string), ...levelAndPercent(fields[2]), share };
  }
  if (name === 'MORVENDEL_CARD_ONE') {
    if (fields.length < 7) return undefined;
    // With seven fields a last "share" is the extra itself; from eight on it is the mark.
    const share = fields.length >= 8 && fields[fields.length - 1] === shareMark;
    const kept = share ? fields.slice(0, -1) : fields;
    return {
      type: 'one',
      kind: kept[1] as string,
      emblem: kept[2] as string,
      title: kept[3] as string,
      sub: kept[4] as string,
      chips: parseChips(kept[5] as string),
      extra: kept.slice(6).join('|'),
      share,
    };
  }
  return undefined;
}
