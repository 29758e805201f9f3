import { describe, expect, it } from 'vitest';
import { clipLine, inboxLine, parseRavenCommand, ravenTime, readNoteAt, sentLine } from './ravenTerminal';
import { cleanRavenText, firstWord, isAnswerableName, readReceiptText } from './ravenText';
import { parseSentRaven } from './sentRaven';

// Local times below are Berlin's; pinned so that the columns do not move with the machine.
process.env.TZ = 'Europe/Berlin';

/** Seconds since the epoch of a Berlin wall-clock time. */
const at = (text: string): number => new Date(text).getTime() / 1000;
const now = new Date('2026-03-12T15:30:00').getTime(); // a Thursday

describe('parseSentRaven', () => {
  it.each([
    ['a text with colons and its read time', 'MORVENDEL_RAVEN_SENT:12:100:Ann:see you: at noon:500', true, { id: 12, time: 100, to: 'Ann', text: 'see you: at noon', readAt: 500 }],
    ['an unread raven', 'MORVENDEL_RAVEN_SENT:12:100:Ann:see you:0  ', true, { id: 12, time: 100, to: 'Ann', text: 'see you', readAt: 0 }],
    ['line breaks in the text', 'MORVENDEL_RAVEN_SENT:3:9:Bob:one\ntwo:7', true, { id: 3, time: 9, to: 'Bob', text: 'one\ntwo', readAt: 7 }],
    ['a text that ends in digits of its own, without receipts', 'MORVENDEL_RAVEN_SENT:3:9:Bob:meet at 10:30', false, { id: 3, time: 9, to: 'Bob', text: 'meet at 10:30' }],
    ['a line with no read time although asked', 'MORVENDEL_RAVEN_SENT:3:9:Bob:hello', true, { id: 3, time: 9, to: 'Bob', text: 'hello' }],
  ])('reads %s', (_name, line, withReadTime, raven) => {
    expect(parseSentRaven(line, withReadTime)).toEqual(raven);
  });

  it.each(['MORVENDEL_RAVEN_SENT:x:9:Bob:hi', 'MORVENDEL_RAVEN_SENT_END', 'MORVENDEL_RAVEN:1:2:1:Bob:hi'])('refuses %j', (line) => {
    expect(parseSentRaven(line, true)).toBeUndefined();
  });
});

describe('raven texts', () => {
  it('flattens, trims and cuts the text without splitting a character, and drops NUL', () => {
    expect(cleanRavenText(' hi\n\tthere \0 you ')).toBe('hi there you');
    const long = '🐉'.repeat(451);
    expect(Array.from(cleanRavenText(long))).toHaveLength(450);
    expect(cleanRavenText(`${'a'.repeat(449)}🐉🐉`)).toBe(`${'a'.repeat(449)}🐉`);
  });

  it.each([
    ['Ann', true, 'Ann'],
    ['  Ann  ', true, 'Ann'],
    ['  Ann Smith ', false, 'Ann'],
    ['The Bank of Minas', false, 'The'],
    ['   ', false, ''],
  ])('%j can be answered: %s (first word %j)', (name, answerable, first) => {
    expect(isAnswerableName(name)).toBe(answerable);
    expect(firstWord(name)).toBe(first);
  });

  const readAt = 1_000_000;
  it.each([
    [59, 'Read just now'],
    [61, 'Read 1 minute ago'],
    [150, 'Read 2 minutes ago'],
    [3_600, 'Read 1 hour ago'],
    [7_200, 'Read 2 hours ago'],
    [86_400 * 29, 'Read 29 days ago'],
    [-30, 'Read just now'],
  ])('%d s after reading says %j', (seconds, text) => {
    expect(readReceiptText(readAt, (readAt + seconds) * 1000)).toBe(text);
  });

  it('gives the date after 30 days', () => {
    expect(readReceiptText(readAt, (readAt + 31 * 86_400) * 1000)).toBe(`Read on ${new Date(readAt * 1000).toLocaleDateString()}`);
  });
});

