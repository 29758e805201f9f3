// The appearance as components see it: the device's colour scheme, the palette that applies
// now, and the colour helpers bound to it.
import { useCallback, useEffect, useLayoutEffect, useState } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { UiStyle } from '../../config';
import { cardAccent, raiseContrast } from './colour';
import type { CardAccent } from './colour';
import { appearancePalettes } from './palettes';
import type { Palette, PaletteKey } from './palettes';
import { applyAppearance, resolveAppearance } from './resolve';

const darkSchemeQuery = '(prefers-color-scheme: dark)';

function darkSchemeList(): MediaQueryList | null {
  return typeof window !== 'undefined' && typeof window.matchMedia === 'function' ? window.matchMedia(darkSchemeQuery) : null;
}

/** Whether the device prefers a dark colour scheme (true where that cannot be asked). */
export function prefersDarkScheme(): boolean {
  const [dark, setDark] = useState(() => darkSchemeList()?.matches ?? true);
  useEffect(() => {
    const list = darkSchemeList();
    if (!list) return undefined;
    const follow = (): void => setDark(list.matches);
    follow();
    list.addEventListener('change', follow);
    return () => list.removeEventListener('change', follow);
  }, []);
  return dark;
}

/** The palette key that applies now: the Modern style follows the setting, the others stay dark. */
export function appliedAppearance(): PaletteKey {
  const style = useClientSelector((state) => state.settings.uiStyle);
  const setting = useClientSelector((state) => state.settings.appearance);
  const season = useClientSelector((state) => state.realmClock.season);
  const deviceDark = prefersDarkScheme();
  const modern = style === undefined || style === UiStyle.Modern;
  return modern ? resolveAppearance(setting, deviceDark, season) : 'dark';
}

export function currentPalette(): Palette {
  return appearancePalettes[appliedAppearance()];
}

/** Keeps the document's properties on the applied palette; called by the app on every render. */
export function trackAppearance(): PaletteKey {
  const key = appliedAppearance();
  useLayoutEffect(() => {
    applyAppearance(key);
  }, [key]);
  return key;
}

export function cardAccentFor(accent: CardAccent): CardAccent {
  return cardAccent(accent, currentPalette());
}

/** On light palettes, a colour raised to 4.5:1 against the panel; elsewhere the colour itself. */
export function readableOnPanel(): (colour: string) => string {
  const palette = currentPalette();
  return useCallback(
    (colour: string) => (palette.light && colour !== '' ? raiseContrast(colour, palette.panel) : colour),
    [palette],
  );
}
