import { createElement as h } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { beforeAll, describe, expect, it } from 'vitest';
import { modernRowView } from '../../styles/modern/ModernChat';
import { ChatMarkdown, chatMarkdownDrawing } from './ChatMarkdown';
import { chatReducer, addChatMessage, initialChatState, type ChatMessage } from './chatSlice';
import { LegacyChatMessage } from './LegacyChat';

const markup = (text: string, code = false): string => renderToStaticMarkup(h(ChatMarkdown, { text, code }));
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

  const known = (names: string[]) => (lower: string) => names.includes(lower);
  it.each([
    // An unknown speaker without a channel is no speaker: the whole line, colon kept, as a system line.
    ['Notice: the gates close', [], { text: 'Notice: the gates close', system: true }],
    ['Notice: the gates close', ['notice'], { speaker: 'Notice', text: 'the gates close', system: false }],
    ['(3) - Bob: hi', [], { speaker: 'Bob', text: 'hi', system: false }],
    ['*Bob: hi', ['bob'], { text: '*Bob: hi', system: true }],
    ['*Bob waves', ['bob'], { text: '*Bob waves', emote: { name: 'Bob', rest: 'waves' }, system: false }],
    ['*Bob waves', [], { text: '*Bob waves', system: true }],
    ['(3) - Bob: `quoted`', [], { speaker: 'Bob', text: 'quoted', system: false }],
    ['(7) - [Tallowick] Zed: hi', [], { irc: 'Zed', speaker: '[Tallowick] Zed', text: 'hi', system: false }],
  ])('%s with known %j', (line, names, view) => {
    const { key, ...shown } = modernRowView(message(line), known(names));
    expect(shown).toEqual(view);
    expect(key).toMatch(/^[0-9a-z]+$/);
  });
});
