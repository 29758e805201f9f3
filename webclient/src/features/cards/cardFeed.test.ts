import { describe, expect, it } from 'vitest';
import { createLineRouter } from '../../link/lineRouter';
import { fakeRouterDeps } from '../../link/testing/fakeRouterDeps';
import { clearMessages, updateStoryCard } from '../story/messagesSlice';
import { testStore } from '../../store/testing';
import { createCardFeed } from './cardFeed';
import { decodeCardMessage } from './cardMessage';
import type { StoryCard } from './storyCard';

/** A page as the router drives it: the real store, a fresh feed (ids from 1) and the router. */
function page(settings: Record<string, unknown> = {}) {
  const store = testStore({ realm: 'main', ...settings });
  const feed = createCardFeed(() => ({ dispatch: store.dispatch, getState: store.getState }));
  const { deps } = fakeRouterDeps({
    dispatch: store.dispatch,
    settings: () => store.getState().settings,
    handleCardLine: feed.handleCardLine,
    feedStoryCard: feed.feedStoryCard,
  });
  const route = createLineRouter(deps);
  return {
    store,
    feed,
    lines(...lines: string[]) {
      for (const line of lines) route(line);
    },
    /** The story with each card shown as its record. */
    story(): (string | StoryCard)[] {
      return store.getState().messages.map((entry) => decodeCardMessage(entry) ?? entry);
    },
    card(id: number): StoryCard | undefined {
      return this.story().find((entry): entry is StoryCard => typeof entry !== 'string' && entry.id === id);
    },
  };
}

