// The terminal's colour, kept in the page's storage apart from the settings.

export type TerminalColour = 'green' | 'amber';

export const terminalColourKey = 'morvendel.terminal.color';

export function readTerminalColour(storage: Pick<Storage, 'getItem'>): TerminalColour {
  try {
    return storage.getItem(terminalColourKey) === 'amber' ? 'amber' : 'green';
  } catch {
    return 'green';
  }
}

export function writeTerminalColour(storage: Pick<Storage, 'setItem'>, colour: TerminalColour): void {
  try {
    storage.setItem(terminalColourKey, colour);
  } catch {
    // A page without storage keeps the colour for this visit only.
  }
}
