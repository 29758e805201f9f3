// The words that every text panel knows read the same in each panel, and a panel's own words
// never shadow them.
import { describe, expect, it } from 'vitest';
import { parseDeedCommand } from '../deeds/deedTerminal';
import { parseRavenCommand } from '../ravens/ravenTerminal';

const panels = [
  ['the ledger of deeds', parseDeedCommand],
  ['the ravens', parseRavenCommand],
] as const;

const commonWords = [
  ['', { kind: 'none' }],
  ['   ', { kind: 'none' }],
  ['q', { kind: 'close' }],
  [' Exit ', { kind: 'close' }],
  ['X', { kind: 'close' }],
  ['close', { kind: 'close' }],
  ['?', { kind: 'help' }],
  ['H', { kind: 'help' }],
  ['help', { kind: 'help' }],
  ['helps', { kind: 'unknown', input: 'helps' }],
  ['  Quit now ', { kind: 'unknown', input: 'Quit now' }],
] as const;

describe.each(panels)('in %s', (_, parse) => {
  it.each(commonWords)('%j reads as the common command', (input, command) => {
    expect(parse(input)).toEqual(command);
  });
});
