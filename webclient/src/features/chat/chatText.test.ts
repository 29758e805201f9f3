import { describe, expect, it } from 'vitest';
import { testStore } from '../../store/testing';
import { addChatMessage, addReaction, chatLimit, chatReducer, clearChat, initialChatState, reactionKeyLimit } from './chatSlice';
import { createChatSender } from './chatSend';
import { channelName, channelOfInfo, chatPacketText, cutToBytes, ircSender, linkifyUrls, ownChannel, parseEmote, unreadableChannel } from './chatText';
import { createTitleFlash } from './mentions';
import { mentionsName } from './mentionsName';
import { applyName, nameSlot, suggestNames } from './nameCompletion';
import { parseChatLine } from './parseChatLine';
import { channelTitle } from './ChannelBadge';
import { reactionEmoji, reactionKey } from './reactions';

const utf8 = (text: string): number => new TextEncoder().encode(text).length;

describe('parseChatLine', () => {
  it.each([
    ['(12) - Bob: hello', { channel: 12, name: 'Bob', text: 'hello', raw: 'Bob: hello' }],
    ['[Staff] Ann: restart soon', { announcement: 'staff', name: 'Ann', text: 'restart soon', raw: 'Ann: restart soon' }],
    ['[Deed] Bob earned: Slayer', { announcement: 'deed', text: 'Bob earned: Slayer' }],
    ['(3) - [Staff] x', { channel: 3, text: '[Staff] x' }],
    ['[Valar] (2) - Eru: let there be', { announcement: 'valar', channel: 2, name: 'Eru', text: 'let there be', raw: 'Eru: let there be' }],
    ['the gates close', { text: 'the gates close' }],
    // The speaker is not trimmed; the text is.
    [' *Bob :  waves ', { name: ' *Bob ', text: 'waves', raw: ' *Bob :  waves ' }],
    ['[King] Long live: the king', { announcement: 'king', text: 'Long live: the king' }],
    ['(x) - Bob: hi', { name: '(x) - Bob', text: 'hi', raw: '(x) - Bob: hi' }],
    // A channel too large to read still leaves the line: it is a channel, but nobody's own.
    ['(99999999999999999999) - Bob: hi', { channel: unreadableChannel, name: 'Bob', text: 'hi', raw: 'Bob: hi' }],
    ['(9007199254740992) - *Bob waves', { channel: unreadableChannel, text: '*Bob waves' }],
    ['(9007199254740991) - Bob: hi', { channel: 9007199254740991, name: 'Bob', text: 'hi', raw: 'Bob: hi' }],
  ])('%s', (line, fields) => {
    expect(parseChatLine(line)).toEqual(fields);
  });
});

describe('cutToBytes and the chat packet text', () => {
  const euro = '€'; // three bytes
  const dragon = '\u{1F409}'; // four bytes, a surrogate pair
  it.each([
    ['exactly 480 bytes stays whole', 'a'.repeat(480), 'a'.repeat(480)],
    ['481 bytes lose the last', 'a'.repeat(481), 'a'.repeat(480)],
    ['a character that would cross the limit goes whole', 'a'.repeat(478) + euro, 'a'.repeat(478)],
    ['a surrogate pair is never split', 'a'.repeat(477) + dragon, 'a'.repeat(477)],
    ['a pair that fits stays', 'a'.repeat(476) + dragon + 'b', 'a'.repeat(476) + dragon],
    ['short text is unchanged', 'hi', 'hi'],
  ])('%s', (_, text, cut) => {
    expect(cutToBytes(text)).toBe(cut);
    expect(utf8(cutToBytes(text))).toBeLessThanOrEqual(480);
  });

  it('counts a lone surrogate as the three bytes it is sent as', () => {
    expect(cutToBytes('a\uD83Db', 4)).toBe('a\uD83D');
    expect(cutToBytes('a\uD83Db', 3)).toBe('a');
  });

  it('removes NUL before cutting, so a pasted NUL cannot split the packet', () => {
    expect(chatPacketText('hi\0there')).toBe('hithere');
    expect(chatPacketText('\0'.repeat(10) + 'a'.repeat(480))).toBe('a'.repeat(480));
  });
});

