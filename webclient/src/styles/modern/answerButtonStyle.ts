// The look shared by the answer buttons, the compass and the chat's Send button.
import type { SystemStyleObject } from '@chakra-ui/react';
import { modernColors, t, v } from './modernColors';

export function answerButtonStyle(enabled: boolean): SystemStyleObject {
  const common: SystemStyleObject = {
    fontFamily: modernColors.serif,
    fontWeight: 600,
    fontSize: '14px',
    minHeight: '46px',
    height: 'auto',
    whiteSpace: 'normal',
    borderRadius: '10px',
    border: '1px solid',
    transition: 'border-color 0.15s, transform 0.05s',
  };
  return enabled
    ? {
        ...common,
        color: modernColors.parchment,
        background: `linear-gradient(to bottom, ${v('btnTop')}, ${v('btnBot')})`,
        borderColor: t('goldRgb', 0.55),
        cursor: 'pointer',
        _hover: { borderColor: modernColors.gold },
        _active: { transform: 'scale(0.96)' },
      }
    : {
        ...common,
        color: t('fadedRgb', 0.35),
        background: t('stoneRgb', 0.6),
        borderColor: t('hiRgb', 0.05),
        opacity: 1,
        cursor: 'default',
      };
}
