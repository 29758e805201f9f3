// A chat message's text as the little Markdown chat allows: paragraphs (unwrapped into the
// line), links, strong, emphasis, strike-through, line breaks and, where asked, inline code;
// any other construct shows its content. Other players write these texts, so no raw HTML is
// ever rendered, a link goes only to an http or https address, and a link whose text is not
// its own address, or whose host is not plain ASCII, shows where it leads. The syntax tree is
// drawn directly: a long chat parses a thousand lines at once, and the general Markdown pipeline
// costs several times as much.
// The parser is the biggest part of the chat: this file loads only when a line needs it (see
// ChatMarkdown.tsx, which also keeps text without any syntax from ever coming here).
import type { Content, Root } from 'mdast';
import { fromMarkdown } from 'mdast-util-from-markdown';
import { gfmStrikethroughFromMarkdown } from 'mdast-util-gfm-strikethrough';
import { gfmStrikethrough } from 'micromark-extension-gfm-strikethrough';
import type { CSSProperties, ReactNode } from 'react';
import { linkifyUrls } from './chatText';
import { wrappedRealmText } from '../../shared/longRuns';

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

/**
 * Whether a host is not written in plain ASCII: the address parser gives such a host in its
 * ASCII (punycode) form, whose labels begin with "xn--". A look-alike letter from another script
 * then shows as what it is.
 */
export function isInternationalHost(url: URL): boolean {
  return url.hostname.split('.').some((label) => label.startsWith('xn--'));
}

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
      {(!own || isInternationalHost(url)) && (
        <span className="chat-link-host" style={hostLook} title={url.href}>
          {' '}({url.host})
        </span>
      )}
    </>
  );
}

const blocks: ReadonlySet<string> = new Set(['paragraph', 'heading', 'blockquote', 'list', 'listItem', 'table', 'tableRow', 'tableCell']);

/**
 * Draws the nodes onto the end of `out`. A container's content goes straight onto the same list,
 * never spread into a call: a line may hold tens of thousands of nodes, and spreading them as
 * arguments overflows the stack.
 */
function drawInto(nodes: readonly Node[], code: boolean, out: ReactNode[]): void {
  for (const node of nodes) {
    const inner = (): ReactNode[] => {
      const drawn: ReactNode[] = [];
      if ('children' in node) drawInto(node.children as Node[], code, drawn);
      return drawn;
    };
    // Unique among the nodes drawn side by side, also when paragraphs are unwrapped into one line.
    const key = out.length;
    switch (node.type) {
      case 'text':
        out.push(wrappedRealmText(node.value));
        break;
      case 'strong':
        out.push(<strong key={key}>{inner()}</strong>);
        break;
      case 'emphasis':
        out.push(<em key={key}>{inner()}</em>);
        break;
      case 'delete':
        out.push(<del key={key}>{inner()}</del>);
        break;
      case 'break':
        out.push(<br key={key} />);
        break;
      case 'link':
        out.push(
          <ChatLink key={key} href={node.url} text={plainText(node)}>
            {inner()}
          </ChatLink>,
        );
        break;
      case 'inlineCode':
      case 'code':
        out.push(code ? <code key={key}>{node.value}</code> : node.value);
        break;
      case 'html':
      case 'image':
      case 'imageReference':
      case 'definition':
      case 'footnoteDefinition':
      case 'thematicBreak':
        // Raw HTML is never drawn, nor is anything that would load or define elsewhere.
        break;
      default:
        // Paragraphs, headings, quotes and lists give their content, blocks a blank apart.
        if (out.length > 0 && blocks.has(node.type)) out.push(' ');
        if ('children' in node) drawInto(node.children as Node[], code, out);
    }
  }
}

/**
 * The longest text that goes to the Markdown parser. The parser's emphasis and bracket matching
 * grows with the square of the number of delimiters, so a hostile line of many thousand "*" or
 * "[" would hold the page for seconds to minutes. A player's chat text is at most 480 bytes, and
 * the worst texts of this length parse in under ten milliseconds (`npm run bench:markdown`);
 * longer texts come only from the server, and show as plain text with their addresses linked.
 */
export const markdownLengthLimit = 600;

