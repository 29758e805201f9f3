import { describe, expect, it } from 'vitest';
import { cardsEnabled, decodeCardMessage, encodeCardMessage, flattenStoryMessages, withCardLine } from './cardMessage';
import type { StoryCard } from './storyCard';

const card = (fields: Record<string, unknown>): string =>
  '\u0001CARD' +
  JSON.stringify({ id: 4, kind: 'find', emblem: '', title: '', sub: '', lines: [], chips: [], extra: '', ...fields });

describe('story card messages', () => {
  it('decodes a card message and leaves plain lines alone', () => {
    const decoded = decodeCardMessage(card({ title: 'A chest', lines: ['You open it.'] }));
    expect(decoded?.id).toBe(4);
    expect(decoded?.title).toBe('A chest');
    expect(decodeCardMessage('You walk north.')).toBeUndefined();
    expect(decodeCardMessage('CARD{"id":1}')).toBeUndefined();
  });

  it.each([
    ['JSON that does not parse', '\u0001CARD{"id":7,'],
    ['JSON that is not an object', '\u0001CARD[1,2,3]'],
    ['JSON null', '\u0001CARD null'],
    ['an object without the card members', '\u0001CARD{"id":7}'],
    ['lines that are not texts', card({ lines: [1, 2] })],
    ['a chip of an unknown tone', card({ chips: [{ tone: 'odd', text: 'x' }] })],
    ['a level that is no number', card({ level: 'ten' })],
  ])('treats %s as a plain line', (_name, message) => {
    expect(decodeCardMessage(message)).toBeUndefined();
    expect(flattenStoryMessages([message])).toEqual([message]);
  });

  it('unfolds cards into title, sub, lines, extra and one line of chips', () => {
    const list = [
      'Before.',
      card({
        kind: 'victory',
        title: 'Victory!',
        sub: 'The orc falls',
        lines: ['You killed it.', 'You have earned 12 experience.'],
        extra: 'boss',
        chips: [
          { tone: 'good', text: '+12 exp' },
          { tone: 'info', text: 'Level 3' },
        ],
      }),
      card({ kind: 'death', title: 'You died', extra: 'Here lies a hero' }),
      card({ title: '' }),
      'After.',
    ];
    expect(flattenStoryMessages(list)).toEqual([
      'Before.',
      'Victory!',
      'The orc falls',
      'You killed it.',
      'You have earned 12 experience.',
      'boss',
      '+12 exp, Level 3',
      'You died',
      'After.',
    ]);
  });

  it('unfolds a card of very many lines', () => {
    const lines = Array.from({ length: 200_000 }, (_, at) => `Line ${at}`);
    const flat = flattenStoryMessages(['Before.', card({ kind: 'fight', title: 'The fight', lines })]);
    expect(flat).toHaveLength(200_002);
    expect(flat.slice(0, 3)).toEqual(['Before.', 'The fight', 'Line 0']);
    expect(flat.at(-1)).toBe('Line 199999');
  });

  it.each([
    [{}, true],
    [{ uiStyle: 'modern' }, true],
    [{ uiStyle: 'modern', storyCards: false }, false],
    [{ uiStyle: 'modern', storyCards: 0 }, true],
    [{ uiStyle: 'legacy' }, false],
    [{ uiStyle: 'zzz' }, false],
  ])('cards are enabled for %j: %s', (settings, enabled) => {
    expect(cardsEnabled(settings)).toBe(enabled);
  });

  const record = (fields: Partial<StoryCard> = {}): StoryCard => ({
    id: 12,
    kind: 'fight',
    emblem: '',
    title: 'The fight',
    sub: '',
    lines: [],
    chips: [],
    extra: '',
    ...fields,
  });

  it.each<[string, StoryCard]>([
    ['a begun card', record()],
    ['lines, chips and every member', record({ lines: ['a "quoted" line', '', '\u0001\\ \u{1F409} \uD800'], chips: [{ tone: 'good', text: '+1 gold' }], extra: 'x', level: 3, percent: 50, share: false, shared: true })],
    ['lines grown one at a time', record({ lines: ['one', 'two', 'three'].reduce<readonly string[]>((lines, line) => withCardLine(lines, line, 100, 1000), []) })],
  ])('writes %s as its JSON text, members in their order', (_name, card) => {
    const ordered = { id: card.id, kind: card.kind, emblem: card.emblem, title: card.title, sub: card.sub, lines: card.lines, chips: card.chips, extra: card.extra, level: card.level, percent: card.percent, share: card.share, shared: card.shared };
    expect(encodeCardMessage(card)).toBe(`\u0001CARD${JSON.stringify(ordered)}`);
    expect(decodeCardMessage(encodeCardMessage(card))).toEqual(JSON.parse(JSON.stringify(ordered)));
  });

  it.each<[string, readonly string[], string, readonly string[]]>([
    ['the first line', [], 'a', ['a']],
    ['a line under both limits', ['a', 'b'], 'c', ['a', 'b', 'c']],
    ['the fifth of four lines: the oldest after the first goes', ['a', 'b', 'c', 'd'], 'e', ['a', 'c', 'd', 'e']],
    ['past the text limit: the oldest after the first go', ['aaaa', 'bbbb', 'cccc'], 'dddd', ['aaaa', 'cccc', 'dddd']],
    ['a line past the text limit alone stays, with the first', ['aaaa', 'bbbb'], 'x'.repeat(20), ['aaaa', 'x'.repeat(20)]],
  ])('adds %s', (_name, lines, line, kept) => {
    const grown = withCardLine(lines, line, 4, 12);
    expect(grown).toEqual(kept);
    expect(encodeCardMessage(record({ lines: grown }))).toBe(encodeCardMessage(record({ lines: [...kept] })));
  });
});

