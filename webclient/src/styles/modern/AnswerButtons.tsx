// The eight answer buttons with their keys: 1-8, Space, and the compass on the keypad and arrows.
import { Box, chakra, Tooltip } from '@chakra-ui/react';
import { memo } from 'react';
import { answerControls } from '../../features/answers/answerControls';
import { useAnswerKeys } from '../../features/answers/answerKeys';
import { isRepeatClick } from '../../shared/gameKeys';
import { answerButtonStyle } from './answerButtonStyle';
import { modernColors, monoStack, t } from './modernColors';
import { wrappedRealmText } from '../../shared/longRuns';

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
            <Tooltip label={wrappedRealmText(`${label} (key ${key})`)} isDisabled={!enabled} openDelay={400}>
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
