import { describe, expect, it } from 'vitest';
import { parseRollingNumber, rollDuration, rolledValue, withCommas } from './RollingNumber';

describe('rolling numbers', () => {
  it.each([
    ['+1,250 gold', { sign: '+', value: 1250, rest: ' gold' }],
    ['12 experience points', { sign: '', value: 12, rest: ' experience points' }],
    ['+2  x', { sign: '+', value: 2, rest: '  x' }],
    ['1234567 gold', { sign: '', value: 1234567, rest: ' gold' }],
    ['+1 gold', undefined],
    ['+0 gold', undefined],
    ['+12gold', undefined],
    ['+12 ', undefined],
    ['+1,25 gold', undefined],
    ['1234,567 gold', undefined],
    ['-5 gold', undefined],
    ['Level 12!', undefined],
  ])('%j parses as %j', (text, parts) => {
    expect(parseRollingNumber(text)).toEqual(parts);
  });

  it('counts for 600 to 900 ms, easing out, and writes plain commas', () => {
    expect([2, 10, 1250, 1e5, 1e9].map(rollDuration)).toEqual([618, 660, 786, 900, 900]);
    expect([0, 0.5, 1].map((t) => rolledValue(1250, t))).toEqual([0, 1094, 1250]);
    expect(withCommas(1234567)).toBe('1,234,567');
    expect(withCommas(999)).toBe('999');
  });
});
