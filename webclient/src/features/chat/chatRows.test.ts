import { createElement as h } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { beforeAll, describe, expect, it } from 'vitest';
import { ChatMarkdown, chatMarkdownDrawing } from './ChatMarkdown';
import { capNesting, drawChatMarkdown, markdownLengthLimit, markdownNestingLimit, plainLinkLimit } from './chatMarkdownDrawing';
import { chatReducer, addChatMessage, initialChatState, type ChatMessage } from './chatSlice';
import { LegacyChatMessage } from './LegacyChat';

const markup = (text: string, code = false): string => renderToStaticMarkup(h(ChatMarkdown, { text, code }));
/** Markup with the pieces of its long runs joined again: the text as a reader sees it. */
const runsJoined = (html: string): string =>
  html.replace(/<wbr\/>/g, '').replace(/<span style="word-break:break-all">([^<]*)<\/span>/g, '$1');
/** The opening tags of the links in some markup. */
const links = (html: string): string[] => html.match(/<a [^>]*>/g) ?? [];

// Runs before the parser is loaded: the first block of the file.
describe('chat text before its Markdown parser has loaded', () => {
  it('shows a line with Markdown as its plain text, and drawn once the parser is there', async () => {
    const text = '**bold** and [site](https://elsewhere.example/p)';
    expect(markup(text)).toBe(text);
    await chatMarkdownDrawing.load();
    const html = markup(text);
    expect(html).toMatch(/^<strong>bold<\/strong> and <a href="https:\/\/elsewhere\.example\/p"[^>]*>site<\/a>/);
    expect(html).toContain('(elsewhere.example)');
  });
});

describe('chat text as Markdown', () => {
  beforeAll(async () => {
    await chatMarkdownDrawing.load();
  });

  it('links only http and https targets, and never with an empty address', () => {
    for (const text of ['[x](javascript:alert(1))', '[x](data:text/html,hi)', '[x]()', '[x](/relative)', '[x](mailto:a@b.c)']) {
      const html = markup(text);
      expect(links(html), text).toEqual([]);
      expect(html, text).toContain('x');
    }
  });

  it('shows the host of a link whose text is not its own address, and opens links outside', () => {
    const html = markup('[official site](https://elsewhere.example/p)');
    expect(links(html)).toHaveLength(1);
    expect(links(html)[0]).toMatch(/href="https:\/\/elsewhere\.example\/p"/);
    expect(links(html)[0]).toMatch(/target="_blank"/);
    expect(links(html)[0]).toMatch(/title="https:\/\/elsewhere\.example\/p"/);
    expect(html).toContain('(elsewhere.example)');
    const bare = markup('see https://plain.example/a');
    expect(links(bare)[0]).toMatch(/href="https:\/\/plain\.example\/a"/);
    expect(bare).not.toContain('(plain.example)');
  });

  it('renders no raw HTML and no element beyond the allowed ones', () => {
    const html = markup('<img src=x onerror=alert(1)> # not a heading **b** *i* ~~s~~ `c`');
    expect(html).not.toMatch(/<img|<h1|<code|<p>/);
    expect(html).toMatch(/<strong>b<\/strong>/);
    expect(html).toMatch(/<em>i<\/em>/);
    expect(html).toMatch(/<del>s<\/del>/);
    expect(markup('`c`', true)).toMatch(/<code>c<\/code>/);
    expect(markup('# Title')).toBe('Title');
  });
});

