import { describe, expect, it, vi } from 'vitest';
import { clearButtons, deactivateCompass, setButtonsAction } from '../features/answers/buttonsSlice';
import { clearCharacter, updateCharacter } from '../features/character/characterSlice';
import { addReaction, clearChat, reactionKeyLimit } from '../features/chat/chatSlice';
import { parseNameValueList } from '../features/deeds/deedLines';
import { DEEDS_OPEN, DEEDS_TIMEOUT, DEED_END, ORDER_TAGS, deedsTimeoutNote } from '../features/deeds/deedsSlice';
import { DialogType, dialogActions, dialogSelectors } from '../features/dialogs/dialogSlice';
import { SIGN_ADD } from '../features/maps/signpostsSlice';
import { addPlayer, removePlayer, setPlayerClient } from '../features/players/playersSlice';
import { RAVENS_OPEN, RAVENS_TAB, RAVEN_END, RAVEN_LINE } from '../features/ravens/ravensSlice';
import {
  addMessage,
  cardMessageKey,
  messagesReducer,
  takeBackKillLinesAction,
  updateStoryCard,
} from '../features/story/messagesSlice';
import { updateSettings } from '../session/settingsSlice';
import type { StoreAction } from './storeAction';
import { recordValue } from './serverKeyedRecord';
import { testStore } from './testing';

/** The state of a fresh store after the actions. */
function after(...actions: StoreAction[]) {
  const store = testStore();
  for (const action of actions) store.dispatch(action);
  return store.getState();
}

const card = (id: number, title: string) => `${cardMessageKey(id)}"title":"${title}"}`;

describe('client store', () => {
  it('holds its slices in their order, with their starting states', () => {
    const state = testStore().getState();
    expect(Object.keys(state)).toEqual([
      'buttons', 'chat', 'messages', 'character', 'players', 'compass', 'settings', 'realmClock',
      'realmGoal', 'season', 'ravens', 'signposts', 'deeds', 'storyCard', 'dialog',
    ]);
    expect(state.buttons).toEqual(['', '', '', '', '', '', '', '']);
    expect(state.season).toEqual({ weather: { name: 'none', strength: 0.6, spec: null }, fx: null });
    expect(state.ravens.caps).toEqual({ delete: false, sent: false });
    expect(state.deeds.bonus).toEqual({ xp: 0, gold: 0, gear: 0 });
    expect(state.dialog).toEqual({});
  });

  it('sets buttons and compass together, and takes both away on either clearing action', () => {
    const shown = setButtonsAction(['Fight', '', '', '', '', '', '', 'Flee'], true);
    for (const clear of [clearButtons(), deactivateCompass()]) {
      const state = after(shown, clear);
      expect(state.buttons).toEqual(['', '', '', '', '', '', '', '']);
      expect(state.compass).toBe(false);
    }
    expect(after(shown).compass).toBe(true);
  });

  it('settings/update replaces the whole settings object', () => {
    expect(after(updateSettings({ uiStyle: 'terminal' })).settings).toEqual({ uiStyle: 'terminal' });
  });
});

