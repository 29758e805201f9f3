// The gambler's table as the realm describes it: a state line after every change, an end
// line, and the story lines of the game itself (hands, draws, gold) that are only table talk.
import { readDecimalNumber, readWholeNumber } from '../../link/wireNumbers';
import { readUpTo } from '../../shared/readUpTo';
import { forgeTag, parseForgeLine, type ForgePiece } from '../forge/forgeLine';

export type Suit = 's' | 'h' | 'd' | 'c';

/** A playing card: rank 1 to 13, or rank 0 and suit "?" for a card face down. */
export interface PlayingCard {
  readonly rank: number;
  readonly suit: Suit | '?';
}

export type TablePhase = 'wager' | 'play' | 'done';

/** The table as one state line gives it. */
export interface TableDeal {
  readonly you: readonly PlayingCard[];
  readonly him: readonly PlayingCard[];
  readonly yourTotal: number;
  /** Absent while his hand is hidden. */
  readonly hisTotal?: number;
  readonly wager: number;
  readonly purse: number;
  readonly back: number;
  readonly phase: TablePhase;
  readonly result: string;
  /** Played for the fun of it, without stakes. */
  readonly staff: boolean;
}

/** The table as shown: the last deal and the gambler's last words. */
export interface TableState extends TableDeal {
  readonly talk: string;
}

export type TableLine =
  | { readonly type: 'bj'; readonly state: TableDeal }
  | { readonly type: 'bj-end' }
  | { readonly type: 'forge'; readonly pieces: readonly ForgePiece[] };

const stateTag = 'MORVENDEL_BJ';
const endTag = 'MORVENDEL_BJ_END';

/** A decimal number, or 0 for an empty field or one that is not a number. */
export function numberOr0(text: string): number {
  return readDecimalNumber(text) ?? 0;
}

const playingCardText = /^(\d{1,2})([shdc])$/;

/** One card of a hand: rank and suit letter, or "?" face down; anything else is no card. */
export function parsePlayingCard(text: string): PlayingCard | undefined {
  if (text === '?') return { rank: 0, suit: '?' };
  const match = playingCardText.exec(text);
  if (!match) return undefined;
  const rank = Number(match[1]);
  if (rank < 1 || rank > 13) return undefined;
  return { rank, suit: match[2] as Suit };
}

/**
 * The most cards a hand shows. No hand of blackjack holds more: every card counts at least one,
 * and nobody draws once past twenty-one, so twenty-one aces reach it and a twenty-second card
 * busts. Each card is a drawing of its own, so a line of thousands would be thousands of them.
 */
export const handCardLimit = 22;

/** A hand: its cards separated by "."; what is no card is dropped, and cards past the limit. */
export function parseHand(text: string): PlayingCard[] {
  return readUpTo(text.split('.'), handCardLimit, parsePlayingCard);
}

const phases: ReadonlySet<string> = new Set<TablePhase>(['wager', 'play', 'done']);

/** A table state line, the end line or a forge line; anything else is no table line. */
export function parseTableLine(raw: string): TableLine | undefined {
  // Every story line is asked: only the lines of the table and the forge are read further.
  if (!raw.startsWith(stateTag) && !raw.startsWith(forgeTag)) return undefined;
  const line = raw.trimEnd();
  if (line === endTag) return { type: 'bj-end' };
  const forge = parseForgeLine(line);
  if (forge) return { type: 'forge', pieces: forge };
  const fields = line.split('|');
  if (fields[0] !== stateTag || fields.length < 10) return undefined;
  const [, you, him, yourTotal, hisTotal, wager, purse, phase, result, back, staff] = fields as [
    string,
    string,
    string,
    string,
    string,
    string,
    string,
    string,
    string,
    string,
    string | undefined,
  ];
  const his = readDecimalNumber(hisTotal);
  const state: TableDeal = {
    you: parseHand(you),
    him: parseHand(him),
    yourTotal: numberOr0(yourTotal),
    // A total that is no number is as good as hidden.
    ...(his !== undefined ? { hisTotal: his } : {}),
    wager: numberOr0(wager),
    purse: numberOr0(purse),
    phase: phases.has(phase) ? (phase as TablePhase) : 'play',
    result,
    back: numberOr0(back),
    staff: staff === '1',
  };
  return { type: 'bj', state };
}

const tableTalk = [
  /^(Your hand|The gambler's hand): /,
  /^You draw: /,
  /^You put [\d,]+ gold on the crate\.$/,
  /^He counts [\d,]+ gold back to you\.$/,
  /^He sweeps your [\d,]+ gold into his hat\.$/,
  /^\(No gold changes hands\.\)$/,
];

/** A story line that the table itself shows (hands, draws, gold changing hands), or a blank. */
export function isTableTalk(line: string): boolean {
  const text = line.trim();
  return text === '' || tableTalk.some((pattern) => pattern.test(text));
}

export type ResultTone = 'good' | 'bad' | 'neither';

const resultTexts: Readonly<Record<string, { readonly text: string; readonly tone: ResultTone }>> = {
  blackjack: { text: 'Blackjack!', tone: 'good' },
  win: { text: 'You win the hand', tone: 'good' },
  'dealer-bust': { text: 'The gambler busts: you win', tone: 'good' },
  push: { text: 'A push: stake returned', tone: 'neither' },
  bust: { text: 'Bust: over twenty-one', tone: 'bad' },
  'dealer-blackjack': { text: 'The gambler has blackjack', tone: 'bad' },
  lose: { text: "The gambler's hand wins", tone: 'bad' },
};

/** The text and tone of a hand's result word; nothing for an unknown word. */
export function blackjackResultText(result: string): { readonly text: string; readonly tone: ResultTone } | undefined {
  return Object.hasOwn(resultTexts, result) ? resultTexts[result] : undefined;
}

const wagerRange = /\(([\d,]+) to ([\d,]+) gold/;

/** The smallest and largest wager that a prompt's text names, or nothing. */
export function parseWagerRange(text: string): { readonly min: number; readonly max: number } | undefined {
  const match = wagerRange.exec(text);
  if (!match) return undefined;
  const min = readWholeNumber((match[1] as string).replace(/,/g, ''));
  const max = readWholeNumber((match[2] as string).replace(/,/g, ''));
  return min === undefined || max === undefined ? undefined : { min, max };
}
