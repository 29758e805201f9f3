import { describe, expect, it } from 'vitest';
import { textPromptView } from './textPromptView';
import type { TextPromptContext } from './textPromptView';

const nothingPending: TextPromptContext = {
  kind: 'string',
  cardsEnabled: true,
  tableAnswers: false,
  encounterCurrent: false,
  cardOpen: false,
  riddlePending: false,
  smokePending: false,
};

describe('who answers a text question', () => {
  it.each<[string, Partial<TextPromptContext>, string]>([
    ['nothing pending', {}, 'plain'],
    ['the blackjack table answers it', { tableAnswers: true }, 'table'],
    ['the table with story cards off', { tableAnswers: true, cardsEnabled: false }, 'plain'],
    ['the table before an encounter', { tableAnswers: true, encounterCurrent: true }, 'table'],
    ['an encounter before an open card', { encounterCurrent: true, cardOpen: true }, 'encounter'],
    ['an encounter with story cards off', { encounterCurrent: true, cardsEnabled: false }, 'encounter'],
    ['an open card', { cardOpen: true }, 'card'],
    ['an open card with story cards off', { cardOpen: true, cardsEnabled: false }, 'plain'],
    ['an open card while a riddle is pending', { cardOpen: true, riddlePending: true }, 'riddle'],
    ['an open card while smoke rings are pending', { cardOpen: true, smokePending: true }, 'smoke'],
    ['smoke rings before a riddle', { smokePending: true, riddlePending: true }, 'smoke'],
    ['a riddle with story cards off', { riddlePending: true, cardsEnabled: false }, 'riddle'],
  ])('%s', (_name, context, view) => {
    expect(textPromptView({ ...nothingPending, ...context })).toBe(view);
  });

  it('always shows the plain prompt for a password, whatever is pending', () => {
    const everything: TextPromptContext = {
      kind: 'password',
      cardsEnabled: true,
      tableAnswers: true,
      encounterCurrent: true,
      cardOpen: true,
      riddlePending: true,
      smokePending: true,
    };
    expect(textPromptView(everything)).toBe('plain');
  });
});
