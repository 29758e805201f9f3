import { describe, expect, it } from 'vitest';
import { cancelButton, forgeGain, pieceButton } from './ForgeOverlay';

const buttons = ['', ' sword ', 'Cancel ', 'SHIELD', 'cancel', '', '', ''];

describe('the forge screen', () => {
  it.each([
    ['Sword', 1],
    ['shield', 3],
    [' Shield ', 3],
    ['Helm', undefined],
    ['', undefined],
  ])('wires the piece %j to button %s', (piece, index) => {
    expect(pieceButton(buttons, piece)).toBe(index);
  });

  it('takes only a button labelled exactly "Cancel" for "Not today"', () => {
    expect(cancelButton(buttons)).toBe(2);
    expect(cancelButton(['cancel', 'CANCEL', '', '', '', '', '', ''])).toBeUndefined();
  });

  it.each([
    [12, 15, '+3'],
    [1000, 2500, `+${(1500).toLocaleString()}`],
    [8, 3, '-5'],
    [7, 7, '+0'],
  ])('shows the gain from %d to %d as %s', (now, after, gain) => {
    expect(forgeGain(now, after)).toBe(gain);
  });
});
