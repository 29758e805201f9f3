// What the text panels share in their typed commands: the words every panel knows, and the
// prompt's line, message and help that a command clears or toggles.
import { useEffect, useState } from 'react';

/** The commands every panel knows. */
export type CommonCommand =
  | { readonly kind: 'none' | 'close' | 'help' }
  | { readonly kind: 'unknown'; readonly input: string };

/**
 * What a typed line asks for: nothing, close or help, else what the panel's own `read` finds
 * in the trimmed, lower-cased text (given the trimmed text too), else unknown.
 * Each rule must match the whole line.
 */
export function readPanelCommand<C extends { readonly kind: string }>(
  input: string,
  read: (text: string, trimmed: string) => C | undefined,
): C | CommonCommand {
  const trimmed = input.trim();
  const text = trimmed.toLowerCase();
  if (text === '') return { kind: 'none' };
  if (/^(?:q|x|quit|exit|close)$/.test(text)) return { kind: 'close' };
  if (/^(?:\?|h|help)$/.test(text)) return { kind: 'help' };
  return read(text, trimmed) ?? { kind: 'unknown', input: trimmed };
}

const commonKinds: ReadonlySet<string> = new Set(['none', 'close', 'help', 'unknown']);

function isCommonCommand(command: { readonly kind: string }): command is CommonCommand {
  return commonKinds.has(command.kind);
}

/**
 * The prompt of a text panel. Each opening clears the line and the message (after `onOpen`);
 * the help stays as the player left it.
 */
export function usePanelPrompt(open: boolean, onOpen?: () => void) {
  const [input, setInput] = useState('');
  const [message, setMessage] = useState('');
  const [help, setHelp] = useState(false);
  useEffect(() => {
    if (!open) return;
    onOpen?.();
    setInput('');
    setMessage('');
    // Only a new opening resets the panel.
  }, [open]);
  const toggleHelp = (): void => setHelp((shown) => !shown);

  /**
   * Takes the typed command: the line and the message are cleared, and the common commands
   * are done here. Answers the panel's own command, or nothing when none is left to do.
   */
  const take = <C extends { readonly kind: string }>(command: C | CommonCommand, close: () => void): C | null => {
    setInput('');
    setMessage('');
    if (!isCommonCommand(command)) return command;
    if (command.kind === 'close') close();
    else if (command.kind === 'help') toggleHelp();
    else if (command.kind === 'unknown') setMessage(`Unknown: ${command.input} (? for the keys)`);
    return null;
  };
  return { input, setInput, message, setMessage, help, toggleHelp, take };
}
