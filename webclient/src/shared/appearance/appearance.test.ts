import { describe, expect, it } from 'vitest';
import { cardAccent, contrastRatio, mixColour, raiseContrast, relativeLuminance } from './colour';
import { appearancePalettes, derivePalette, paletteCssVars, paletteVars } from './palettes';
import { applyAppearance, normalizeAppearance, resolveAppearance, seasonOfText } from './resolve';

describe('palette derivation', () => {
  it.each([
    ['rivendell', 'goldRgb', '201 212 234'],
    ['contrast', 'goldRgb', '255 212 0'],
    ['contrast', 'nightRgb', '0 0 0'],
    ['redbook', 'goldRgb', '155 35 24'],
    ['redbook', 'parchRgb', '59 38 20'],
    ['winter', 'fadedRgb', '170 182 196'],
    ['autumn', 'panelRgb', '42 33 28'],
    // Given triples are kept even where they differ from their colour.
    ['light', 'goldRgb', '138 101 22'],
    // Highlights, wells and shadows are inherited, never computed.
    ['khazad', 'hiRgb', '255 255 255'],
    ['redbook', 'loRgb', '255 250 235'],
    ['spring', 'shadowRgb', '0 0 0'],
  ] as const)('%s has %s %s', (palette, key, triple) => {
    expect(appearancePalettes[palette][key]).toBe(triple);
  });

  it('keeps a triple given beside its colour and inherits the flags', () => {
    const derived = derivePalette(appearancePalettes.dark, { gold: '#102030', goldRgb: '1 2 3' });
    expect(derived.goldRgb).toBe('1 2 3');
    expect(appearancePalettes.redbook.light).toBe(true);
    expect(appearancePalettes.contrast.flat).toBe(true);
    expect(appearancePalettes.summer.green).toBe(appearancePalettes.dark.green);
  });

  it('writes every colour key as a kebab-case property, never the flags', () => {
    const vars = paletteCssVars('light');
    expect(vars['--mor-night']).toBe('#f3eee1');
    expect(vars['--mor-gold-light-rgb']).toBe('122 87 11');
    expect(vars['--mor-text2']).toBe('#2a2216');
    expect(vars['--mor-on-gold']).toBe('#fffaf0');
    expect(vars['--mor-btn-top-hover']).toBe('#fffaf0');
    expect(vars['--mor-card-end']).toBe('rgba(255,250,240,.97)');
    expect(vars['--mor-overlay']).toBe('rgba(60, 50, 30, 0.45)');
    expect(vars).not.toHaveProperty('--mor-light');
    expect(vars).not.toHaveProperty('--mor-flat');
    expect(Object.keys(vars)).toHaveLength(Object.keys(appearancePalettes.light).length - 2);
  });

  it('gives the dark properties for a key that names no palette', () => {
    expect(paletteCssVars('nonsense')).toEqual(paletteCssVars('dark'));
  });

  it('references 28 properties', () => {
    expect(Object.keys(paletteVars)).toHaveLength(28);
    expect(paletteVars.goldLight).toBe('var(--mor-gold-light)');
  });
});