describe('messages', () => {
  it('keeps the last 500 entries', () => {
    const state = after(...Array.from({ length: 501 }, (_, i) => addMessage(`m${i + 1}`)));
    expect(state.messages).toHaveLength(500);
    expect(state.messages[0]).toBe('m2');
    expect(state.messages[499]).toBe('m501');
  });

  it.each([
    { name: 'replaces only the first entry of the card', list: [card(7, 'a'), 'x', card(7, 'b')], id: 7, result: ['new', 'x', card(7, 'b')] },
    { name: 'a card that has left the story changes nothing', list: ['x', card(7, 'a')], id: 8, result: ['x', card(7, 'a')] },
    { name: 'card 7 is not card 70', list: [card(70, 'a'), card(7, 'b')], id: 7, result: [card(70, 'a'), 'new'] },
  ])('UPDATE_STORY_CARD $name', ({ list, id, result }) => {
    expect(messagesReducer(list, updateStoryCard(id, 'new'))).toEqual(result);
  });

  it.each([
    { name: 'drops the trailing kill lines and blanks', list: ['A wolf.', 'You killed it.', '  ', 'You have earned 1,250 experience points.'], result: ['A wolf.'] },
    { name: 'a run of blanks only stays', list: ['A wolf.', ' ', ''], result: ['A wolf.', ' ', ''] },
    { name: 'stops at the first other line', list: ['You killed it.', 'The wolf flees.', 'You killed it.'], result: ['You killed it.', 'The wolf flees.'] },
    { name: 'earned without a number is no kill line', list: ['You have earned experience'], result: ['You have earned experience'] },
  ])('TAKE_BACK_KILL_LINES $name', ({ list, result }) => {
    expect(messagesReducer(list, takeBackKillLinesAction())).toEqual(result);
  });
});

describe('character', () => {
  const placed = updateCharacter({ name: 'Ann', realm: 2, realmName: 'Valinor', gold: '5' });
  it.each([
    { name: 'the same name keeps the realm', data: { name: 'Ann', gold: '6' }, result: { name: 'Ann', realm: 2, realmName: 'Valinor', gold: '6' } },
    { name: 'another name drops the realm', data: { name: 'Bob' }, result: { name: 'Bob', gold: '5' } },
    { name: 'no name keeps the realm', data: { x: '3' }, result: { name: 'Ann', realm: 2, realmName: 'Valinor', gold: '5', x: '3' } },
  ])('UPDATE_CHARACTER: $name', ({ data, result }) => {
    expect(after(placed, updateCharacter(data)).character).toEqual(result);
  });

  it('CLEAR_CHARACTER empties it', () => {
    expect(after(placed, clearCharacter()).character).toEqual({});
  });
});

describe('players', () => {
  it('adds duplicates, removes the first of a name, and never keeps an empty name', () => {
    const state = after(addPlayer('Ann', 'a-1'), addPlayer('', 'x'), addPlayer('Ann', 'b-2'), removePlayer('Ann'));
    expect(state.players).toEqual([{ name: 'Ann', info: 'b-2' }]);
  });

  it('sets the client of the last entry with the name', () => {
    const state = after(addPlayer('Ann', '1'), addPlayer('Ann', '2'), setPlayerClient('Ann', 'web'), setPlayerClient('Zed', 'web'));
    expect(state.players).toEqual([{ name: 'Ann', info: '1' }, { name: 'Ann', info: '2', client: 'web' }]);
  });

  it.each(['__proto__', 'constructor', 'toString'])('works for a player named %s, within the store checks', (name) => {
    const complaints = vi.spyOn(console, 'error').mockImplementation(() => {});
    const state = after(
      addPlayer(name, 'i'),
      setPlayerClient(name, 'web'),
      addReaction('k', 'up', name),
      { type: ORDER_TAGS, orders: parseNameValueList(`${name}=Order of ${name}`) },
    );
    expect(state.players).toEqual([{ name, info: 'i', client: 'web' }]);
    expect(state.chat.reactions.get('k')?.get('up')).toEqual([name]);
    expect(recordValue(state.deeds.orders, name)).toBe(`Order of ${name}`);
    // The toolkit's serializability and immutability checks accept the records as they are.
    expect(complaints).not.toHaveBeenCalled();
    complaints.mockRestore();
  });
});

