// The eight answer buttons with their keys: 1-8, Space, and the compass on the keypad and arrows.
import { Box, chakra, Tooltip } from '@chakra-ui/react';
import { memo, useEffect, useRef } from 'react';
import { answerControls } from '../../app/answerControls';
import type { AnswerControls } from '../../app/answerControls';
import { ignoreGameKey, isRepeatClick } from '../../app/gameKeys';
import { answerButtonStyle } from './answerButtonStyle';
import { modernColors, monoStack, t } from './modernColors';

const keypadCompass: Readonly<Record<string, number>> = {
  Numpad7: 8,
  Numpad8: 9,
  Numpad9: 10,
  Numpad4: 11,
  Numpad5: 12,
  Numpad6: 13,
  Numpad1: 14,
  Numpad2: 15,
  Numpad3: 16,
};

const arrowCompass: Readonly<Record<string, number>> = {
  ArrowUp: 9,
  ArrowLeft: 11,
  ArrowRight: 13,
  ArrowDown: 15,
};

/** What a key press does: the index it answers (or none), and whether the page must not act on it. */
export function answerKey(
  event: Pick<KeyboardEvent, 'code' | 'key'>,
  controls: Pick<AnswerControls, 'buttons' | 'compass'>,
): { index: number | null; swallow: boolean } {
  const digit = /^Digit([1-8])$/.exec(event.code);
  if (digit) return { index: Number(digit[1]) - 1, swallow: false };
  if (event.code === 'Space' || event.key === ' ') {
    const first = controls.buttons.findIndex((label) => label.trim() !== '');
    return { index: first === -1 ? null : first, swallow: true };
  }
  if (!controls.compass) return { index: null, swallow: false };
  const keypad = keypadCompass[event.code];
  if (keypad !== undefined) return { index: keypad, swallow: false };
  const arrow = arrowCompass[event.key];
  if (arrow !== undefined) return { index: arrow, swallow: true };
  return { index: null, swallow: false };
}

/** The window key handler of the answer controls, while the component that calls it is mounted. */
function useAnswerKeys(controls: AnswerControls): void {
  const latest = useRef(controls);
  latest.current = controls;
  useEffect(() => {
    const onKey = (event: KeyboardEvent): void => {
      if (ignoreGameKey(event)) return;
      const { index, swallow } = answerKey(event, latest.current);
      if (swallow) event.preventDefault();
      if (index !== null) latest.current.answer(index);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}

export const AnswerButtons = memo(function AnswerButtons() {
  const controls = answerControls();
  useAnswerKeys(controls);
  return (
    <Box
      className="modern-answers"
      display="grid"
      gridTemplateColumns={{ base: 'repeat(4, minmax(0, 1fr))', lg: 'repeat(8, minmax(0, 1fr))' }}
      gap="6px"
      flex="none"
    >
      {controls.buttons.map((label, index) => {
        const enabled = label.trim() !== '';
        const key = index + 1;
        return (
          <Box key={index} display="flex" flexDirection="column" minWidth={0}>
            <Tooltip label={`${label} (key ${key})`} isDisabled={!enabled} openDelay={400}>
              <chakra.button
                type="button"
                disabled={!enabled}
                sx={{
                  ...answerButtonStyle(enabled),
                  minHeight: '38px',
                  paddingX: '6px',
                  whiteSpace: 'nowrap',
                  overflow: 'hidden',
                  textOverflow: 'ellipsis',
                  fontSize: label.length > 12 ? '11.5px' : '13px',
                }}
                onClick={(event) => {
                  if (!isRepeatClick(event)) controls.answer(index);
                }}
              >
                {enabled ? label : '—'}
              </chakra.button>
            </Tooltip>
            <Box
              aria-hidden="true"
              textAlign="center"
              fontSize="10px"
              lineHeight="14px"
              fontFamily={monoStack}
              color={enabled ? modernColors.faded : t('fadedRgb', 0.3)}
            >
              {key}
            </Box>
          </Box>
        );
      })}
    </Box>
  );
});
