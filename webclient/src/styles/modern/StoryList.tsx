// The story: every line the realm has written, following the newest.
import { Box } from '@chakra-ui/react';
import { memo, useMemo, useRef } from 'react';
import { useSelector } from 'react-redux';
import { decodeCardMessage, flattenStoryMessages } from '../../features/cards/cardMessage';
import { NewMessagesButton } from '../../features/chat/NewMessagesButton';
import { scrollFollow } from '../../features/chat/scrollFollow';
import { noStoryKeys, storyKeys } from '../../features/story/storyKeys';
import type { ClientState } from '../../store/clientStore';
import './modernStory.css';

// A static class rather than style properties: new lines arrive with every chunk of the stream.
const StoryLine = memo(function StoryLine({ text }: { readonly text: string }) {
  return <div className="modern-story-line">{text}</div>;
});

/** One story entry: a card's texts until cards have their own drawing, else the line. */
const StoryEntry = memo(function StoryEntry({ message }: { readonly message: string }) {
  if (!decodeCardMessage(message)) return <StoryLine text={message} />;
  return (
    <>
      {flattenStoryMessages([message]).map((line, at) => (
        <StoryLine key={at} text={line} />
      ))}
    </>
  );
});

export const StoryList = memo(function StoryList({ roomForButtons = false }: { readonly roomForButtons?: boolean }) {
  const messages = useSelector((state: ClientState) => state.messages);
  const follow = scrollFollow(messages);
  const keysSoFar = useRef(noStoryKeys);
  const keys = useMemo(() => (keysSoFar.current = storyKeys(keysSoFar.current, messages)).keys, [messages]);
  return (
    <Box
      ref={follow.ref}
      onScroll={follow.onScroll}
      className="modern-story"
      role="log"
      aria-live="polite"
      flex="1 1 auto"
      minHeight={0}
      overflowY="auto"
      paddingRight="4px"
      paddingBottom={roomForButtons ? '46px' : 0}
    >
      {messages.map((message, index) => (
        <StoryEntry key={keys[index]} message={message} />
      ))}
      <NewMessagesButton show={follow.away} onClick={follow.toBottom} />
    </Box>
  );
});
