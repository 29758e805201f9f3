// The Legacy story: plain lines (cards unfolded), always scrolled to the newest.
import { Box } from '@chakra-ui/react';
import { useLayoutEffect, useMemo, useRef } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { flattenStoryMessages } from '../../features/cards/cardMessage';
import { wrappedRealmText } from '../../shared/longRuns';

export function LegacyStoryList() {
  const messages = useClientSelector((state) => state.messages);
  const lines = useMemo(() => flattenStoryMessages(messages), [messages]);
  const box = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const element = box.current;
    if (element) element.scrollTop = element.scrollHeight;
  }, [lines]);
  return (
    // However short the window, two lines of the story stay in view; however many lines it
    // holds, it asks for no more room than that (it scrolls).
    <Box
      ref={box}
      layerStyle="card"
      className="explore"
      flex="3 1 0"
      minHeight="2.5rem"
      sx={{ contain: 'size' }}
      overflowY="auto"
      border="1px solid"
      borderColor="highlightDark"
    >
      <Box className="explore-messages" id="exploreMessages" padding="4px">
        {lines.map((line, at) => (
          <Box as="p" key={at} fontSize="12px" margin={0} minHeight="12px" whiteSpace="pre-wrap">
            {wrappedRealmText(line)}
          </Box>
        ))}
      </Box>
    </Box>
  );
}
