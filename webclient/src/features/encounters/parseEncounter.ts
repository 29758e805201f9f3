// The encounter tag: the kind, a colon, and the kind's fields separated by colons.
import { readDecimalNumber } from '../../link/wireNumbers';
import type { ButtonLabels } from '../answers/buttonsSlice';
import type { Encounter } from './encounter';

const encounterLine = /^MORVENDEL_ENCOUNTER:([A-Za-z0-9_]+):(.*)$/s;

/** The whole text as a number, or not-a-number: "12abc" is no number, nor is one too large to hold. */
function wholeNumber(text: string | undefined): number {
  return readDecimalNumber(text ?? '') ?? Number.NaN;
}

/** A count of seconds, or the default when it is missing, not a number, zero or negative. */
function secondsOr(text: string | undefined, fallback: number): number {
  const value = wholeNumber(text);
  return value > 0 ? value : fallback;
}

/** A field read as a number; 0 when missing or not a number. */
const numberOrZero = (text: string | undefined): number => {
  const value = wholeNumber(text);
  return Number.isNaN(value) ? 0 : value;
};

/** The fields before the last one, and the last one with any colons it holds. */
function splitFields(text: string, leading: number): { fields: string[]; rest: string | undefined } {
  const parts = text.split(':');
  return {
    fields: parts.slice(0, leading),
    rest: parts.length > leading ? parts.slice(leading).join(':') : undefined,
  };
}

const nonEmpty = (items: readonly string[]): string[] => items.map((item) => item.trim()).filter((item) => item !== '');

export const entDefaultSeconds = 60;
export const lockDefaultSeconds = 90;

/** The encounter record of a tag line, or nothing for any other line. */
export function parseEncounter(line: string, now: number): Encounter | undefined {
  const m = encounterLine.exec(line.trimEnd());
  if (!m) return undefined;
  const kind = m[1] as string;
  const body = m[2] as string;
  switch (kind) {
    case 'ent': {
      const { fields, rest } = splitFields(body, 1);
      const words = nonEmpty((rest ?? '').split(/\s+/));
      if (words.length === 0) return undefined;
      return { kind, seconds: secondsOr(fields[0], entDefaultSeconds), words, at: now };
    }
    case 'lock': {
      const { fields, rest } = splitFields(body, 2);
      const dials = (fields[1] ?? '').split(';').map((dial) => nonEmpty(dial.split(',')));
      if (fields.length < 2 || dials.length !== 3 || dials.some((dial) => dial.length === 0)) return undefined;
      return {
        kind,
        seconds: secondsOr(fields[0], lockDefaultSeconds),
        dials,
        clues: nonEmpty((rest ?? '').split('|')),
        at: now,
      };
    }
    case 'fragment': {
      const { fields, rest } = splitFields(body, 4);
      const [dx, dy, x, y] = [0, 1, 2, 3].map((index) => numberOrZero(fields[index])) as [number, number, number, number];
      return { kind, dx, dy, x, y, hint: rest ?? '', at: now };
    }
    case 'palantir': {
      const { fields, rest } = splitFields(body, 1);
      const sight = wholeNumber(fields[0]);
      return { kind, sight: Number.isNaN(sight) || sight === 0 ? 1 : sight, text: rest ?? '', at: now };
    }
    case 'marsh':
      return { kind, at: now };
    default:
      return undefined;
  }
}

/** The ent and the lock are answered through a text prompt of their own. */
export function isTypedEncounter(encounter: Encounter | undefined): encounter is Extract<Encounter, { seconds: number }> {
  return encounter?.kind === 'ent' || encounter?.kind === 'lock';
}

/** A grace of 15 s after the encounter's own time, for a prompt that came late. */
const answerGraceMs = 15_000;

/** The last moment (ms since the epoch) a typed encounter answers its prompt through its own screen. */
export function encounterAnswerEnd(encounter: Extract<Encounter, { seconds: number }>): number {
  return encounter.at + (encounter.seconds || entDefaultSeconds) * 1000 + answerGraceMs;
}

/** Whether a typed encounter may still answer its prompt through its own screen. */
export function encounterAnswerOpen(encounter: Encounter | undefined, now: number): boolean {
  return isTypedEncounter(encounter) && now <= encounterAnswerEnd(encounter);
}

const hasLabel = (buttons: ButtonLabels): boolean => buttons.some((label) => label.trim() !== '');

/**
 * Whether the encounter's screen is drawn: an untyped one over the answer buttons while any has
 * a label, a typed one inside the open text prompt while its answer window lasts. Only then
 * does it count as a choice on screen.
 */
export function encounterOnScreen(
  encounter: Encounter | undefined,
  view: { readonly buttons: ButtonLabels; readonly dialogType: string | undefined },
  now: number,
): boolean {
  if (encounter === undefined) return false;
  if (isTypedEncounter(encounter)) return view.dialogType === 'string' && encounterAnswerOpen(encounter, now);
  return hasLabel(view.buttons);
}
