import { describe, expect, it } from 'vitest';
import { UiStyle } from '../config';
import { themeForStyle } from './themes';

describe('themeForStyle', () => {
  it('hands out one theme object per theme, so the kit never rebuilds its variables on a render', () => {
    const modern = themeForStyle(UiStyle.Modern);
    const legacy = themeForStyle(UiStyle.Legacy);
    expect(legacy).not.toBe(modern);
    expect(themeForStyle(UiStyle.Java)).toBe(legacy);
    for (const style of [UiStyle.Modern, UiStyle.Terminal, UiStyle.Original, 'no such style', undefined]) {
      expect(themeForStyle(style)).toBe(modern);
    }
    expect(legacy.colors.background).toBe('#ffffd6');
  });
});
