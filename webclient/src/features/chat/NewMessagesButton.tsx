// The small button that brings a list back to its newest entries.
import { Box, chakra } from '@chakra-ui/react';

export interface NewMessagesButtonProps {
  readonly show: boolean;
  readonly onClick: () => void;
  /** The light look of the Legacy style. */
  readonly light?: boolean;
}

export function NewMessagesButton({ show, onClick, light = false }: NewMessagesButtonProps) {
  if (!show) return null;
  return (
    <Box position="sticky" bottom="6px" display="flex" justifyContent="center" pointerEvents="none" zIndex={1}>
      <chakra.button
        type="button"
        aria-label="Go to the newest messages"
        onClick={onClick}
        pointerEvents="auto"
        fontSize="12px"
        lineHeight="1.2"
        padding="4px 12px"
        borderRadius="999px"
        border="1px solid"
        cursor="pointer"
        boxShadow="0 2px 8px rgba(0, 0, 0, 0.35)"
        color={light ? '#000000' : '#e8d9a8'}
        background={light ? '#ffffe0' : 'rgba(14, 14, 18, 0.92)'}
        borderColor={light ? '#a0a0a0' : 'rgba(217, 176, 77, 0.7)'}
      >
        ↓ New messages
      </chakra.button>
    </Box>
  );
}
