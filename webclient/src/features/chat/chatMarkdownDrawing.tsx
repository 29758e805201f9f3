// A chat message's text as the little Markdown chat allows: paragraphs (unwrapped into the
// line), links, strong, emphasis, strike-through, line breaks and, where asked, inline code;
// any other construct shows its content. Other players write these texts, so no raw HTML is
// ever rendered, a link goes only to an http or https address, and a link whose text is not
// its own address shows where it leads. The syntax tree is drawn directly: a long chat parses
// a thousand lines at once, and the general Markdown pipeline costs several times as much.
// The parser is the biggest part of the chat: this file loads only when a line needs it (see
// ChatMarkdown.tsx, which also keeps text without any syntax from ever coming here).
import type { Content, Root } from 'mdast';
import { fromMarkdown } from 'mdast-util-from-markdown';
import { gfmStrikethroughFromMarkdown } from 'mdast-util-gfm-strikethrough';
import { gfmStrikethrough } from 'micromark-extension-gfm-strikethrough';
import type { CSSProperties, ReactNode } from 'react';
import { linkifyUrls } from './chatText';

/** Only "~~text~~" beyond CommonMark: no bare-address or e-mail links of the extended syntax. */
const parseOptions = {
  extensions: [gfmStrikethrough({ singleTilde: false })],
  mdastExtensions: [gfmStrikethroughFromMarkdown],
};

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

type Node = Root | Content;

function plainText(node: Node): string {
  if ('value' in node && (node.type === 'text' || node.type === 'inlineCode')) return node.value;
  return 'children' in node ? (node.children as Node[]).map(plainText).join('') : '';
}

const linkLook: CSSProperties = { textDecoration: 'underline', overflowWrap: 'anywhere' };
const hostLook: CSSProperties = { fontSize: '0.85em', opacity: 0.75 };

function ChatLink({ href, text, children }: { href: string; text: string; children: ReactNode }) {
  const url = webAddress(href);
  // Any other target is text with no link at all: an empty address would lead to the page itself.
  if (!url) return <span className="chat-link-refused">{children}</span>;
  const shown = text.trim();
  const own = shown === href || shown === url.href;
  return (
    <>
      <a href={url.href} target="_blank" rel="noopener noreferrer" title={url.href} style={linkLook}>
        {children}
      </a>
      {!own && (
        <span className="chat-link-host" style={hostLook} title={url.href}>
          {' '}({url.host})
        </span>
      )}
    </>
  );
}

const blocks: ReadonlySet<string> = new Set(['paragraph', 'heading', 'blockquote', 'list', 'listItem', 'table', 'tableRow', 'tableCell']);

function draw(nodes: readonly Node[], code: boolean): ReactNode[] {
  const out: ReactNode[] = [];
  nodes.forEach((node, at) => {
    const inner = (): ReactNode[] => ('children' in node ? draw(node.children as Node[], code) : []);
    switch (node.type) {
      case 'text':
        out.push(node.value);
        return;
      case 'strong':
        out.push(<strong key={at}>{inner()}</strong>);
        return;
      case 'emphasis':
        out.push(<em key={at}>{inner()}</em>);
        return;
      case 'delete':
        out.push(<del key={at}>{inner()}</del>);
        return;
      case 'break':
        out.push(<br key={at} />);
        return;
      case 'link':
        out.push(
          <ChatLink key={at} href={node.url} text={plainText(node)}>
            {inner()}
          </ChatLink>,
        );
        return;
      case 'inlineCode':
      case 'code':
        out.push(code ? <code key={at}>{node.value}</code> : node.value);
        return;
      case 'html':
      case 'image':
      case 'imageReference':
      case 'definition':
      case 'footnoteDefinition':
      case 'thematicBreak':
        // Raw HTML is never drawn, nor is anything that would load or define elsewhere.
        return;
      default:
        // Paragraphs, headings, quotes and lists give their content, blocks a blank apart.
        if (out.length > 0 && blocks.has(node.type)) out.push(' ');
        out.push(...inner());
    }
  });
  return out;
}

/** The text's Markdown as drawn. */
export function drawChatMarkdown(text: string, code = false): ReactNode {
  return draw(fromMarkdown(linkifyUrls(text), parseOptions).children, code);
}
