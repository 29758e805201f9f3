// Which emblem a card shows, and which cards take the big layout.
import { readWholeNumber } from '../../link/wireNumbers';
import { emblemColours } from './art/emblemColours';
import type { StoryCard } from './storyCard';

/** A test of a card's text: a pattern, or a check of its own. */
export interface TextTest {
  test(text: string): boolean;
}

const equippedFind = 'found and equipped ';
// The line ends that a pattern's "." does not cross.
const lineBreaks = /[\n\r\u2028\u2029]/;

/**
 * "found and equipped", then later on the same line the ending, in any case. Read by position:
 * a pattern with ".*" between them would scan the rest of the text again from every start.
 */
function equippedWith(ending: string): TextTest {
  return {
    test: (text) =>
      text.split(lineBreaks).some((line) => {
        const lower = line.toLowerCase();
        const at = lower.indexOf(equippedFind);
        return at >= 0 && lower.indexOf(ending, at + equippedFind.length) >= 0;
      }),
  };
}

/** Tests tried in order against a card's title and first line; the first that holds names the emblem. */
export const emblemRules: readonly (readonly [TextTest, string])[] = [
  [/one ring/i, 'onering'],
  [/hoard of/i, 'hoard'],
  [/unicorn/i, 'unicorn'],
  [/golden crown|\bcrowns?\b/i, 'crown'],
  [/found a staff/i, 'steward'],
  [/virgin/i, 'virgin'],
  [/blessing/i, 'blessing'],
  [equippedWith('strength)'), 'sword'],
  [equippedWith('shield)'), 'shield'],
  [equippedWith('speed)'), 'boots'],
  [/sword/i, 'sword'],
  [/\bshield\b|buckler/i, 'shield'],
  [/quicksilver/i, 'quicksilver'],
  [/grailing tokens?|\btokens?\b/i, 'token'],
  [/silmaril/i, 'silmaril'],
  [/gandalf/i, 'gandalf'],
  [/hercules/i, 'club'],
  [/treebeard/i, 'tree'],
  [/merlyn/i, 'wizard'],
  [/elrond/i, 'leaf'],
  [/aes sedai/i, 'serpent'],
  [/hermit/i, 'lantern'],
  [/valar/i, 'star'],
  [/palantir/i, 'orb'],
  [/ring of power|a ring\b/i, 'ring'],
  [/tablet/i, 'tablet'],
  [/athelas/i, 'herb'],
  [/smurf/i, 'berries'],
  [/power booster/i, 'bolt'],
  [/scroll/i, 'scroll'],
  [/holy water/i, 'vial'],
  [/amulet/i, 'amulet'],
  [/charm/i, 'charm'],
  [/lava|volcano/i, 'lava'],
  [/cursed|coal|laxative/i, 'curse'],
  [/grinch/i, 'grinch'],
  [/police/i, 'badge'],
  [/gems?\b/i, 'gem'],
  [/gold/i, 'coins'],
];

/** The emblem to draw for a card's emblem field, title and first gathered line. */
export function inferEmblem(emblem: string, title: string, firstLine: string): string {
  const text = `${title} ${firstLine}`;
  if (emblem === 'tax') {
    if (/grinch/i.test(text)) return 'grinch';
    return /police/i.test(text) ? 'badge' : 'tax';
  }
  if (emblem !== '' && emblem !== 'find') return emblem;
  return emblemRules.find(([pattern]) => pattern.test(text))?.[1] ?? 'chest';
}

/** The emblem a card shows. */
export const cardEmblem = (card: StoryCard): string => inferEmblem(card.emblem, card.title, card.lines[0] ?? '');

/**
 * The class that lets the stylesheet dress a card by its emblem ("card-doom"). The emblem is the
 * server's word: only an emblem the client knows becomes a class, so that no emblem can hand a
 * card the page's own classes ("big" would make "card-big").
 */
export function emblemClass(emblem: string): string | undefined {
  return Object.hasOwn(emblemColours, emblem) ? `card-${emblem}` : undefined;
}

export const bigCardEmblems: ReadonlySet<string> = new Set([
  'brandir',
  'onering',
  'silmaril',
  'gandalf',
  'boss',
  'grail',
  'elffriend',
  'door',
  'map',
  'doom',
  'hoard',
  'crown',
  'unicorn',
  'memorial',
]);

/** Levels whose reaching earns the big layout (9999 is the last, not 10000). */
export const bigCardLevels: ReadonlySet<number> = new Set([100, 500, 1000, 2500, 5000, 7500, 9999]);

const levelChip = /^Level ([\d,]+)!$/;

/** Whether a card takes the big layout: a great emblem or a great level, never a fight or flight. */
export function isBigCard(card: StoryCard): boolean {
  if (card.kind === 'fight' || card.kind === 'flight') return false;
  if (bigCardEmblems.has(cardEmblem(card))) return true;
  return card.chips.some((chip) => {
    const match = levelChip.exec(chip.text);
    const level = match === null ? undefined : readWholeNumber((match[1] as string).replace(/,/g, ''));
    return level !== undefined && bigCardLevels.has(level);
  });
}