describe('raven lines for the text panel', () => {
  it.each([
    ['the same day', '2026-03-12T09:05:00', '09:05'],
    ['yesterday', '2026-03-11T23:59:00', 'Wed 23:59'],
    ['five days ago', '2026-03-07T08:00:00', 'Sat 08:00'],
    ['just under six days ago', '2026-03-06T15:30:01', 'Fri 15:30'],
    ['six days ago', '2026-03-06T15:30:00', 'Mar 06'],
    ['tomorrow', '2026-03-13T08:00:00', 'Mar 13'],
    ['last year', '2025-12-31T23:00:00', '2025-12-31'],
  ])('times a raven of %s as %j', (_name, time, text) => {
    expect(ravenTime(at(time), now)).toBe(text);
  });

  it.each([
    ['first line only, trimmed', '  hello \nworld', 10, 'hello'],
    ['a fit', 'abcdefghij', 10, 'abcdefghij'],
    ['a cut with its blanks removed', 'abcde  fghijk', 10, 'abcde...'],
    ['a width of 2 keeps one character', 'abcdef', 2, 'a...'],
  ])('clips %s', (_name, text, width, clipped) => {
    expect(clipLine(text, width)).toBe(clipped);
  });

  it('lays out an inbox line in its columns', () => {
    const raven = { id: 5, time: at('2026-03-12T09:05:00'), isNew: true, from: 'The Bank of Minas Tirith', text: 'Your loan is due today, friend.\nPay.' };
    const line = inboxLine(3, raven, 60, now);
    expect(line).toBe(' 3.* 09:05      The Bank of M... Your loan is due today,...');
    expect(line.length).toBeLessThanOrEqual(60);
    expect(inboxLine(12, { ...raven, isNew: false, from: 'Ann', text: 'hi' }, 20, now)).toBe('12.  09:05      Ann              hi');
  });

  it('lays out a sent line with its read note', () => {
    const raven = { id: 5, time: at('2026-03-11T10:00:00'), to: 'Bob', text: 'The beacons are lit, come at once.', readAt: 0 };
    const note = readNoteAt(raven.readAt, now);
    expect(note).toBe('not read yet');
    expect(sentLine(1, raven, 70, note, now)).toBe(' 1.  Wed 10:00  to Bob           The beacons are li...  (not read yet)');
    expect(sentLine(1, raven, 70, '', now)).toBe(' 1.  Wed 10:00  to Bob           The beacons are lit, come at once.');
    expect(readNoteAt(raven.time, now)).toBe('read 1 day ago');
    expect(readNoteAt(undefined, now)).toBe('');
  });
});

describe('parseRavenCommand', () => {
  it.each([
    ['', { kind: 'none' }],
    ['12', { kind: 'open', number: 12 }],
    ['Q', { kind: 'close' }],
    ['?', { kind: 'help' }],
    ['list', { kind: 'back' }],
    ['pr', { kind: 'putAwayRead' }],
    ['put away read', { kind: 'putAwayRead' }],
    ['s', { kind: 'tab', tab: 'sent' }],
    ['inbox', { kind: 'tab', tab: 'in' }],
    ['R', { kind: 'reply' }],
    ['reply 4', { kind: 'reply', number: 4 }],
    ['put away 3', { kind: 'putAway', number: 3 }],
    ['d', { kind: 'putAway' }],
    ['Write Bob', { kind: 'new', to: 'Bob' }],
    ['n   MacLeod Jr', { kind: 'new', to: 'MacLeod Jr' }],
    ['new', { kind: 'new' }],
    ['hello', { kind: 'unknown', input: 'hello' }],
    ['12abc', { kind: 'unknown', input: '12abc' }],
    ['r 4x', { kind: 'unknown', input: 'r 4x' }],
  ])('reads %j', (input, command) => {
    expect(parseRavenCommand(input)).toEqual(command);
  });
});
