// Unread mentions: every chat panel marks them seen while it is shown on a visible page, and a
// style may show the count beside its chat tab.
import { Box } from '@chakra-ui/react';
import { useEffect } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { mentionsSeen } from './chatSlice';

/** Run by a chat panel while it is shown. */
export function markMentionsSeen(): void {
  const unread = useClientSelector((state) => state.chat.mentionsUnread);
  const dispatch = useDispatch();
  useEffect(() => {
    if (unread > 0 && document.visibilityState === 'visible') dispatch(mentionsSeen());
  }, [unread, dispatch]);
  useEffect(() => {
    const seen = (): void => {
      if (document.visibilityState === 'visible') dispatch(mentionsSeen());
    };
    document.addEventListener('visibilitychange', seen);
    return () => document.removeEventListener('visibilitychange', seen);
  }, [dispatch]);
}

export function mentionCountLabel(count: number): string {
  return `${count} new mention${count > 1 ? 's' : ''}`;
}

export function MentionBadge() {
  const unread = useClientSelector((state) => state.chat.mentionsUnread);
  if (unread === 0) return null;
  return (
    <Box
      as="span"
      className="chat-mention-badge"
      title="Someone mentioned you"
      aria-label={mentionCountLabel(unread)}
      display="inline-block"
      fontSize="10px"
      fontWeight="bold"
      lineHeight="1.4"
      padding="0 6px"
      borderRadius="999px"
      background="#d9b04d"
      color="#1a1a1a"
    >
      @
    </Box>
  );
}
