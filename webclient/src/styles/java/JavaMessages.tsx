// The story in a white text area, as plain lines, following the newest.
import { memo, useMemo } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { flattenStoryMessages } from '../../features/cards/cardMessage';
import { NewMessagesButton } from '../../features/chat/NewMessagesButton';
import { scrollFollow } from '../../features/chat/scrollFollow';
import { storyLineText } from './javaText';
import { wrappedRealmText } from '../../shared/longRuns';

export const JavaMessages = memo(function JavaMessages() {
  const messages = useClientSelector((state) => state.messages);
  const lines = useMemo(() => flattenStoryMessages(messages), [messages]);
  const follow = scrollFollow(lines);
  return (
    <div ref={follow.ref} onScroll={follow.onScroll} className="morj-ta morj-msgs" role="log" aria-live="polite">
      {lines.map((line, index) => (
        <div key={index}>{wrappedRealmText(storyLineText(line))}</div>
      ))}
      <NewMessagesButton show={follow.away} onClick={follow.toBottom} light />
    </div>
  );
});
