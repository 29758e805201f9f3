// Completing player names after the commands that take a name and after "@".
import { useCallback, useMemo } from 'react';
import type { KeyboardEvent } from 'react';
import { useClientSelector } from '../../store/useClientSelector';

/** The most names suggested at once. */
export const suggestionLimit = 6;

const commandForm = /^\/(w|whisper|raven|duel|ignore|unignore|report) +(\S*)$/i;
const mentionForm = /(^|[^A-Za-z0-9_-])@([A-Za-z0-9_-]*)$/;

/** Where the input asks for a name: after a command, or after "@". */
export type NameSlot =
  | { readonly kind: 'command'; readonly command: string; readonly partial: string }
  | { readonly kind: 'mention'; readonly partial: string };

export function nameSlot(input: string): NameSlot | undefined {
  const command = commandForm.exec(input);
  if (command) return { kind: 'command', command: command[1] as string, partial: command[2] as string };
  const mention = mentionForm.exec(input);
  if (mention) return { kind: 'mention', partial: mention[2] as string };
  return undefined;
}

/** The names to offer for a partial name, from the candidates in order, without the character's own. */
export function suggestNames(partial: string, candidates: Iterable<string>, ownName: string | undefined): string[] {
  const wanted = partial.toLowerCase();
  const own = ownName?.toLowerCase();
  const seen = new Set<string>();
  const names: string[] = [];
  for (const candidate of candidates) {
    const name = candidate.replace(/^\*/, '').trim();
    const lower = name.toLowerCase();
    if (name === '' || seen.has(lower) || lower === own || name.includes(' ')) continue;
    seen.add(lower);
    if (lower.startsWith(wanted) && lower !== wanted) {
      names.push(name);
      if (names.length === suggestionLimit) break;
    }
  }
  return names;
}

/** The input with the name put in the slot, followed by a blank. */
export function applyName(input: string, slot: NameSlot, name: string): string {
  if (slot.kind === 'command') return `/${slot.command} ${name} `;
  return `${input.slice(0, input.length - slot.partial.length)}${name} `;
}

/** The candidates: the players in list order, then the speakers of channel lines, newest first. */
function* candidates(
  players: readonly { readonly name: string }[],
  messages: readonly { readonly name?: string; readonly channel?: number }[],
): Generator<string> {
  for (const player of players) yield player.name;
  for (let at = messages.length - 1; at >= 0; at -= 1) {
    const message = messages[at] as { readonly name?: string; readonly channel?: number };
    if (message.channel !== undefined && message.name !== undefined) yield message.name;
  }
}

export interface NameCompletion {
  readonly suggestions: readonly string[];
  apply(name: string): void;
  /** Offers a key: Tab with a suggestion takes the first one; true when the key was used. */
  onTab(event: KeyboardEvent): boolean;
}

export function nameCompletion(input: string, setInput: (text: string) => void): NameCompletion {
  const slot = useMemo(() => nameSlot(input), [input]);
  const players = useClientSelector((state) => state.players);
  const ownName = useClientSelector((state) => state.character.name);
  // The messages are read only while a name is asked for, so a line arriving redraws no input.
  const messages = useClientSelector((state) => (slot ? state.chat.messages : noMessages));
  const suggestions = useMemo(
    () => (slot ? suggestNames(slot.partial, candidates(players, messages), ownName) : noNames),
    [slot, players, messages, ownName],
  );
  const apply = useCallback(
    (name: string) => {
      if (slot) setInput(applyName(input, slot, name));
    },
    [input, slot, setInput],
  );
  const onTab = useCallback(
    (event: KeyboardEvent) => {
      const first = suggestions[0];
      if (event.key !== 'Tab' || first === undefined) return false;
      event.preventDefault();
      apply(first);
      return true;
    },
    [suggestions, apply],
  );
  return { suggestions, apply, onTab };
}

const noNames: readonly string[] = [];
const noMessages: readonly never[] = [];
