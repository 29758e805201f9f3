// The story as plain lines, following the newest.
import { memo, useMemo } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { flattenStoryMessages } from '../../features/cards/cardMessage';
import { scrollFollow } from '../../features/chat/scrollFollow';
import { wrappedRealmText } from '../../shared/longRuns';

export const OriginalStory = memo(function OriginalStory() {
  const messages = useClientSelector((state) => state.messages);
  const lines = useMemo(() => flattenStoryMessages(messages), [messages]);
  const follow = scrollFollow(lines);
  return (
    <div ref={follow.ref} onScroll={follow.onScroll} className="orig-story" role="log" aria-live="polite">
      {lines.map((line, index) => (
        // The story only grows at its end and drops its oldest lines; the index is stable enough
        // for plain text lines.
        <div key={index} className="orig-line">
          {line === '' ? ' ' : wrappedRealmText(line)}
        </div>
      ))}
    </div>
  );
});
