// The nine compass buttons: eight directions around staying put.
import { memo } from 'react';
import { Box, chakra } from '@chakra-ui/react';
import { answerControls } from '../../features/answers/answerControls';
import { isRepeatClick } from '../../shared/gameKeys';
import { answerButtonStyle } from './answerButtonStyle';

export const compassPoints = [
  { glyph: '↖', name: 'Northwest', index: 8 },
  { glyph: '↑', name: 'North', index: 9 },
  { glyph: '↗', name: 'Northeast', index: 10 },
  { glyph: '←', name: 'West', index: 11 },
  { glyph: '•', name: 'Stay', index: 12 },
  { glyph: '→', name: 'East', index: 13 },
  { glyph: '↙', name: 'Southwest', index: 14 },
  { glyph: '↓', name: 'South', index: 15 },
  { glyph: '↘', name: 'Southeast', index: 16 },
] as const;

export const CompassGrid = memo(function CompassGrid() {
  const { compass, answer } = answerControls();
  return (
    <Box
      className="modern-compass"
      display="grid"
      gridTemplateColumns="repeat(3, 52px)"
      gap="6px"
      justifyContent="center"
      opacity={compass ? 1 : 0.55}
    >
      {compassPoints.map((point) => (
        <chakra.button
          key={point.index}
          type="button"
          aria-label={point.name}
          title={point.name}
          disabled={!compass}
          sx={{ ...answerButtonStyle(compass), minHeight: '40px', fontSize: '18px' }}
          onClick={(event) => {
            if (!isRepeatClick(event)) answer(point.index);
          }}
        >
          {point.glyph}
        </chakra.button>
      ))}
    </Box>
  );
});
