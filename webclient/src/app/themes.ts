// The component kit's themes: the fixed green-on-cream legacy theme (Legacy and Java
// styles) and the modern theme, whose colours point to the appearance palette's properties.
import { extendTheme } from '@chakra-ui/react';
import { UiStyle } from '../config';
import { t, v } from '../shared/appearance/palettes';
import type { PaletteColourKey } from '../shared/appearance/palettes';

/** The Modern serif stack of the theme (the components' own stack lacks Times New Roman). */
export const themeSerif = "'Iowan Old Style', 'Palatino Linotype', Palatino, Georgia, 'Times New Roman', serif";

/** Buttons draw no focus outline or ring of the kit's own in either theme. */
const buttonFocus = {
  _focus: { outline: 'none', outlineOffset: 0, boxShadow: 'none' },
};

// Each theme is the kit's whole default theme merged with ours: built when a style first needs it.
const legacyTheme = () => extendTheme({
  colors: {
    foreground: '#003300',
    background: '#ffffd6',
    highlightDark: '#cccc99',
    highlight: '#d8d8b1',
    panel: '#ffffff',
    barBorder: '#000000',
    muted: '#4a5568',
    link: 'darkblue',
    damaged: { 500: '#90d20a' },
    mana: { 100: '#bee3f8', 500: '#3182ce' },
  },
  fonts: { body: 'times' },
  layerStyles: {
    card: { bg: 'panel', borderRadius: 4 },
    statCard: { bg: 'highlight', border: '1px solid', borderColor: 'highlightDark', borderRadius: 4 },
  },
  styles: {
    global: {
      body: { bg: 'background', color: 'foreground' },
      // A dialog's disabled button fades less than the kit's own 0.4, so that white on blue and
      // green on cream can still be made out.
      '.chakra-modal__content button:disabled': { opacity: 0.6 },
    },
  },
  components: {
    Button: { baseStyle: buttonFocus },
  },
});

const buttonGradient = (top: PaletteColourKey, bottom: PaletteColourKey): string =>
  `linear-gradient(to bottom, ${v(top)}, ${v(bottom)})`;