describe('chat reactions', () => {
  it('adds a name once per key and code; clear empties them', () => {
    const state = after(addReaction('k', 'up', 'Ann'), addReaction('k', 'up', 'Ann'), addReaction('k', 'up', 'Bob'), addReaction('k', 'fire', 'Ann'));
    expect([...(state.chat.reactions.get('k') ?? [])]).toEqual([['up', ['Ann', 'Bob']], ['fire', ['Ann']]]);
    expect(after(addReaction('k', 'up', 'Ann'), clearChat()).chat.reactions.size).toBe(0);
  });

  it('drops the keys that arrived first, digit-only keys included, beyond the limit', () => {
    const keys = Array.from({ length: reactionKeyLimit }, (_, i) => (i === 0 ? '123' : `k${i}`));
    const actions = keys.map((key) => addReaction(key, 'up', 'Ann'));
    // A new reaction on an old key does not make the key younger.
    actions.push(addReaction('123', 'fire', 'Bob'), addReaction('newest', 'up', 'Ann'));
    const { reactions } = after(...actions).chat;
    expect(reactions.size).toBe(reactionKeyLimit);
    expect(reactions.has('123')).toBe(false);
    expect(reactions.has('k1')).toBe(true);
    expect(reactions.has('newest')).toBe(true);
  });
});

describe('feature slices', () => {
  it('ravens: lines gather in the buffer and replace the inbox at the end', () => {
    const raven = { id: 1, time: 2, isNew: true, from: 'Ann', text: 'hi' };
    const state = after({ type: RAVENS_OPEN, to: 'Bob' }, { type: RAVEN_LINE, raven }, { type: RAVEN_END }, { type: RAVENS_TAB, tab: 'sent' });
    expect(state.ravens).toMatchObject({ open: true, to: 'Bob', list: [raven], buffer: [], loaded: true, tab: 'sent', sentLoaded: false });
  });

  it('deeds: the timeout applies only while the open ledger has not arrived', () => {
    const end = { type: DEED_END, bonus: { xp: 1, gold: 2, gear: 3 }, wearing: 'w' } as const;
    expect(after({ type: DEEDS_OPEN }, { type: DEEDS_TIMEOUT }).deeds).toMatchObject({ loaded: true, note: deedsTimeoutNote });
    expect(after({ type: DEEDS_OPEN }, end, { type: DEEDS_TIMEOUT }).deeds.note).toBe('');
    expect(after({ type: DEEDS_TIMEOUT }).deeds.loaded).toBe(false);
  });

  it('signposts: a sign with a known id replaces it at the end', () => {
    const sign = (id: number, text: string) => ({ id, x: 0, y: 0, author: 'a', text });
    const state = after({ type: SIGN_ADD, sign: sign(1, 'old') }, { type: SIGN_ADD, sign: sign(2, 'b') }, { type: SIGN_ADD, sign: sign(1, 'new') });
    expect(state.signposts.map((s) => s.text)).toEqual(['b', 'new']);
  });
});

describe('dialog slice', () => {
  it('clear closes the dialog and the game announcements but keeps the passkey request and the page', () => {
    const request = { purpose: 'login', ticket: 'f'.repeat(64) } as const;
    const state = after(
      dialogActions.setCurrent({ type: DialogType.String, data: 'Name?' }),
      dialogActions.setPasskeyRequest(request),
      dialogActions.setOpenPage('https://site/p.php'),
      dialogActions.setMfaSetupUri('otpauth://totp/x'),
      dialogActions.setRiddle({ seconds: 60, at: 1 }),
      dialogActions.setEncounter({ kind: 'marsh', at: 1 }),
      dialogActions.clear(),
    );
    expect(state.dialog).toEqual({ passkeyRequest: request, openPage: 'https://site/p.php' });
  });

  it('a new dialog replaces the open one', () => {
    const state = after(
      dialogActions.setCurrent({ type: DialogType.String, data: 'Name?' }),
      dialogActions.setCurrent({ type: DialogType.ConnectionClosed, data: null }),
    );
    expect(dialogSelectors.getCurrent(state)).toEqual({ type: 'connectionClosed', data: null });
  });

  it('getCurrent answers nothing without a kind, even when other fields hold values', () => {
    const state = after(dialogActions.setRiddle({ seconds: 5, at: 1 }), dialogActions.setOpenPage('x'));
    expect(dialogSelectors.getCurrent(state)).toBeUndefined();
  });
});
