// A chat message's text as the little Markdown chat allows: paragraphs (unwrapped into the
// line), links, strong, emphasis, strike-through, line breaks and, where asked, inline code.
// Other players write these texts, so no raw HTML is ever rendered, a link goes only to an
// http or https address, and a link whose text is not its own address shows where it leads.
import { chakra } from '@chakra-ui/react';
import { memo } from 'react';
import type { ReactNode } from 'react';
import ReactMarkdown from 'react-markdown';
import type { Components } from 'react-markdown';
import { gfmStrikethroughFromMarkdown } from 'mdast-util-gfm-strikethrough';
import { gfmStrikethrough } from 'micromark-extension-gfm-strikethrough';
import type { Pluggable } from 'unified';
import { linkifyUrls } from './chatText';

/** Adds "~~text~~" to the parser (only strike-through: no bare-address or e-mail links). */
function remarkStrikethrough(this: { data(): Record<string, unknown> }): void {
  const data = this.data();
  const add = (field: string, extension: unknown): void => {
    const list = (data[field] ??= []) as unknown[];
    list.push(extension);
  };
  add('micromarkExtensions', gfmStrikethrough({ singleTilde: false }));
  add('fromMarkdownExtensions', gfmStrikethroughFromMarkdown);
}
const remarkPlugins: Pluggable[] = [remarkStrikethrough as unknown as Pluggable];

const plainElements = ['p', 'a', 'strong', 'em', 'del', 'br'];
const elementsWithCode = [...plainElements, 'code'];

/** The address when it is an http or https one; nothing for any other target. */
export function webAddress(href: string | undefined): URL | undefined {
  if (href === undefined) return undefined;
  try {
    const url = new URL(href);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url : undefined;
  } catch {
    return undefined;
  }
}

interface TextNode {
  readonly type: string;
  readonly value?: string;
  readonly children?: readonly TextNode[];
}

function textOf(node: TextNode | undefined): string {
  if (!node) return '';
  if (node.type === 'text') return node.value ?? '';
  return (node.children ?? []).map(textOf).join('');
}

/** Whether a link's visible text is its own address, so that nothing about it is hidden. */
function showsItsAddress(text: string, url: URL, href: string): boolean {
  const shown = text.trim();
  return shown === href || shown === url.href;
}

function ChatLink({ href, node, children }: { href: string | undefined; node: TextNode | undefined; children?: ReactNode }) {
  const url = webAddress(href);
  // Any other target is text with no link at all: an empty address would lead to the page itself.
  if (!url || href === undefined) return <chakra.span className="chat-link-refused">{children}</chakra.span>;
  const own = showsItsAddress(textOf(node), url, href);
  return (
    <>
      <chakra.a href={url.href} target="_blank" rel="noopener noreferrer" title={url.href} textDecoration="underline" overflowWrap="anywhere">
        {children}
      </chakra.a>
      {!own && (
        <chakra.span className="chat-link-host" fontSize="0.85em" opacity={0.75} title={url.href}>
          {' '}({url.host})
        </chakra.span>
      )}
    </>
  );
}

const components: Components = {
  p: ({ children }) => <>{children}</>,
  a: ({ href, node, children }) => (
    <ChatLink href={href} node={node as TextNode}>
      {children}
    </ChatLink>
  ),
};

// Text with none of these characters, no address and no block syntax at its start renders as
// itself, so most lines skip the parser.
const markdownCharacters = /[\\`*_~[\]<>&!]|https?:\/\//i;
const blockStart = /^\s*(?:[#>+=-]|[0-9]+[.)]|\|)/;

export interface ChatMarkdownProps {
  readonly text: string;
  /** Inline code is kept (the Legacy style); elsewhere it shows as its text. */
  readonly code?: boolean;
}

/** The message text, addresses linked, as restricted Markdown. */
export const ChatMarkdown = memo(function ChatMarkdown({ text, code = false }: ChatMarkdownProps) {
  if (!markdownCharacters.test(text) && !blockStart.test(text) && !text.includes('\n')) return <>{text}</>;
  return (
    <ReactMarkdown
      remarkPlugins={remarkPlugins}
      allowedElements={code ? elementsWithCode : plainElements}
      unwrapDisallowed
      skipHtml
      transformLinkUri={null}
      components={components}
    >
      {linkifyUrls(text)}
    </ReactMarkdown>
  );
});
