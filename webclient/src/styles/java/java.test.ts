import { describe, expect, it } from 'vitest';
import { barFillColour, barFractions, chatLineText, dialogText, userRowText } from './javaText';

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