describe('linkifyUrls', () => {
  it.each([
    ['see https://example.com/a?b=1.', 'see [https://example.com/a?b=1](https://example.com/a?b=1).'],
    ['HTTP://X.ORG, then', '[HTTP://X.ORG](HTTP://X.ORG), then'],
    ['two http://a.b and https://c.d/e_f!', 'two [http://a.b](http://a.b) and [https://c.d/e_f](https://c.d/e_f)!'],
    ['no address here', 'no address here'],
    ['ftp://a.b stays', 'ftp://a.b stays'],
    ['xhttps://a.b is inside a word', 'xhttps://a.b is inside a word'],
    // Addresses already inside link syntax are left alone.
    ['[site](https://elsewhere.example)', '[site](https://elsewhere.example)'],
    ['[https://a.b](https://a.b)', '[https://a.b](https://a.b)'],
    ['<https://a.b/c>', '<https://a.b/c>'],
    ['`https://a.b`', '`https://a.b`'],
    ['[x](https://a.b) and https://c.d', '[x](https://a.b) and [https://c.d](https://c.d)'],
  ])('%s', (text, linked) => {
    expect(linkifyUrls(text)).toBe(linked);
  });
});

describe('emotes, channels and the IRC bridge', () => {
  const names = new Set(['bob', 'ann']);
  it.each([
    ['*Bob waves', { name: 'Bob', rest: 'waves' }],
    ['  *BOB waves at Ann  ', { name: 'BOB', rest: 'waves at Ann' }],
    ['*Carl waves', undefined],
    ['*Bob', undefined],
    ['*Bob ', undefined],
    ['Bob waves', undefined],
  ])('parseEmote %s', (text, emote) => {
    expect(parseEmote(text, names)).toEqual(emote);
  });

  it('reads channels from info texts and the character from the players list', () => {
    expect([channelOfInfo('MWK-3'), channelOfInfo('F-12  '), channelOfInfo('FDB'), channelOfInfo('F-')]).toEqual([3, 12, undefined, undefined]);
    const players = [
      { name: 'Ann', info: 'F-1' },
      { name: 'Bob', info: 'E-4' },
      { name: 'Ann', info: 'F-2' },
    ];
    expect([ownChannel(players, 'Ann'), ownChannel(players, 'Cid'), ownChannel(players, undefined)]).toEqual([2, undefined, undefined]);
  });

  it('shows a channel too large to read as another channel than the reader\'s', () => {
    const { channel } = parseChatLine('(99999999999999999999) - Bob: hi');
    const ownOfHugeInfo = channelOfInfo('F-99999999999999999999');
    expect(ownOfHugeInfo).toBeUndefined();
    expect([channelTitle(channel as number, 3), channelTitle(channel as number, undefined)]).toEqual(['Channel ? (you are on 3)', 'Channel ?']);
  });

  it('names channel 7 only, and reads IRC senders', () => {
    expect([channelName(7), channelName(3)]).toEqual(['Tallowick', undefined]);
    expect([ircSender('[Tallowick] Ann '), ircSender('[Tallowick]   '), ircSender('Ann'), ircSender(undefined)]).toEqual([
      'Ann',
      undefined,
      undefined,
      undefined,
    ]);
  });
});

describe('mentionsName', () => {
  it.each([
    ['@Ann,', 'Ann', true],
    ['hi @ANN', 'Ann', true],
    ['@Anna', 'Ann', false],
    ['x@Ann', 'Ann', false],
    ['hi @Ann-', 'Ann', false],
    ['(@Ann)', 'Ann', true],
    ['', 'Ann', false],
    ['@', '', false],
    // Characters that mean something in a regular expression are taken literally.
    ['hi @a.b', 'a.b', true],
    ['hi @axb', 'a.b', false],
    ['ping @J+J!', 'J+J', true],
    ['ping @JJJ', 'J+J', false],
    ['@[x]', '[x]', true],
    ['@x', '[x]', false],
  ])('%s names %s: %s', (text, name, expected) => {
    expect(mentionsName(text, name)).toBe(expected);
  });
});

