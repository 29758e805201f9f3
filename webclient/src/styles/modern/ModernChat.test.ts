import { describe, expect, it } from 'vitest';
import { addChatMessage, chatReducer, initialChatState, type ChatMessage } from '../../features/chat/chatSlice';
import { modernRowView } from './ModernChat';

function message(line: string): ChatMessage {
  const state = chatReducer(initialChatState, addChatMessage(line));
  return state.messages[0] as ChatMessage;
}

describe('Modern chat rows', () => {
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
