// The envelope that opens the ravens, with the unread count; it needs a character in the realm.
import { Box, chakra } from '@chakra-ui/react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { openRavens } from './ravensSlice';

/** The badge's text: the count, or "9+" above nine. */
export const unreadBadge = (unread: number): string => (unread > 9 ? '9+' : String(unread));

export function RavensButton() {
  const dispatch = useDispatch();
  const active = useClientSelector((state) => state.chat.active);
  const unread = useClientSelector((state) => state.ravens.unread);
  const label = !active ? 'Ravens (enter the realm first)' : unread > 0 ? `Ravens: ${unread} unread` : 'Ravens';
  return (
    <chakra.button
      type="button"
      className="ravens-btn"
      position="relative"
      disabled={!active}
      opacity={active ? 1 : 0.35}
      cursor={active ? 'pointer' : 'not-allowed'}
      title={active ? 'Ravens' : 'Enter the realm with a character to use ravens'}
      aria-label={label}
      onClick={() => dispatch(openRavens())}
    >
      ✉️
      {unread > 0 && (
        <Box
          as="span"
          aria-hidden="true"
          position="absolute"
          top="-6px"
          right="-8px"
          minWidth="16px"
          height="16px"
          paddingX="3px"
          borderRadius="8px"
          background="#cc3d38"
          color="#ffffff"
          fontSize="10px"
          fontWeight="bold"
          lineHeight="16px"
          textAlign="center"
        >
          {unreadBadge(unread)}
        </Box>
      )}
    </chakra.button>
  );
}
