// The chat input's keys as each style sets them up: one table, the styles differing only in
// their options.
import type { KeyboardEvent } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { chatInputKeys, type ChatInputKeyOptions } from './chatInputKeys';

const sent = vi.hoisted(() => [] as string[]);
vi.mock('./chatSend', () => ({ submitChatInput: (text: string) => sent.push(text) }));

beforeEach(() => {
  sent.length = 0;
});

/** A completion that has a name to offer: it takes every Tab. */
const offering = { onTab: (event: KeyboardEvent) => event.key === 'Tab' };

const styles: readonly (readonly [string, ChatInputKeyOptions])[] = [
  ['Original', { escapeLeaves: true }],
  ['Terminal', { completion: offering, escapeLeaves: true }],
  ['Modern', { completion: offering, composingEnterWaits: true }],
  ['Java', { completion: offering, blankStays: true }],
];

interface Pressed {
  readonly sent: readonly string[];
  /** The field afterwards, when it was set. */
  readonly field: string | undefined;
  readonly prevented: boolean;
  readonly left: boolean;
}

function press(options: ChatInputKeyOptions, input: string, key: string, isComposing = false): Pressed {
  let field: string | undefined;
  let prevented = false;
  let left = false;
  const event = {
    key,
    nativeEvent: { isComposing },
    preventDefault: () => (prevented = true),
    currentTarget: { blur: () => (left = true) },
  } as unknown as KeyboardEvent<HTMLInputElement>;
  chatInputKeys(input, (text) => (field = text), options).onKeyDown(event);
  return { sent: [...sent], field, prevented, left };
}

const sends = (line: string): Pressed => ({ sent: [line], field: '', prevented: true, left: false });
const nothing: Pressed = { sent: [], field: undefined, prevented: false, left: false };

// What each style does, in the order of `styles`: Original, Terminal, Modern, Java.
const cases: readonly (readonly [string, string, string, boolean, readonly Pressed[]])[] = [
  ['Enter sends the line', 'hello', 'Enter', false, [sends('hello'), sends('hello'), sends('hello'), sends('hello')]],
  [
    'Enter on a blank line',
    '   ',
    'Enter',
    false,
    [sends('   '), sends('   '), sends('   '), { ...nothing, prevented: true }],
  ],
  ['Enter that ends a composition', 'kana', 'Enter', true, [sends('kana'), sends('kana'), nothing, sends('kana')]],
  [
    'Escape',
    'hello',
    'Escape',
    false,
    [{ ...nothing, left: true }, { ...nothing, left: true }, nothing, nothing],
  ],
  // Tab goes to the completion where there is one; Original has none.
  ['Tab', 'hello', 'Tab', false, [nothing, nothing, nothing, nothing]],
  ['another key', 'hello', 'a', false, [nothing, nothing, nothing, nothing]],
];

describe.each(styles.map(([name, options], at) => ({ name, options, at })))('the $name chat', ({ options, at }) => {
  it.each(cases)('%s', (_, input, key, composing, outcomes) => {
    expect(press(options, input, key, composing)).toEqual(outcomes[at]);
  });

  it('the Send button sends like Enter', () => {
    chatInputKeys('hi there', () => {}, options).submit();
    expect(sent).toEqual(['hi there']);
  });
});