describe('reactionKey', () => {
  it('is base-36 FNV-1a over the speaker, a newline and the text', () => {
    expect(reactionKey('abc', 'abc')).toBe('gctj65');
    expect(reactionKey('(3) - Abc ', ' abc ')).toBe('gctj65');
    expect(reactionKey(undefined, 'x')).toBe(reactionKey('', 'x'));
    // UTF-16 units, not code points: the dragon is two units.
    expect(reactionKey('a', '\u{1F409}')).not.toBe(reactionKey('a', '\uD83D'));
  });

  it('knows only the table codes', () => {
    expect([reactionEmoji('up'), reactionEmoji('LAUGH'), reactionEmoji('constructor')]).toEqual(['\u{1F44D}', undefined, undefined]);
  });
});

describe('name completion', () => {
  const players = ['Al', 'Alan', 'Bea', 'Thalion'];
  const suggest = (input: string, candidates = players, own = 'Thalion') => {
    const slot = nameSlot(input);
    return slot ? suggestNames(slot.partial, candidates, own) : [];
  };

  it.each([
    ['/w a', ['Al', 'Alan']],
    ['/w al', ['Alan']],
    ['/WHISPER  b', ['Bea']],
    ['/w t', []],
    ['/w ', ['Al', 'Alan', 'Bea']],
    ['/wave a', []],
    ['Hi @al', ['Alan']],
    ['mail@al', []],
    ['hello', []],
  ])('%s suggests %j', (input, names) => {
    expect(suggest(input)).toEqual(names);
  });

  it('skips doubles, blanks and stars, and stops at six', () => {
    const many = ['*Cid', 'cid', 'Dan Two', '', 'Eve', 'Fay', 'Gil', 'Hal', 'Ivy', 'Jon'];
    expect(suggestNames('', many, undefined)).toEqual(['Cid', 'Eve', 'Fay', 'Gil', 'Hal', 'Ivy']);
  });

  it('puts the name into the command or after the "@"', () => {
    const command = nameSlot('/Duel al');
    const mention = nameSlot('Hi @al');
    expect(command && applyName('/Duel al', command, 'Alan')).toBe('/Duel Alan ');
    expect(mention && applyName('Hi @al', mention, 'Alan')).toBe('Hi @Alan ');
  });
});

describe('chat messages in the store', () => {
  it('keeps the newest 1,000 and keeps ids rising across a clear', () => {
    let state = initialChatState;
    for (let n = 1; n <= chatLimit + 1; n += 1) state = chatReducer(state, addChatMessage(`line ${n}`));
    expect(state.messages).toHaveLength(chatLimit);
    expect(state.messages[0]).toMatchObject({ id: 2, text: 'line 2' });
    expect(state.messages.at(-1)).toMatchObject({ id: chatLimit + 1, text: `line ${chatLimit + 1}` });
    expect(typeof state.messages[0]?.timestamp).toBe('string');
    state = chatReducer(chatReducer(state, clearChat()), addChatMessage('after'));
    expect(state.messages).toEqual([expect.objectContaining({ id: chatLimit + 2, text: 'after' })]);
  });

  it('brings an evicted reaction key back as the newest', () => {
    const store = testStore();
    for (let n = 0; n <= reactionKeyLimit; n += 1) store.dispatch(addReaction(`k${n}`, 'up', 'Ann'));
    expect(store.getState().chat.reactions.has('k0')).toBe(false);
    store.dispatch(addReaction('k0', 'fire', 'Bob'));
    const keys = [...store.getState().chat.reactions.keys()];
    expect(keys.at(-1)).toBe('k0');
    expect(keys).not.toContain('k1');
    expect(store.getState().chat.reactions.get('k0')?.get('fire')).toEqual(['Bob']);
  });
});

