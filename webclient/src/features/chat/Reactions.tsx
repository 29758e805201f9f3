// The reaction picker beside a message and the chips under it. The client changes nothing on
// a click: the reaction shows once the server reports it.
import { Box, chakra, Popover, PopoverBody, PopoverContent, PopoverTrigger, Portal } from '@chakra-ui/react';
import { useState } from 'react';
import type { CSSProperties } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { sendReaction } from './chatSend';
import { reactionCodes } from './reactions';

/** The button's look: a plain element, as every line of a long chat has one. */
const pickerButton: CSSProperties = {
  fontSize: '14px',
  lineHeight: 1,
  padding: '2px 4px',
  borderRadius: '4px',
  background: 'transparent',
  color: 'inherit',
  border: 'none',
  cursor: 'pointer',
};

/**
 * The "☺" button, whose popover is made only once the player first opens it: a long chat has a
 * picker on every line, and most are never opened.
 */
export function ReactionPicker({ reactionKey }: { readonly reactionKey: string }) {
  const [armed, setArmed] = useState(false);
  const [open, setOpen] = useState(false);
  if (!armed) {
    return (
      <button
        type="button"
        aria-label="React to this message"
        style={pickerButton}
        onClick={() => {
          setArmed(true);
          setOpen(true);
        }}
      >
        ☺
      </button>
    );
  }
  return (
    <Popover isOpen={open} onOpen={() => setOpen(true)} onClose={() => setOpen(false)} placement="top-end" isLazy>
      <PopoverTrigger>
        <button type="button" aria-label="React to this message" style={pickerButton}>
          ☺
        </button>
      </PopoverTrigger>
      {/* Out of the row, whose painting is contained. */}
      <Portal>
        <PopoverContent width="auto" background="rgba(20, 22, 32, 0.97)" borderColor="rgba(217, 176, 77, 0.5)">
          <PopoverBody display="flex" gap="2px" padding="4px">
            {reactionCodes.map((entry) => (
              <chakra.button
                key={entry.code}
                type="button"
                title={entry.label}
                aria-label={entry.label}
                fontSize="18px"
                padding="2px 4px"
                borderRadius="4px"
                _hover={{ background: 'rgba(127, 127, 127, 0.2)' }}
                onClick={() => {
                  sendReaction(reactionKey, entry.code);
                  setOpen(false);
                }}
              >
                {entry.emoji}
              </chakra.button>
            ))}
          </PopoverBody>
        </PopoverContent>
      </Portal>
    </Popover>
  );
}

export function ReactionChips({ reactionKey }: { readonly reactionKey: string }) {
  const codes = useClientSelector((state) => state.chat.reactions.get(reactionKey));
  if (!codes) return null;
  const shown = reactionCodes.filter((entry) => (codes.get(entry.code)?.length ?? 0) > 0);
  if (shown.length === 0) return null;
  return (
    <Box display="flex" flexWrap="wrap" gap="4px" marginTop="2px" className="chat-reactions">
      {shown.map((entry) => {
        const names = codes.get(entry.code) ?? [];
        return (
          <chakra.button
            key={entry.code}
            type="button"
            title={names.join(', ')}
            onClick={() => sendReaction(reactionKey, entry.code)}
            fontSize="12px"
            lineHeight="1.3"
            padding="1px 6px"
            borderRadius="999px"
            border="1px solid rgba(217, 176, 77, 0.45)"
            background="rgba(217, 176, 77, 0.12)"
            color="inherit"
          >
            {`${entry.emoji} ${names.length}`}
          </chakra.button>
        );
      })}
    </Box>
  );
}
