// The Legacy story: plain lines (cards unfolded), always scrolled to the newest.
import { Box } from '@chakra-ui/react';
import { useLayoutEffect, useMemo, useRef } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { flattenStoryMessages } from '../../features/cards/cardMessage';

export function LegacyStoryList() {
  const messages = useClientSelector((state) => state.messages);
  const lines = useMemo(() => flattenStoryMessages(messages), [messages]);
  const box = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const element = box.current;
    if (element) element.scrollTop = element.scrollHeight;
  }, [lines]);
  return (
    // The story keeps a few lines however short the window, and asks for no more than that
    // however many it holds (it scrolls); the chat gives way first.
    <Box
      ref={box}
      layerStyle="card"
      className="explore"
      flex="3 1 0"
      minHeight="6rem"
      sx={{ contain: 'size' }}
      overflowY="auto"
      border="1px solid"
      borderColor="highlightDark"
    >
      <Box className="explore-messages" id="exploreMessages" padding="4px">
        {lines.map((line, at) => (
          <Box as="p" key={at} fontSize="12px" margin={0} minHeight="12px" whiteSpace="pre-wrap">
            {line}
          </Box>
        ))}
      </Box>
    </Box>
  );
}