describe('submitting chat input', () => {
  function sender() {
    const sent: string[] = [];
    const dispatched: unknown[] = [];
    const timers: { callback: () => void; ms: number }[] = [];
    const chat = createChatSender({
      sendChat: (text) => sent.push(text),
      dispatch: (action) => dispatched.push(action),
      setTimer: (callback, ms) => timers.push({ callback, ms }),
    });
    const runTimers = () => {
      for (const timer of timers.splice(0)) timer.callback();
    };
    return { chat, sent, dispatched, timers, runTimers };
  }

  it.each([
    ['/Deeds', { type: 'DEEDS_OPEN' }],
    ['  /deeds ', { type: 'DEEDS_OPEN' }],
    ['/ravens', { type: 'RAVENS_OPEN' }],
    ['/RAVEN', { type: 'RAVENS_OPEN', to: ' ' }],
  ])('%s opens its dialog 150 ms later and sends nothing', (input, action) => {
    const { chat, sent, dispatched, timers, runTimers } = sender();
    chat.submitChatInput(input);
    expect(timers.map((timer) => timer.ms)).toEqual([150]);
    expect(dispatched).toEqual([]);
    runTimers();
    expect(dispatched).toEqual([action]);
    expect(sent).toEqual([]);
  });

  it.each([
    ['/deeds now', '/deeds now'],
    ['/raven Bob hello', '/raven Bob hello'],
    ['  hello  ', 'hello'],
    ['a\0b', 'ab'],
    ['x'.repeat(500), 'x'.repeat(480)],
  ])('%j is sent as %j', (input, line) => {
    const { chat, sent, timers } = sender();
    chat.submitChatInput(input);
    expect(sent).toEqual([line]);
    expect(timers).toEqual([]);
  });

  it('ignores empty input and sends reactions and commands cut and without NUL', () => {
    const { chat, sent } = sender();
    chat.submitChatInput('   ');
    chat.submitChatInput('\0');
    chat.sendReaction('gctj65', 'up');
    chat.sendChatText(`/report Bob ${'é'.repeat(300)}\0`);
    expect(sent[0]).toBe('/react gctj65 up');
    expect(sent).toHaveLength(2);
    expect(utf8(sent[1] as string)).toBeLessThanOrEqual(480);
    expect(sent[1]).not.toContain('\0');
  });
});

describe('the title flash', () => {
  function page() {
    const listeners = new Set<() => void>();
    const intervals = new Map<number, () => void>();
    let next = 1;
    const document = {
      title: 'Morvendel',
      visibilityState: 'hidden' as DocumentVisibilityState,
      addEventListener: (_: string, listener: () => void) => listeners.add(listener),
      removeEventListener: (_: string, listener: () => void) => listeners.delete(listener),
    };
    const flash = createTitleFlash({
      document: document as unknown as Document,
      setInterval: (callback) => {
        intervals.set(next, callback);
        return next++;
      },
      clearInterval: (handle) => intervals.delete(handle),
    });
    const tick = () => {
      for (const callback of intervals.values()) callback();
    };
    const show = () => {
      document.visibilityState = 'visible';
      for (const listener of [...listeners]) listener();
    };
    return { document, flash, tick, show, intervals, listeners };
  }

  it('alternates while hidden with the latest sender and restores the first title', () => {
    const p = page();
    p.flash.flash('Ann');
    p.document.title = 'Changed meanwhile';
    p.flash.flash('Bob');
    expect(p.intervals.size).toBe(1);
    p.tick();
    expect(p.document.title).toBe('@ Bob mentioned you');
    p.tick();
    expect(p.document.title).toBe('Morvendel');
    p.tick();
    p.show();
    expect(p.document.title).toBe('Morvendel');
    expect(p.intervals.size).toBe(0);
    expect(p.listeners.size).toBe(0);
  });

  it('does nothing while the page is visible', () => {
    const p = page();
    p.document.visibilityState = 'visible';
    p.flash.flash('Ann');
    expect(p.intervals.size).toBe(0);
    expect(p.document.title).toBe('Morvendel');
  });
});
