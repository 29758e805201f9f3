// Deeds as lines of text, for the text-mode ledger: stars, bars, totals, one line per deed and
// the commands typed there.
import { readPanelCommand, type CommonCommand } from '../textmode/panelCommands';
import { deedPercent, deedProgressText, isDeedComplete } from './deedLogic';
import type { DeedCard } from './deedsSlice';

/** "*" per earned tier, then "-" per tier still to earn. */
export function deedStars(card: DeedCard): string {
  return '*'.repeat(Math.max(0, card.tier)) + '-'.repeat(Math.max(0, card.maxTier - card.tier));
}

/** A bar of `width` cells, filled to the percent rounded to the nearest cell, halves upwards. */
export function deedBar(card: DeedCard, width = 10): string {
  // Whole-number arithmetic first, so that 45 % of 10 is 4.5 exactly and rounds up.
  const filled = Math.min(width, Math.max(0, Math.floor((deedPercent(card) * width) / 100 + 0.5)));
  return `[${'#'.repeat(filled)}${'.'.repeat(width - filled)}]`;
}

export interface DeedTotals {
  readonly earned: number;
  readonly count: number;
  readonly tiers: number;
  readonly maxTiers: number;
  readonly complete: number;
}

export function deedTotals(cards: readonly DeedCard[]): DeedTotals {
  return {
    earned: cards.filter((card) => card.tier > 0).length,
    count: cards.length,
    tiers: cards.reduce((sum, card) => sum + card.tier, 0),
    maxTiers: cards.reduce((sum, card) => sum + card.maxTier, 0),
    complete: cards.filter(isDeedComplete).length,
  };
}

export function deedLine(number: number, card: DeedCard, wearing: string, nameWidth = 26): string {
  const name = card.name.length > nameWidth ? `${card.name.slice(0, nameWidth - 3)}...` : card.name;
  return (
    `${String(number).padStart(2)}. ${name.padEnd(nameWidth)} ${deedStars(card).padEnd(5)} ${deedBar(card)} ` +
    deedProgressText(card) +
    (wearing !== '' && card.name === wearing ? '  (wearing)' : '')
  );
}

export type DeedCommand =
  | { readonly kind: 'refresh' | 'unwear' }
  | { readonly kind: 'wear'; readonly number: number }
  | CommonCommand;

/** What a line typed in the ledger asks for; each rule must match the whole line. */
export function parseDeedCommand(input: string): DeedCommand {
  return readPanelCommand(input, (text): DeedCommand | undefined => {
    if (/^(?:r|refresh|reload)$/.test(text)) return { kind: 'refresh' };
    if (/^(?:(?:t|title|wear)\s+(?:none|off|0|-)|none|off|untitle)$/.test(text)) return { kind: 'unwear' };
    const wear = /^(?:(?:t|title|wear)\s+)?(\d+)$/.exec(text);
    return wear ? { kind: 'wear', number: Number(wear[1]) } : undefined;
  });
}

export const deedHelpLines: readonly string[] = [
  't N (or N)  wear deed N as your title    t none  take the title off',
  'r           read the ledger again        q / Esc close',
];