describe('choosing the palette', () => {
  it.each([
    ['winter', false, '', 'dark'],
    [undefined, false, '', 'dark'],
    ['system', true, '', 'dark'],
    ['system', false, '', 'light'],
    ['seasons', true, '', 'dark'],
    ['seasons', true, 'Deep of night', 'dark'],
    ['seasons', true, 'Late Summer (Lairë)', 'summer'],
    ['seasons', true, 'Yávië', 'autumn'],
    ['seasons', true, 'a frost at nightfall', 'winter'],
    ['redbook', false, 'Spring', 'redbook'],
  ] as const)('%s (device dark %s, season %j) gives %s', (setting, deviceDark, season, palette) => {
    expect(resolveAppearance(setting, deviceDark, season)).toBe(palette);
  });

  it('normalizes anything outside the eight options to dark', () => {
    expect(normalizeAppearance('khazad')).toBe('khazad');
    expect(normalizeAppearance('autumn')).toBe('dark');
    expect(normalizeAppearance(3)).toBe('dark');
  });

  it('reads the season from Quenya names with or without accents', () => {
    expect(seasonOfText('Tuilë')).toBe('spring');
    expect(seasonOfText('RINGARË')).toBe('winter');
    expect(seasonOfText(undefined)).toBeUndefined();
  });

  it('writes the properties, the attribute and the colour scheme on the element', () => {
    const properties = new Map<string, string>();
    const attributes = new Map<string, string>();
    const element = {
      style: {
        setProperty: (name: string, value: string) => void properties.set(name, value),
        colorScheme: '',
      },
      setAttribute: (name: string, value: string) => void attributes.set(name, value),
    };
    const root = element as unknown as HTMLElement;
    applyAppearance('redbook', root);
    expect(properties.get('--mor-gold')).toBe('#9b2318');
    expect(attributes.get('data-appearance')).toBe('redbook');
    expect(element.style.colorScheme).toBe('light');
    applyAppearance('contrast', root);
    expect(properties.get('--mor-gold')).toBe('#ffd400');
    expect(properties.get('--mor-panel')).toBe('#000000');
    expect(element.style.colorScheme).toBe('');
  });
});

describe('colour helpers', () => {
  it('measures luminance and contrast', () => {
    expect(relativeLuminance('#ffffff')).toBeCloseTo(1, 10);
    expect(relativeLuminance('000')).toBe(0);
    expect(contrastRatio('#000000', '#ffffff')).toBeCloseTo(21, 10);
    expect(contrastRatio('#fff', '#ffffff')).toBe(1);
    expect(contrastRatio('#767676', '#ffffff')).toBeCloseTo(4.54, 2);
  });

  it.each([
    ['#000000', '#ffffff', 0.5, '#808080'],
    ['#102030', '#f0e0d0', 0.08, '#222f3d'],
    ['#abc', '#000', 1, '#000000'],
  ])('mixes %s toward %s by %s into %s', (a, b, t, mixed) => {
    expect(mixColour(a, b, t)).toBe(mixed);
  });

  it('returns a colour that already meets the ratio unchanged, in its own form', () => {
    expect(raiseContrast('#000', '#fffaf0')).toBe('#000');
    expect(raiseContrast('#7a570b', '#fffaf0')).toBe('#7a570b');
  });

  it('darkens on a bright background and lightens on a dark one until the ratio holds', () => {
    const darker = raiseContrast('#d9b04d', '#fffaf0');
    expect(darker).toBe('#846b2f');
    expect(contrastRatio(darker, '#fffaf0')).toBeGreaterThanOrEqual(4.5);
    const lighter = raiseContrast('#3a3222', '#0f121a');
    expect(lighter).toBe('#86837a');
    expect(contrastRatio(lighter, '#0f121a')).toBeGreaterThanOrEqual(4.5);
  });

  it('stops after thirty steps when the ratio cannot be reached', () => {
    // Mid grey on mid grey: each step moves 8 % toward white, never far enough for 21:1.
    let expected = '#777777';
    for (let step = 0; step < 30; step += 1) expected = mixColour(expected, '#ffffff', 0.08);
    expect(raiseContrast('#777777', '#777777', 21)).toBe(expected);
  });

  it('fits card accents to each kind of palette', () => {
    const accent = { accent: '#d9b04d', glow: '#7a5a10' };
    expect(cardAccent(accent, appearancePalettes.dark)).toBe(accent);

    const flat = cardAccent({ accent: '#402010', glow: '#7a5a10' }, appearancePalettes.contrast);
    expect(flat.glow).toBe('#000000');
    expect(flat.accent).toBe('#a59690');
    expect(contrastRatio(flat.accent, '#000000')).toBeGreaterThanOrEqual(7);

    const onLight = cardAccent(accent, appearancePalettes.light);
    expect(onLight.glow).toBe(mixColour('#d9b04d', '#fffaf0', 0.84));
    expect(onLight.glow).toBe('#f9eed6');
    expect(onLight.accent).toBe('#79622b');
    expect(contrastRatio(onLight.accent, onLight.glow)).toBeGreaterThanOrEqual(4.5);
  });
});