const modernTheme = () => extendTheme({
  colors: {
    foreground: v('parch'),
    background: v('night'),
    highlightDark: v('goldDim'),
    highlight: t('goldRgb', 0.35),
    panel: v('panel'),
    barBorder: 'transparent',
    muted: v('faded'),
    link: v('gold'),
    gold: { 300: v('goldLight'), 400: v('goldHi'), 500: v('gold'), 600: v('goldDeep'), 700: v('goldDim') },
    // Components drawn with the blue scheme appear gold.
    blue: {
      50: '#3a3222',
      100: '#4a4029',
      200: v('goldLight'),
      300: v('goldHi'),
      400: v('gold'),
      500: '#c9a23f',
      600: '#b08b33',
      700: v('goldDim'),
      800: '#5e4b22',
      900: '#3a2f16',
    },
    damaged: { 500: '#c9b23a' },
    mana: { 100: '#2c2440', 500: '#8561db' },
  },
  fonts: { body: themeSerif, heading: themeSerif },
  layerStyles: {
    card: {
      bg: 'panel',
      borderRadius: 14,
      border: `1px solid ${t('goldRgb', 0.38)}`,
      boxShadow: `0 4px 18px ${t('shadowRgb', 0.35)}`,
    },
    statCard: {
      bg: t('loRgb', 0.22),
      border: `1px solid ${t('goldRgb', 0.22)}`,
      borderRadius: 10,
    },
  },
  styles: {
    global: {
      body: {
        background: `linear-gradient(to bottom, ${v('night')} 0%, ${v('stone')} 100%) fixed`,
        color: 'foreground',
      },
      '::selection': { background: t('goldRgb', 0.35) },
      '::-webkit-scrollbar': { width: '10px', height: '10px' },
      '::-webkit-scrollbar-thumb': { background: t('goldRgb', 0.25), borderRadius: '8px' },
      '::-webkit-scrollbar-track': { background: 'transparent' },
    },
  },
  components: {
    Button: {
      baseStyle: { ...buttonFocus, fontFamily: themeSerif, fontWeight: 600, borderRadius: '10px' },
      variants: {
        solid: (props: { colorScheme: string }) =>
          props.colorScheme === 'gray'
            ? {
                bg: buttonGradient('btnTop', 'btnBot'),
                color: v('parch'),
                border: `1px solid ${t('goldRgb', 0.55)}`,
                _hover: {
                  borderColor: v('gold'),
                  bg: buttonGradient('btnTopHover', 'btnBotHover'),
                  _disabled: { bg: t('stoneRgb', 0.6) },
                },
                _active: { transform: 'scale(0.97)', bg: buttonGradient('btnTopHover', 'btnBotHover') },
                _disabled: {
                  opacity: 1,
                  bg: t('stoneRgb', 0.6),
                  color: t('fadedRgb', 0.35),
                  borderColor: t('hiRgb', 0.05),
                },
              }
            : {
                bg: v('gold'),
                color: v('night'),
                _hover: { bg: v('goldHi'), _disabled: { bg: v('gold') } },
                _active: { bg: v('goldDeep') },
              },
        outline: {
          color: v('parch'),
          borderColor: t('goldRgb', 0.55),
          _hover: { bg: t('goldRgb', 0.12) },
          _active: { bg: t('goldRgb', 0.2) },
        },
        ghost: {
          color: v('parch'),
          _hover: { bg: t('goldRgb', 0.12) },
          _active: { bg: t('goldRgb', 0.2) },
        },
        link: { color: v('gold'), _active: { color: v('goldDeep') } },
      },
    },
    Modal: {
      baseStyle: {
        dialog: {
          bg: v('panel'),
          color: v('parch'),
          border: `1px solid ${t('goldRgb', 0.45)}`,
          borderRadius: '16px',
        },
        header: { fontFamily: themeSerif, color: v('gold'), letterSpacing: '0.04em' },
        closeButton: { color: v('faded') },
        overlay: { bg: v('overlay') },
      },
    },
    Input: {
      variants: {
        outline: {
          field: {
            bg: t('loRgb', 0.35),
            borderColor: t('goldRgb', 0.3),
            color: v('parch'),
            _placeholder: { color: v('faded') },
            _hover: { borderColor: t('goldRgb', 0.55) },
            _focus: { borderColor: v('gold'), boxShadow: `0 0 0 1px ${v('gold')}` },
          },
        },
      },
    },
    Select: {
      variants: {
        outline: {
          field: { bg: t('loRgb', 0.35), borderColor: t('goldRgb', 0.3), color: v('parch') },
          icon: { color: v('gold') },
        },
      },
    },
    Table: {
      variants: {
        simple: {
          th: { color: v('gold'), borderColor: t('goldRgb', 0.25) },
          td: { borderColor: t('goldRgb', 0.15) },
        },
      },
    },
    Tag: {
      variants: {
        subtle: { container: { bg: t('goldRgb', 0.14), color: v('faded') } },
        solid: { container: { bg: t('goldRgb', 0.25), color: v('parch') } },
      },
    },
    Progress: {
      baseStyle: {
        track: { bg: t('loRgb', 0.45), borderRadius: '6px' },
        filledTrack: { boxShadow: `0 0 8px ${t('hiRgb', 0.12)}` },
      },
    },
    Divider: { baseStyle: { borderColor: t('goldRgb', 0.25) } },
    Radio: {
      baseStyle: {
        control: {
          borderColor: v('goldDim'),
          _checked: {
            bg: v('gold'),
            borderColor: v('gold'),
            color: v('night'),
            _hover: { bg: v('gold'), borderColor: v('gold') },
          },
        },
      },
    },
    Tooltip: {
      baseStyle: { bg: v('night'), color: v('parch'), border: `1px solid ${v('goldDim')}` },
    },
  },
});

export type ClientTheme = ReturnType<typeof modernTheme>;

const built = new Map<() => ClientTheme, ClientTheme>();

/** The legacy theme for the Legacy and Java styles, the modern theme for every other value. */
export function themeForStyle(style: unknown): ClientTheme {
  const make = style === UiStyle.Legacy || style === UiStyle.Java ? legacyTheme : modernTheme;
  let theme = built.get(make);
  if (!theme) {
    theme = make();
    built.set(make, theme);
  }
  return theme;
}
