import { describe, expect, it } from 'vitest';
import { unreadableChannel } from '../../features/chat/chatText';
import { barFillColour, barFractions, chatLineText, dialogText, userRowText } from './javaText';
import { firstPlace, keptInside } from './windowPlace';

describe('the bars', () => {
  it.each([
    [0.5, 'rgb(255,206,0)'],
    [0.7, 'rgb(255,255,0)'],
    [1, 'rgb(0,255,0)'],
    [0.1, 'rgb(255,0,0)'],
    [0.2, 'rgb(255,0,0)'],
    [0.85, 'rgb(227,255,0)'],
  ])('a bar %d full is %s', (f, colour) => {
    expect(barFillColour(f)).toBe(colour);
  });

  it('reads missing or bad figures as 0 and clamps to the bar', () => {
    expect(barFractions('50', '100', '10')).toEqual({ f: 0.5, g: 0.1 });
    expect(barFractions('150', '100', 'x')).toEqual({ f: 1, g: 0 });
    expect(barFractions('5', '0', '5')).toEqual({ f: 0, g: 0 });
    expect(barFractions(undefined, undefined, undefined)).toEqual({ f: 0, g: 0 });
  });
});

describe('the texts', () => {
  it('writes chat lines with their announcement, channel and speaker, without "**"', () => {
    expect(chatLineText({ text: 'hail **friend**', name: 'Ann', channel: 3 })).toBe('(3) - Ann: hail friend');
    expect(chatLineText({ text: 'hi', name: 'Bob', channel: unreadableChannel })).toBe('(?) - Bob: hi');
    expect(chatLineText({ text: 'The gates open ', announcement: 'staff' })).toBe('[Staff] The gates open');
  });

  it('writes user rows from the info text', () => {
    expect(userRowText('Ann', 'Wizard N -3')).toBe('Wizard - 3 - Ann');
    expect(userRowText('Bob', 'Fighter')).toBe('Fighter - ? - Bob');
    expect(userRowText('Cid', '')).toBe('? - ? - Cid');
    expect(userRowText('Dee', 'F - 12')).toBe('F - 12 - Dee');
  });

  it('joins a list of dialog lines with blanks', () => {
    expect(dialogText(['a', 'b'])).toBe('a b');
    expect(dialogText(null)).toBe('');
    expect(dialogText(undefined)).toBe('');
  });
});

describe('where the windows stand', () => {
  const prompt = { width: 260, height: 130 };

  it.each([
    ['centred across, a third of the way down', { width: 1320, height: 860 }, { x: 530, y: 243.33333333333334 }],
    ['never nearer the top or left edge than 8px', { width: 200, height: 100 }, { x: 8, y: 8 }],
  ])('is first placed %s', (_, view, place) => {
    expect(firstPlace(prompt, view)).toEqual(place);
  });

  it.each([
    ['stays where it is while it fits', { x: 530, y: 243 }, prompt, { width: 1320, height: 860 }, { x: 530, y: 243 }],
    ['comes back from the right and the bottom', { x: 1000, y: 700 }, prompt, { width: 420, height: 560 }, { x: 160, y: 430 }],
    ['comes back only along the edge it crossed', { x: 300, y: 20 }, prompt, { width: 420, height: 560 }, { x: 160, y: 20 }],
    ['rests against the edge exactly', { x: 160, y: 430 }, prompt, { width: 420, height: 560 }, { x: 160, y: 430 }],
    ['wider than the view: its left edge at 0', { x: 50, y: 40 }, { width: 440, height: 300 }, { width: 420, height: 560 }, { x: 0, y: 40 }],
    ['taller than the view: its title bar at the top', { x: 10, y: 200 }, { width: 240, height: 700 }, { width: 420, height: 560 }, { x: 10, y: 0 }],
  ])('when the view shrinks, a window %s', (_, at, size, view, kept) => {
    expect(keptInside(at, size, view)).toEqual(kept);
  });
});
