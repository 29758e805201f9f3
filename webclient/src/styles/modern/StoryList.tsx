// The story: every line the realm has written, following the newest.
import { Box } from '@chakra-ui/react';
import { memo, useMemo, useRef } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { currentPalette } from '../../shared/appearance/hooks';
import { CardViewContext } from '../../features/cards/cardLook';
import { decodeCardMessage } from '../../features/cards/cardMessage';
import { usePortraitPreload } from '../../features/cards/portraits';
import { StoryCard } from '../../features/cards/StoryCard';
import { BackToNewest, followedList, WindowedRows } from '../../features/chat/followedList';
import { noStoryKeys, storyKeys } from '../../features/story/storyKeys';
import { settingOn } from '../../session/settings';
import './modernStory.css';
import { wrappedRealmText } from '../../shared/longRuns';

// A static class rather than style properties: new lines arrive with every chunk of the stream.
const StoryLine = memo(function StoryLine({ text }: { readonly text: string }) {
  return <div className="modern-story-line">{wrappedRealmText(text)}</div>;
});

/** One story entry: a card drawn as a card, else the line. */
const StoryEntry = memo(function StoryEntry({ message }: { readonly message: string }) {
  const card = decodeCardMessage(message);
  return card ? <StoryCard card={card} /> : <StoryLine text={message} />;
});

/** A story line's height until the list has measured some. */
const storyLineEstimate = 20;

export const StoryList = memo(function StoryList({ roomForButtons = false }: { readonly roomForButtons?: boolean }) {
  const messages = useClientSelector((state) => state.messages);
  const keysSoFar = useRef(noStoryKeys);
  const keys = useMemo(() => (keysSoFar.current = storyKeys(keysSoFar.current, messages)).keys, [messages]);
  const { follow, rows } = followedList(messages, keys, storyLineEstimate);
  const { start, end } = rows.range;
  const palette = currentPalette();
  const portraits = useClientSelector((state) => settingOn(state.settings, 'monsterPortraits'));
  const cardView = useMemo(() => ({ palette, portraits }), [palette, portraits]);
  usePortraitPreload(portraits);
  return (
    <CardViewContext.Provider value={cardView}>
      <Box
        ref={follow.ref}
        onScroll={rows.onScroll}
        className="modern-story"
        role="log"
        aria-live="polite"
        flex="1 1 auto"
        minHeight={0}
        overflowY="auto"
        paddingRight="4px"
        // Outside the scroll box: no line ever passes under the panel's circular buttons.
        marginBottom={roomForButtons ? '46px' : 0}
        // The list keeps the reader's line in place itself when lines above it change.
        sx={{ overflowAnchor: 'none' }}
      >
        {/* Only the entries in view are drawn; blank space stands for the others. */}
        <div ref={rows.blockRef}>
          <WindowedRows range={rows.range}>
            {messages.slice(start, end).map((message, index) => (
              <StoryEntry key={keys[start + index]} message={message} />
            ))}
          </WindowedRows>
        </div>
        <BackToNewest follow={follow} />
      </Box>
    </CardViewContext.Provider>
  );
});
