// A story card's place in the story list: one text, U+0001 "CARD" and the card's JSON.
import { UiStyle } from '../../config';
import { settingOn } from '../../session/settings';
import type { Settings } from '../../session/settings';
import { cardMarker } from '../story/messagesSlice';
import type { Chip, ChipTone, StoryCard } from './storyCard';


const tones: ReadonlySet<string> = new Set<ChipTone>(['good', 'bad', 'info']);

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function isChip(value: unknown): value is Chip {
  return isRecord(value) && typeof value.tone === 'string' && tones.has(value.tone) && typeof value.text === 'string';
}

const optionalNumber = (value: unknown): boolean => value === undefined || typeof value === 'number';
const optionalBoolean = (value: unknown): boolean => value === undefined || typeof value === 'boolean';

/** Whether a parsed JSON value has the shape of a story card, so that drawing it cannot fail. */
function isStoryCard(value: unknown): value is StoryCard {
  return (
    isRecord(value) &&
    typeof value.id === 'number' &&
    typeof value.kind === 'string' &&
    typeof value.emblem === 'string' &&
    typeof value.title === 'string' &&
    typeof value.sub === 'string' &&
    Array.isArray(value.lines) &&
    value.lines.every((line) => typeof line === 'string') &&
    Array.isArray(value.chips) &&
    value.chips.every(isChip) &&
    typeof value.extra === 'string' &&
    optionalNumber(value.level) &&
    optionalNumber(value.percent) &&
    optionalBoolean(value.share) &&
    optionalBoolean(value.shared)
  );
}

/**
 * The JSON texts of a card's lines, by the card's list of lines. A card grows a line at a time
 * and its entry is put again with every line; each line is encoded once, and the entry is put
 * together from the texts, so that a line costs what it holds rather than what the card holds.
 */
const encodedLines = new WeakMap<readonly string[], readonly string[]>();

function linesJson(lines: readonly string[]): readonly string[] {
  let encoded = encodedLines.get(lines);
  if (encoded === undefined) {
    encoded = lines.map((line) => JSON.stringify(line));
    encodedLines.set(lines, encoded);
  }
  return encoded;
}

/**
 * A card's lines with one more at the end. The first line stays (it may name the card and choose
 * its emblem) and so does the new one; of the others the oldest go while there are more than
 * `limit` lines, or more than `textLimit` characters of them.
 */
export function withCardLine(lines: readonly string[], line: string, limit: number, textLimit: number): readonly string[] {
  const encoded = linesJson(lines);
  let from = lines.length;
  let text = (lines[0]?.length ?? 0) + line.length;
  // Whole lines from the newest back, while they fit.
  while (from > 1 && lines.length - from + 2 < limit && text + (lines[from - 1] as string).length <= textLimit) {
    from -= 1;
    text += (lines[from] as string).length;
  }
  const kept = [...lines.slice(0, 1), ...lines.slice(from), line];
  encodedLines.set(kept, [...encoded.slice(0, 1), ...encoded.slice(from), JSON.stringify(line)]);
  return kept;
}

/**
 * The card a story entry holds, or nothing for a plain story line. An entry that begins like a
 * card but whose text is not a card (bad JSON, or JSON of another shape) is a plain line.
 */
export function decodeCardMessage(message: string): StoryCard | undefined {
  if (!message.startsWith(cardMarker)) return undefined;
  try {
    const parsed: unknown = JSON.parse(message.slice(cardMarker.length));
    return isStoryCard(parsed) ? parsed : undefined;
  } catch {
    return undefined;
  }
}

/**
 * The card's story entry: its members in their fixed order, `id` first, absent ones left out.
 * The lines are put in as already encoded.
 */
export function encodeCardMessage(card: StoryCard): string {
  const head = JSON.stringify({ id: card.id, kind: card.kind, emblem: card.emblem, title: card.title, sub: card.sub });
  const tail = JSON.stringify({
    chips: card.chips.map((chip) => ({ tone: chip.tone, text: chip.text })),
    extra: card.extra,
    level: card.level,
    percent: card.percent,
    share: card.share,
    shared: card.shared,
  });
  return `${cardMarker}${head.slice(0, -1)},"lines":[${linesJson(card.lines).join(',')}],${tail.slice(1)}`;
}

const firstSentence = /^(.*?[!.])\s+(?=[A-Za-z"'])/;

/**
 * A card's title and body as drawn: the body is its non-blank lines; a card without a title
 * takes the first sentence of its first line as one.
 */
export function splitCardText(card: StoryCard): { readonly title: string; readonly body: readonly string[] } {
  const body = card.lines.filter((line) => line.trim() !== '');
  if (card.title !== '') return { title: card.title, body };
  const [first, ...rest] = body;
  if (first === undefined) return { title: '', body: [] };
  const line = first.trim();
  const match = firstSentence.exec(line);
  if (!match) return { title: line, body: rest };
  return { title: match[1] as string, body: [line.slice(match[0].length), ...rest] };
}

/**
 * A line of the realm's text as a plain story entry. Card entries are made only by the card
 * feed, so a line that begins like one (U+0001) loses those characters instead of posing as a card.
 */
export const plainStoryLine = (line: string): string => line.replace(/^\u0001+/, '');

/** The story list as plain lines: each card unfolded into its texts. */
export function flattenStoryMessages(list: readonly string[]): string[] {
  const lines: string[] = [];
  for (const message of list) {
    const card = decodeCardMessage(message);
    if (!card) {
      lines.push(message);
      continue;
    }
    if (card.title !== '') lines.push(card.title);
    if (card.sub !== '') lines.push(card.sub);
    // One at a time: a card's lines spread as arguments could overflow the stack.
    for (const line of card.lines) lines.push(line);
    if (card.extra !== '' && card.kind !== 'death') lines.push(card.extra);
    if (card.chips.length > 0) lines.push(card.chips.map((chip) => chip.text).join(', '));
  }
  return lines;
}

/** Story cards, the blackjack table and the forge are on: the Modern style with cards not off. */
export function cardsEnabled(settings: Settings): boolean {
  const style = settings.uiStyle ?? UiStyle.Modern;
  return style === UiStyle.Modern && settingOn(settings, 'storyCards');
}
