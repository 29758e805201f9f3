// The names that Tab or a click would put into the chat input.
import { Box, chakra } from '@chakra-ui/react';
import type { MouseEvent } from 'react';
import { wrappedRealmText } from '../../shared/longRuns';

export interface NameSuggestionsProps {
  readonly suggestions: readonly string[];
  readonly apply: (name: string) => void;
  /** Text colour; the border takes it at one third. */
  readonly color?: string;
  readonly bg?: string;
}

// Pressing a name must leave the focus in the input, where the player goes on typing.
const keepFocus = (event: MouseEvent): void => event.preventDefault();

export function NameSuggestions({ suggestions, apply, color = '#d9b04d', bg = 'rgba(0,0,0,0.35)' }: NameSuggestionsProps) {
  if (suggestions.length === 0) return null;
  return (
    <Box display="flex" flexWrap="wrap" alignItems="center" gap="4px" marginBottom="4px" aria-label="Names" role="group">
      {suggestions.map((name) => (
        <chakra.button
          key={name}
          type="button"
          onMouseDown={keepFocus}
          onClick={() => apply(name)}
          fontSize="12px"
          lineHeight="1.2"
          padding="2px 8px"
          borderRadius="999px"
          border="1px solid"
          borderColor={`color-mix(in srgb, ${color} 33%, transparent)`}
          color={color}
          background={bg}
        >
          {wrappedRealmText(name)}
        </chakra.button>
      ))}
      <Box as="span" fontSize="11px" color={color} opacity={0.7}>
        Tab
      </Box>
    </Box>
  );
}
