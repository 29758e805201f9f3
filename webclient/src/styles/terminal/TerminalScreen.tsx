// The story as plain lines, following the newest.
import { memo, useMemo } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { flattenStoryMessages } from '../../features/cards/cardMessage';
import { NewMessagesButton } from '../../features/chat/NewMessagesButton';
import { scrollFollow } from '../../features/chat/scrollFollow';
import { wrappedRealmText } from '../../shared/longRuns';

export const TerminalScreen = memo(function TerminalScreen() {
  const messages = useClientSelector((state) => state.messages);
  const lines = useMemo(() => flattenStoryMessages(messages), [messages]);
  const follow = scrollFollow(lines, 48);
  return (
    <div ref={follow.ref} onScroll={follow.onScroll} className="term-screen" role="log" aria-live="polite">
      {lines.map((line, index) => (
        <div key={index} className="term-text">
          {line === '' ? '\u00a0' : wrappedRealmText(line)}
        </div>
      ))}
      <NewMessagesButton show={follow.away} onClick={follow.toBottom} />
    </div>
  );
});