// The bare addresses that `linkifyUrls` links: from a word boundary, "http://" or "https://",
// over the characters an address may hold, ending on one that cannot close a sentence.
const bareAddress = /\bhttps?:\/\/[A-Za-z0-9\-+&@#/%?=~_|!:,.;]*[A-Za-z0-9\-+&@#/%=~_|]/gi;

/**
 * The most addresses linked in a text too long for the parser: more than a text of the length
 * limit can hold. The rest stay text, so that a line of many thousand addresses is not many
 * thousand links to build.
 */
export const plainLinkLimit = 100;

/** A text too long for the parser: the text itself, its first bare addresses as links. */
export function drawPlain(text: string): ReactNode[] {
  const out: ReactNode[] = [];
  let from = 0;
  let links = 0;
  for (const match of text.matchAll(bareAddress)) {
    if (links === plainLinkLimit) break;
    links += 1;
    const at = match.index;
    if (at > from) out.push(wrappedRealmText(text.slice(from, at)));
    const address = match[0];
    out.push(
      <ChatLink key={out.length} href={address} text={address}>
        {wrappedRealmText(address)}
      </ChatLink>,
    );
    from = at + address.length;
  }
  if (from < text.length) out.push(wrappedRealmText(text.slice(from)));
  return out;
}

/**
 * Parsed drawings already made, by text and form. A chat row is drawn again whenever its panel
 * mounts (a tab or a style switched, a panel shown again); its text never changes, so it is
 * parsed once. Room for every message the chat keeps, in both forms (with and without inline
 * code); the texts are at most the length limit, so the whole stays small.
 */
const drawn = new Map<string, ReactNode>();
const drawingCacheSize = 2000;

function remembered(key: string, make: () => ReactNode): ReactNode {
  if (drawn.has(key)) {
    const known = drawn.get(key);
    // The most recently used stay longest.
    drawn.delete(key);
    drawn.set(key, known);
    return known;
  }
  const made = make();
  drawn.set(key, made);
  if (drawn.size > drawingCacheSize) drawn.delete(drawn.keys().next().value as string);
  return made;
}

/**
 * The most list and quote markers read at the start of one line. Lists and quotes are drawn as
 * their content, so the markers past the first few change nothing on screen, while the parser's
 * work grows with the square of the depth: 290 nested lists in one chat text took over 30 ms.
 */
export const markdownNestingLimit = 8;

// One list or quote marker at the start of a line, with the blanks around it. A list marker is
// followed by a blank or the line's end: "*a*", "+1" and "1.5" are no markers.
const blockMarker = /[ \t]*(?:(?:[-+*]|[0-9]{1,9}[.)])(?:[ \t]+|$)|>[ \t]?)/y;
const lineBreak = /(\r\n|\r|\n)/;

function capLineNesting(line: string): string {
  let markers = 0;
  let keptEnd = 0;
  let end = 0;
  blockMarker.lastIndex = 0;
  while (blockMarker.exec(line) !== null) {
    markers += 1;
    end = blockMarker.lastIndex;
    if (markers === markdownNestingLimit) keptEnd = end;
  }
  return markers > markdownNestingLimit ? line.slice(0, keptEnd) + line.slice(end) : line;
}

/** The text with each line's list and quote markers past the nesting limit left out. */
export function capNesting(text: string): string {
  return text
    .split(lineBreak)
    .map((part, at) => (at % 2 === 0 ? capLineNesting(part) : part))
    .join('');
}

/** The text parsed as Markdown and drawn, whatever its length. */
export function drawParsedMarkdown(text: string, code = false): ReactNode[] {
  const out: ReactNode[] = [];
  drawInto(fromMarkdown(linkifyUrls(capNesting(text)), parseOptions).children, code, out);
  return out;
}

/** The text's Markdown as drawn: parsed when short enough, else as written with its links. */
export function drawChatMarkdown(text: string, code = false): ReactNode {
  // Drawing a long text as written takes one pass over it, and keeping it would copy it.
  if (text.length > markdownLengthLimit) return drawPlain(text);
  return remembered(`${code ? 'c' : 'p'}${text}`, () => drawParsedMarkdown(text, code));
}