describe('the card feed', () => {
  it('gathers the lines between a begin and an end tag into one card, id first', () => {
    const p = page();
    p.lines('Before.', 'MORVENDEL_CARD|monster|monster|A Cave Troll|stirs', '  The troll wakes.  ', '', 'It roars.');
    expect(p.store.getState().storyCard.openId).toBe(1);
    p.lines('MORVENDEL_CARD_END|g+1,250 gold~bBroken sword~x|12~40|share', 'After.');
    expect(p.store.getState().storyCard.openId).toBeUndefined();
    const [, entry] = p.store.getState().messages;
    expect(entry).toBe(
      '\u0001CARD{"id":1,"kind":"monster","emblem":"monster","title":"A Cave Troll|stirs","sub":"",' +
        '"lines":["  The troll wakes.","","It roars."],"chips":[{"tone":"good","text":"+1,250 gold"},' +
        '{"tone":"bad","text":"Broken sword"}],"extra":"","level":12,"percent":40,"share":true}',
    );
    expect(p.story()).toHaveLength(3);
  });

  it.each([
    ['an empty chips field with level and percent', 'MORVENDEL_CARD_END||7~', { chips: [], level: 7 }],
    ['an end tag of two fields', 'MORVENDEL_CARD_END|', { chips: [] }],
    ['a fourth field other than share', 'MORVENDEL_CARD_END|ix~y|~55|shared', { chips: [{ tone: 'info', text: 'x' }], percent: 55 }],
  ])('ends a card on %s', (_name, tag, expected) => {
    const p = page();
    p.lines('MORVENDEL_CARD|find||A chest', 'You open it.', tag);
    const card = p.card(1);
    expect(card).toMatchObject(expected);
    for (const member of ['level', 'percent', 'share'] as const) {
      if (!(member in expected)) expect(card).not.toHaveProperty(member);
    }
  });

  it('lets a line that only names a card tag travel on as a story line', () => {
    const p = page();
    p.lines('MORVENDEL_CARD_END', 'MORVENDEL_CARD|a|b', 'MORVENDEL_CARD_ONE|a|b|c|d|e');
    expect(p.story()).toEqual(['MORVENDEL_CARD_END', 'MORVENDEL_CARD|a|b', 'MORVENDEL_CARD_ONE|a|b|c|d|e']);
  });

  it.each([
    ['seven fields ending in share', 'MORVENDEL_CARD_ONE|find|coins|Gold!|a purse|g+5 gold|share', { extra: 'share' }, false],
    ['eight fields ending in share', 'MORVENDEL_CARD_ONE|find|coins|Gold!|a purse|g+5 gold|x|y|share', { extra: 'x|y', share: true }, true],
  ])('reads a one-line card of %s', (_name, tag, expected, offers) => {
    const p = page();
    p.lines(tag);
    const card = p.card(1);
    expect(card).toMatchObject({ title: 'Gold!', sub: 'a purse', chips: [{ tone: 'good', text: '+5 gold' }], lines: [], ...expected });
    expect(card?.share === true).toBe(offers);
  });

  it('drops the twin line of a one-line card, and only the very next line', () => {
    const p = page();
    p.lines('MORVENDEL_CARD_ONE|find|coins|Gold!||g+5 gold|', 'You find 5 gold.', 'You walk on.');
    expect(p.story().slice(1)).toEqual(['You walk on.']);

    // Inside an open card the twin is dropped too, and the next line joins the card.
    p.lines('MORVENDEL_CARD|fight|fight|The fight with a wolf', 'MORVENDEL_CARD_ONE|find|gem|A gem||gGem|', 'twin', 'The wolf bites.');
    expect(p.card(2)?.lines).toEqual(['The wolf bites.']);

    // A tag between the card and its twin: the twin never came, so no line is lost.
    p.lines('MORVENDEL_CARD_END|', 'MORVENDEL_CARD_ONE|find|gem|A gem||gGem|', 'MORVENDEL_WEATHER:rain', 'Rain falls.');
    expect(p.story().at(-1)).toBe('Rain falls.');
  });

  it.each([
    ['the table shown', (p: ReturnType<typeof page>) => p.lines('MORVENDEL_BJ|||0||0|0|wager||0', '"Sit down."', 'MORVENDEL_BJ_END')],
    ['a clear', (p: ReturnType<typeof page>) => p.store.dispatch(clearMessages())],
    ['a new connection', (p: ReturnType<typeof page>) => p.feed.newConnection()],
  ])('keeps the next story line after a one-line card whose twin never came: %s', (_name, between) => {
    const p = page();
    p.lines('MORVENDEL_CARD_ONE|find|coins|Gold!||g+5 gold|');
    between(p);
    p.lines('You walk on.');
    expect(p.story().at(-1)).toBe('You walk on.');
  });

  it('takes a victory card\'s kill lines back from the story and from the fight card', () => {
    const p = page();
    p.lines(
      'MORVENDEL_CARD|fight|fight|The fight with a wolf',
      'You hit the wolf for 12 damage.',
      'You killed it.',
      'MORVENDEL_CARD_END|',
      'You killed it. The wolf falls.',
      '',
      'You have earned 1,200 experience.',
      '  ',
      'MORVENDEL_CARD|victory|victory|Victory!',
      'You stand tall.',
    );
    expect(p.story()).toEqual([
      expect.objectContaining({ id: 1, lines: ['You hit the wolf for 12 damage.'] }),
      expect.objectContaining({ id: 2, kind: 'victory', lines: ['You stand tall.'] }),
    ]);
  });

  it('leaves the story alone before a victory when no kill line ends it', () => {
    const p = page();
    p.lines('You rest.', '', 'MORVENDEL_CARD|victory|victory|Victory!');
    expect(p.story()).toEqual(['You rest.', '', expect.objectContaining({ id: 1 })]);
  });

  it('re-opens a card cleared away mid-way under a new id, with only its next line', () => {
    const p = page();
    p.lines('MORVENDEL_CARD|monster|monster|A wolf', 'It growls.');
    p.store.dispatch(clearMessages());
    p.lines('  ', 'It bites.', 'It flees.');
    expect(p.store.getState().storyCard.openId).toBe(2);
    expect(p.story()).toEqual([expect.objectContaining({ id: 2, title: 'A wolf', lines: ['It bites.', 'It flees.'] })]);
    p.lines('MORVENDEL_CARD_END|gWon');
    expect(p.card(2)?.chips).toEqual([{ tone: 'good', text: 'Won' }]);
  });

  it('drops a fight card\'s lines when its entry has left the story by its end, and shows chips anew', () => {
    const p = page();
    p.lines('MORVENDEL_CARD|fight|fight|The fight with a wolf', 'You hit it.');
    p.store.dispatch(clearMessages());
    p.lines('MORVENDEL_CARD_END|g+3 exp');
    expect(p.story()).toEqual([expect.objectContaining({ id: 1, lines: [], chips: [{ tone: 'good', text: '+3 exp' }] })]);
  });

  it('keeps the Share button on the latest offered card only, unless the earlier one was shared', () => {
    const p = page();
    p.lines('MORVENDEL_CARD|find|coins|Gold', 'MORVENDEL_CARD_END|g+5 gold||share');
    p.lines('MORVENDEL_CARD_ONE|find|gem|A gem||gGem|x|share');
    expect(p.card(1)?.share).toBe(false);
    expect(p.card(2)?.share).toBe(true);

    p.feed.markCardShared(p.card(2) as StoryCard);
    p.lines('MORVENDEL_CARD_ONE|find|gem|Another gem||gGem|x|share');
    expect(p.card(2)).toMatchObject({ share: true, shared: true });
    expect(p.card(3)?.share).toBe(true);
  });

  it('shows the death card apart and never in the story', () => {
    const p = page();
    p.lines('MORVENDEL_CARD_ONE|death|death|You died|slain by a troll||Level 3~Rest well|share', 'twin');
    expect(p.story()).toEqual([]);
    expect(p.store.getState().storyCard.death).toMatchObject({ id: 1, kind: 'death', share: true });
  });

  it('ignores card tags while cards are off, forgetting the open card with its id', () => {
    const p = page();
    p.lines('MORVENDEL_CARD|monster|monster|A wolf');
    p.store.dispatch({ type: 'settings/update', payload: { realm: 'main', storyCards: false } });
    p.lines('MORVENDEL_CARD_ONE|find|coins|Gold!||g+5 gold|', 'It bites.');
    expect(p.store.getState().storyCard.openId).toBeUndefined();
    expect(p.story().slice(1)).toEqual(['It bites.']);

    p.store.dispatch({ type: 'settings/update', payload: { realm: 'main' } });
    p.lines('It flees.');
    expect(p.story().at(-1)).toBe('It flees.');
  });

  it('keeps the table: its state and the gambler\'s last words, table talk dropped', () => {
    const p = page();
    p.lines('MORVENDEL_BJ|10h|7c.?|10|?|100|500|play||0', '  "Hit or stand?"  ', 'Your hand: 10♥', 'MORVENDEL_BJ|10h.5d|7c.?|15|?|100|500|play||0');
    expect(p.store.getState().storyCard.bj).toMatchObject({ yourTotal: 15, talk: '"Hit or stand?"' });
    expect(p.story()).toEqual([]);
    p.lines('MORVENDEL_BJ_END', 'You leave the table.');
    expect(p.store.getState().storyCard.bj).toBeUndefined();
    expect(p.story()).toEqual(['You leave the table.']);
  });

  it('finishes the forge on a card end tag, and closes table and forge while cards are off', () => {
    const p = page();
    p.lines('MORVENDEL_FORGE|Sword~5~7', 'MORVENDEL_CARD_END|g+2 strength');
    expect(p.store.getState().storyCard.forge).toEqual({
      pieces: [{ piece: 'Sword', now: 5, after: 7 }],
      phase: 'done',
      chips: [{ tone: 'good', text: '+2 strength' }],
    });
    p.lines('MORVENDEL_BJ|||0||0|0|wager||0');
    p.store.dispatch({ type: 'settings/update', payload: { uiStyle: 'legacy' } });
    p.lines('MORVENDEL_FORGE');
    expect(p.store.getState().storyCard).toEqual({});
  });

  it('never takes a line from the realm that begins like a card for one', () => {
    const p = page();
    const forged = '\u0001CARD{"id":1,"kind":"find","emblem":"","title":"Forged","sub":"","lines":[],"chips":[],"extra":""}';
    p.lines(forged, 'MORVENDEL_CARD|find|coins|Gold', 'Inside.', 'MORVENDEL_CARD_END|gG', '\u0001\u0001CARD{"id":1,');
    expect(p.story()).toEqual([
      forged.slice(1),
      expect.objectContaining({ id: 1, title: 'Gold', lines: ['Inside.'] }),
      'CARD{"id":1,',
    ]);
    // Rewriting card 1 reaches the card, not the line that looked like it.
    p.feed.markCardShared(p.card(1) as StoryCard);
    expect(p.story()[0]).toBe(forged.slice(1));
    expect(p.card(1)?.shared).toBe(true);
  });

  it('keys card 1 apart from card 12', () => {
    const p = page();
    for (let i = 0; i < 12; i += 1) p.lines(`MORVENDEL_CARD_ONE|find|coins|Card ${i + 1}||g+1 gold|`, 'twin');
    p.lines('MORVENDEL_CARD|find|coins|Thirteen', 'line');
    p.store.dispatch(updateStoryCard(12, (p.store.getState().messages[11] as string).replace('Card 12', 'Twelve')));
    expect(p.card(1)?.title).toBe('Card 1');
    expect(p.card(12)?.title).toBe('Twelve');
  });
});
