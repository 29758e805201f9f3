import { describe, expect, it } from 'vitest';
import { cardsEnabled, decodeCardMessage, flattenStoryMessages } from './cardMessage';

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
});