describe('chat text that a hostile server sends', () => {
  beforeAll(async () => {
    await chatMarkdownDrawing.load();
  });

  // A drawing that grows with the square of these lines runs far past the test's
  // time limit; a linear one takes milliseconds, however busy the machine.
  const squareGuardMs = 30_000;

  // Each of these threw (the stack overflowed) or held the page for seconds on end.
  it.each([
    ['80,000 code spans', '`a` '.repeat(80_000)],
    ['80,000 escaped line ends', 'a\\\r'.repeat(80_000)],
    ['64,000 opening brackets', '['.repeat(64_000)],
    ['16,000 emphasised letters', '*a*b'.repeat(16_000)],
    ['16,000 stars around a word', `${'*'.repeat(8_000)}a${'*'.repeat(8_000)}`],
  ])('%s draw at once, as the text itself', (_name, text) => {
    for (const code of [false, true]) {
      const html = runsJoined(markup(text, code));
      expect(html.replace(/&#x60;/g, '`').replace(/&#x27;/g, "'")).toContain(text.slice(0, 400));
    }
  }, squareGuardMs);

  it('links the addresses of a line too long for Markdown, and shows its syntax as written', () => {
    const text = `${'x'.repeat(markdownLengthLimit)} **bold** see https://plain.example/a, or [this](https://elsewhere.example/)`;
    const html = markup(text);
    expect(html).not.toContain('<strong>');
    expect(html).toContain('**bold**');
    expect(links(html).map((tag) => /href="([^"]*)"/.exec(tag)?.[1])).toEqual(['https://plain.example/a', 'https://elsewhere.example/']);
    expect(html).not.toContain('(plain.example)');
  });

  it('links only the first addresses of a line of thousands, and shows the rest as text', () => {
    const text = Array.from({ length: 5000 }, (_, at) => `https://a.example/${at}`).join(' ');
    const html = markup(text);
    expect(links(html)).toHaveLength(plainLinkLimit);
    expect(links(html).at(-1)).toContain(`href="https://a.example/${plainLinkLimit - 1}"`);
    expect(html).toContain('https://a.example/4999');
  }, squareGuardMs);

  it('parses a text up to the length limit, and draws a longer one as written', () => {
    const at = (length: number): string => `**b** ${'y'.repeat(length - 6)}`;
    expect(at(markdownLengthLimit)).toHaveLength(markdownLengthLimit);
    expect(runsJoined(markup(at(markdownLengthLimit)))).toMatch(/^<strong>b<\/strong> y+$/);
    expect(runsJoined(markup(at(markdownLengthLimit + 1)))).toMatch(/^\*\*b\*\* y+$/);
  });

  it.each<[string, string, string]>([
    ['290 nested lists', `${'- '.repeat(290)}**a**`, `${'- '.repeat(markdownNestingLimit)}**a**`],
    ['580 nested quotes', `${'>'.repeat(580)}a`, `${'>'.repeat(markdownNestingLimit)}a`],
    ['mixed markers with blanks', `${' 1. > * '.repeat(30)}a`, `${' 1. > * '.repeat(2)} 1. > a`],
    ['each line on its own', `${'- '.repeat(20)}a\r\n${'+ '.repeat(9)}b\r- c`, `${'- '.repeat(markdownNestingLimit)}a\r\n${'+ '.repeat(markdownNestingLimit)}b\r- c`],
    ['up to the limit, unchanged', `${'- '.repeat(markdownNestingLimit)}a`, `${'- '.repeat(markdownNestingLimit)}a`],
    ['what only looks like markers', `${'*a* +1 1.5 -x '.repeat(20)}`, `${'*a* +1 1.5 -x '.repeat(20)}`],
  ])('reads %s only to the nesting limit, drawn the same', (_name, text, capped) => {
    expect(capNesting(text)).toBe(capped);
    expect(markup(text)).toBe(markup(capped));
  });

  it('parses a line once for its life, however often its row is drawn again', () => {
    const text = `**kept** ${Math.random()}`;
    const first = drawChatMarkdown(text);
    expect(drawChatMarkdown(text)).toBe(first);
    expect(drawChatMarkdown(text, true)).not.toBe(first);
  });

  // "а" below is the Cyrillic letter, not the Latin one.
  it.each([
    ['its own address, on a host in another script', '[https://аpple.com](https://аpple.com)', 'xn--pple-43d.com'],
    ['another text, on a host in another script', '[apple](https://аpple.com/id)', 'xn--pple-43d.com'],
    ['its own address, written in punycode', '[https://xn--pple-43d.com](https://xn--pple-43d.com)', 'xn--pple-43d.com'],
    ['its own address, in plain ASCII', '[https://apple.com](https://apple.com)', undefined],
  ])('a link whose text is %s shows the ASCII host beside it only when the host is not plain ASCII', (_name, text, host) => {
    const html = markup(text);
    expect(links(html)).toHaveLength(1);
    const hint = /class="chat-link-host"[^>]*> \(([^)]*)\)/.exec(html)?.[1];
    expect(hint).toBe(host);
  });
});

function message(line: string): ChatMessage {
  const state = chatReducer(initialChatState, addChatMessage(line));
  return state.messages[0] as ChatMessage;
}

describe('chat rows', () => {
  it('the Legacy row shows the speaker once, then the message text', () => {
    const html = renderToStaticMarkup(h(LegacyChatMessage, { message: message('(3) - Bob: hi there'), playerNames: 'bob', ownName: 'Ann' }));
    expect(html.match(/Bob/g)).toHaveLength(1);
    expect(html).toContain('[Bob]:');
    expect(html).toContain('hi there');
  });
});
