// A chat message's text with its Markdown, for every style's chat rows. Most lines have no
// syntax at all and are simply their text. The parser is the biggest part of the chat, so it
// loads the first time a line needs it; until then such a line shows its plain text, and the
// lines that waited are drawn again, together, once it is there.
import { memo } from 'react';
import { lateModule } from '../../shared/lateModule';
import { wrappedRealmText } from '../../shared/longRuns';

// Text with none of these characters, no address and no block syntax at its start renders as
// itself, so most lines never need the parser.
const markdownCharacters = /[\\`*_~[\]<>&!]|https?:\/\//i;
const blockStart = /^\s*(?:[#>+=-]|[0-9]+[.)]|\|)/;

/** Whether Markdown could draw the text as anything but itself. */
export function hasMarkdown(text: string): boolean {
  return markdownCharacters.test(text) || blockStart.test(text) || text.includes('\n');
}

/** The parser and the drawing of its syntax tree. */
export const chatMarkdownDrawing = lateModule("the chat's Markdown", () => import('./chatMarkdownDrawing'));

export interface ChatMarkdownProps {
  readonly text: string;
  /** Inline code is kept (the Legacy style); elsewhere it shows as its text. */
  readonly code?: boolean;
}

/** The message text, addresses linked, as restricted Markdown. */
export const ChatMarkdown = memo(function ChatMarkdown({ text, code = false }: ChatMarkdownProps) {
  const plain = !hasMarkdown(text);
  const drawing = chatMarkdownDrawing.use(!plain);
  return <>{plain || drawing === undefined ? wrappedRealmText(text) : drawing.drawChatMarkdown(text, code)}</>;
});
