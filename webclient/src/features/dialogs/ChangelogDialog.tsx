// The version changes, newest first, in their dialog: loaded only when the player opens it.
import { Box, Text } from '@chakra-ui/react';
import { useRef } from 'react';
import type { ReactNode } from 'react';
import ReactMarkdown from 'react-markdown';
// The Markdown library here parses with the same parser as the chat's Markdown, which loads only
// when a chat line needs it. Linking the two keeps the parser in that one on-demand file: left
// as two separate users of it, the bundler makes a shared file of the parser and moves its own
// start-up helpers into it, so the first frame would load the parser after all.
import '../chat/chatMarkdownDrawing';
import { changelogText } from './changelogText';
import { DialogShell } from './DialogShell';
const heading = ({ children }: { children?: ReactNode }) => (
  <Text fontWeight="bold" fontSize="lg" marginTop={3}>
    {children}
  </Text>
);

const markdownParts = {
  h1: heading,
  h2: heading,
  h3: ({ children }: { children?: ReactNode }) => (
    <Text fontWeight="bold" fontSize="md" paddingLeft={2}>
      {children}
    </Text>
  ),
  ul: ({ children }: { children?: ReactNode }) => (
    <Box as="ul" paddingLeft={4} marginBottom={3}>
      {children}
    </Box>
  ),
};

export function ChangelogDialog({ onClose }: { onClose: () => void }) {
  // The dialog opens at its top, on the newest version.
  const top = useRef<HTMLDivElement>(null);
  return (
    <DialogShell isOpen title="Changelog" size="4xl" scrollBehavior="inside" initialFocusRef={top} onClose={onClose}>
      <div ref={top} tabIndex={-1} style={{ outline: 'none', height: 0 }} />
      <ReactMarkdown components={markdownParts}>{changelogText}</ReactMarkdown>
    </DialogShell>
  );
}
