import { describe, expect, it } from 'vitest';
import { parseForgeLine } from './forgeLine';

describe('forge lines', () => {
  it.each([
    ['two pieces', 'MORVENDEL_FORGE|Sword~5~7|Long Shield~3~4 ', [
      { piece: 'Sword', now: 5, after: 7 },
      { piece: 'Long Shield', now: 3, after: 4 },
    ]],
    ['a piece of two parts beside a good one', 'MORVENDEL_FORGE|Sword~5|Helm~1~2', [{ piece: 'Helm', now: 1, after: 2 }]],
    ['a piece of four parts and one without a name', 'MORVENDEL_FORGE|Helm~1~2~3|~1~2', []],
    ['values that are no numbers', 'MORVENDEL_FORGE|Boots~x~1500', [{ piece: 'Boots', now: 0, after: 1500 }]],
    ['no pieces at all', 'MORVENDEL_FORGE', []],
  ])('reads a forge line of %s', (_name, line, pieces) => {
    expect(parseForgeLine(line)).toEqual(pieces);
  });

  it.each(['MORVENDEL_FORGES|Sword~1~2', 'The smith grins.', ' MORVENDEL_FORGE|Sword~1~2'])('refuses %j', (line) => {
    expect(parseForgeLine(line)).toBeUndefined();
  });
});
