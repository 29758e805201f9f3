import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clientConfig as c } from '../config/clientConfig';
import { updateCharacter } from '../features/character/characterSlice';
import { activateChat } from '../features/chat/chatSlice';
import { DialogType, dialogActions } from '../features/dialogs/dialogSlice';
import { STORY_BJ, STORY_FORGE } from '../features/cards/storyCardSlice';
import { addMessage } from '../features/story/messagesSlice';
import { updateSettings } from '../session/settingsSlice';
import type { ClientState } from '../store/clientStore';
import { statPacketFields } from './framer';
import { dialogLineLimit, nextStuckState, readNumber, stuckLimitMs, type StuckView } from './packetDispatch';
import { dispatchHarness, packet, type Call } from './testing/dispatchHarness';

const eight = (...labels: string[]) => Array.from({ length: 8 }, (_, i) => labels[i] ?? '');
const lines = (n: number, prefix: string) => Array.from({ length: n }, (_, i) => `${prefix}${i}`);

interface PacketCase {
  readonly name: string;
  readonly type: number;
  /** Chunks fed before the packet, to set the scene. */
  readonly before?: string;
  readonly args?: string[];
  readonly state?: (state: ClientState) => void;
  readonly calls?: Call[];
}

const farewell = (state: ClientState) => {
  expect(state.character).toEqual({});
  expect(state.dialog).toEqual({ type: 'connectionClosed', data: null });
};

// Every packet number, fed as the server writes it, into a real store.
const packetCases: PacketCase[] = [
  { name: 'handshake is answered', type: c.HANDSHAKE_PACKET, calls: [['sendHandshake']] },
  { name: 'ping is answered', type: c.PING_PACKET, calls: [['sendPing']] },
  { name: 'timed ping is answered with a pong', type: c.TIMED_PING_PACKET, calls: [['sendPong']] },
  { name: 'add player', type: c.ADD_PLAYER_PACKET, args: ['Ann', 'W-3'], state: (s) => expect(s.players).toEqual([{ name: 'Ann', info: 'W-3' }]) },
  { name: 'remove player', type: c.REMOVE_PLAYER_PACKET, before: packet(c.ADD_PLAYER_PACKET, 'Ann', 'x'), args: ['Ann'], state: (s) => expect(s.players).toEqual([]) },
  { name: 'story line', type: c.WRITE_LINE_PACKET, args: ['You walk on.'], state: (s) => expect(s.messages).toEqual(['You walk on.']) },
  { name: 'dialog line', type: c.DIALOG_PACKET, args: ['He nods.'], state: (s) => expect(s.messages).toEqual(['He nods.']) },
  { name: 'clear', type: c.CLEAR_PACKET, before: packet(c.WRITE_LINE_PACKET, 'x'), state: (s) => expect(s.messages).toEqual([]) },
  {
    name: 'buttons',
    type: c.BUTTONS_PACKET,
    args: eight('Fight', 'Flee'),
    state: (s) => {
      expect(s.buttons).toEqual(eight('Fight', 'Flee'));
      expect(s.compass).toBe(false);
    },
    calls: [['showStuckBanner', false], ['answerLoginPrompt', { kind: 'buttons', labels: eight('Fight', 'Flee'), screen: '' }]],
  },
  {
    name: 'buttons with the compass',
    type: c.FULL_BUTTONS_PACKET,
    args: eight('Rest'),
    state: (s) => expect(s.compass).toBe(true),
    calls: [['showStuckBanner', false], ['answerLoginPrompt', { kind: 'buttons', labels: eight('Rest'), screen: '' }]],
  },
  {
    name: 'text prompt',
    type: c.STRING_DIALOG_PACKET,
    args: ['Name?'],
    state: (s) => expect(s.dialog).toEqual({ type: 'string', data: 'Name?' }),
    calls: [['showStuckBanner', false], ['answerLoginPrompt', { kind: 'string', text: 'Name?' }]],
  },
  {
    name: 'password prompt',
    type: c.PASSWORD_DIALOG_PACKET,
    args: ['Password?'],
    state: (s) => expect(s.dialog).toEqual({ type: 'password', data: 'Password?' }),
    calls: [['showStuckBanner', false], ['answerLoginPrompt', { kind: 'password', text: 'Password?' }]],
  },
  { name: 'coordinates prompt', type: c.COORDINATES_DIALOG_PACKET, args: ['Where?'], state: (s) => expect(s.dialog).toEqual({ type: 'coordinates', data: 'Where?' }), calls: [['showStuckBanner', false]] },
  { name: 'player prompt', type: c.PLAYER_DIALOG_PACKET, args: ['Who?'], state: (s) => expect(s.dialog).toEqual({ type: 'player', data: 'Who?' }), calls: [['showStuckBanner', false]] },
  {
    name: 'scoreboard',
    type: c.SCOREBOARD_DIALOG_PACKET,
    args: ['50', '2', 'a', 'b'],
    state: (s) => expect(s.dialog).toEqual({ type: 'scoreboard', data: { records: ['a', 'b'], start: 50 } }),
  },
  {
    name: 'a scoreboard of 10,000 records opens with its first 200',
    type: c.SCOREBOARD_DIALOG_PACKET,
    args: ['0', '10000', ...lines(10_000, 'r')],
    state: (s) => expect(s.dialog).toEqual({ type: 'scoreboard', data: { records: lines(dialogLineLimit, 'r'), start: 0 } }),
  },
  { name: 'chat line', type: c.CHAT_PACKET, args: ['Ann: hi'], state: (s) => expect(s.chat.messages[0]).toMatchObject({ id: 1, name: 'Ann', text: 'hi' }) },
  { name: 'in the realm', type: c.ACTIVATE_CHAT_PACKET, state: (s) => expect(s.chat.active).toBe(true) },
  {
    name: 'out of the realm',
    type: c.DEACTIVATE_CHAT_PACKET,
    before: packet(c.ACTIVATE_CHAT_PACKET),
    state: (s) => expect(s.chat.active).toBe(false),
    calls: [['resumeLeftRealm']],
  },
  {
    name: 'player info, the title renamed',
    type: c.PLAYER_INFO_PACKET,
    args: ['Bashar General Ann', ...lines(42, 'f')],
    state: (s) => expect(s.dialog).toEqual({ type: 'playerInfo', data: ['Herald of the West Ann', ...lines(42, 'f')] }),
  },
  {
    name: 'examine, the first line renamed',
    type: c.OPEN_EXAMINE_PACKET,
    args: ['2', 'Bashar Bob', 'Basharian'],
    state: (s) => expect(s.dialog).toEqual({ type: 'examine', data: ['Herald Bob', 'Basharian'] }),
  },
  {
    name: 'an examine answer of 10,000 lines opens with its title and the first 200',
    type: c.OPEN_EXAMINE_PACKET,
    args: ['10000', 'Bob', ...lines(9_999, 'l')],
    state: (s) => expect(s.dialog).toEqual({ type: 'examine', data: ['Bob', ...lines(dialogLineLimit, 'l')] }),
  },
  { name: 'connection details', type: c.CONNECTION_DETAIL_PACKET, args: lines(13, 'd'), state: (s) => expect(s.dialog).toEqual({ type: 'connectionDetails', data: lines(13, 'd') }) },
  { name: 'error', type: c.ERROR_PACKET, args: ['Oops'], state: (s) => expect(s.dialog).toEqual({ type: 'error', data: 'Oops' }), calls: [['drawAttention']] },
  { name: 'name', type: c.NAME_PACKET, args: ['Ann'], state: (s) => expect(s.character).toEqual({ name: 'Ann' }) },
  { name: 'location', type: c.LOCATION_PACKET, args: ['-3', '4', 'Bree'], state: (s) => expect(s.character).toEqual({ x: '-3', y: '4', location: 'Bree' }) },
  { name: 'energy, the force field read as a number', type: c.ENERGY_PACKET, args: ['10', '20', ' 2.5 '], state: (s) => expect(s.character).toEqual({ energy: '10', maxEnergy: '20', forceField: 2.5 }) },
  { name: 'energy with a force field that is no number', type: c.ENERGY_PACKET, args: ['10', '20', 'lots'], state: (s) => expect(s.character.forceField).toBeNaN() },
  { name: 'strength', type: c.STRENGTH_PACKET, args: ['7', '9'], state: (s) => expect(s.character).toEqual({ strength: '7', maxStrength: '9' }) },
  { name: 'speed', type: c.SPEED_PACKET, args: ['7', '9'], state: (s) => expect(s.character).toEqual({ quickness: '7', maxQuickness: '9' }) },
  { name: 'mana', type: c.MANA_PACKET, args: ['7', '9'], state: (s) => expect(s.character).toEqual({ mana: '7', maxMana: '9' }) },
  { name: 'shutdown', type: c.SHUTDOWN_PACKET, before: packet(c.NAME_PACKET, 'Ann'), state: farewell, calls: [['drawAttention']] },
  { name: 'close connection', type: c.CLOSE_CONNECTION_PACKET, before: packet(c.NAME_PACKET, 'Ann'), state: farewell, calls: [['drawAttention']] },
  ...[...statPacketFields].map(([type, field]) => ({
    name: `one value: ${field}`,
    type,
    args: ['042'],
    state: (s: ClientState) => expect(s.character).toEqual({ [field]: '042' }),
  })),
];

describe('handlePacket', () => {
  it.each(packetCases)('$name', ({ type, before, args = [], state, calls = [] }) => {
    const harness = dispatchHarness();
    if (before) harness.feed(before);
    expect(harness.feed(packet(type, ...args))).toEqual(calls);
    state?.(harness.store.getState());
    expect(harness.errors).toEqual([]);
  });

  it('has a case for every packet number', () => {
    const numbers = Object.entries(c)
      .filter(([name, value]) => name.endsWith('_PACKET') && typeof value === 'number')
      .map(([, value]) => value);
    expect(new Set(packetCases.map((k) => k.type))).toEqual(new Set(numbers));
  });
});

describe('receiveGameData', () => {
  it('handles all packets of a chunk in one batch, and a chunk without a packet in none', () => {
    const harness = dispatchHarness();
    harness.feed(packet(c.WRITE_LINE_PACKET, 'A wolf.') + packet(c.GOLD_PACKET, '12') + packet(c.BUTTONS_PACKET, ...eight('Fight')));
    expect(harness.batches()).toBe(1);
    harness.feed('11\nhalf a');
    expect(harness.batches()).toBe(1);
    const state = harness.store.getState();
    expect(state.messages).toEqual(['A wolf.']);
    expect(state.character.gold).toBe('12');
    expect(state.buttons[0]).toBe('Fight');
  });

  it('logs a packet whose handling fails and goes on with the next', () => {
    const harness = dispatchHarness({
      router: {
        feedStoryCard: (line) => {
          if (line === 'bad') throw new Error('broken');
          return false;
        },
      },
    });
    harness.feed(packet(c.WRITE_LINE_PACKET, 'bad') + packet(c.GOLD_PACKET, '12'), packet(c.WRITE_LINE_PACKET, 'good'));
    expect(harness.errors).toEqual([['Error handling packet 11:', new Error('broken')]]);
    expect(harness.store.getState().character.gold).toBe('12');
    expect(harness.store.getState().messages).toEqual(['good']);
  });
});

describe('handleConnectionClosed', () => {
  it.each([
    { name: 'a restart under way', resume: true, switching: false },
    { name: 'a pending account switch', resume: false, switching: true },
  ])('leaves the screen and the character alone when $name claims the close', ({ resume, switching }) => {
    const harness = dispatchHarness({ dispatch: { resumeShutdown: () => resume, handleAccountSwitch: () => switching } });
    harness.feed(packet(c.NAME_PACKET, 'Ann'));
    expect(harness.feed(packet(c.SHUTDOWN_PACKET))).toEqual([]);
    expect(harness.store.getState().character).toEqual({ name: 'Ann' });
    expect(harness.store.getState().dialog).toEqual({});
  });
});

describe('answers', () => {
  it('answerButton lets the login choice be remembered, then sends the value', () => {
    const harness = dispatchHarness();
    harness.dispatch.answerButton(3);
    harness.dispatch.answerButton('ann');
    expect(harness.calls).toEqual([['rememberLoginChoice', 3], ['sendResponse', 3], ['rememberLoginChoice', 'ann'], ['sendResponse', 'ann']]);
  });

  it('setButtons makes eight labels and offers them with the last six story lines', () => {
    const harness = dispatchHarness();
    for (const line of lines(8, 's')) harness.store.dispatch(addMessage(line));
    harness.dispatch.setButtons(['Log in', undefined, 'Quit']);
    expect(harness.store.getState().buttons).toEqual(eight('Log in', '', 'Quit'));
    expect(harness.calls.at(-1)).toEqual(['answerLoginPrompt', { kind: 'buttons', labels: eight('Log in', '', 'Quit'), screen: 's2\ns3\ns4\ns5\ns6\ns7' }]);
  });
});

describe('ping-request watch', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  const requests = (calls: Call[]) => calls.filter(([name]) => name === 'sendPingRequest');

  it('asks once when two story lines come 6 s apart, never for the first or a 4 s gap', () => {
    const harness = dispatchHarness();
    expect(requests(harness.feed(packet(c.WRITE_LINE_PACKET, 'a')))).toEqual([]);
    vi.advanceTimersByTime(4000);
    expect(requests(harness.feed(packet(c.WRITE_LINE_PACKET, 'b')))).toEqual([]);
    vi.advanceTimersByTime(6000);
    expect(requests(harness.feed(packet(c.WRITE_LINE_PACKET, 'c')))).toEqual([['sendPingRequest', 6000]]);
    vi.advanceTimersByTime(4999);
    expect(requests(harness.feed(packet(c.WRITE_LINE_PACKET, 'd')))).toEqual([]);
    vi.advanceTimersByTime(5000);
    expect(requests(harness.feed(packet(c.CLEAR_PACKET)))).toEqual([['sendPingRequest', 5000]]);
  });

  it.each([
    { name: 'a dialog line', chunk: packet(c.DIALOG_PACKET, 'x'), counts: false },
    { name: 'a timed ping', chunk: packet(c.TIMED_PING_PACKET), counts: false },
    { name: 'a chat line', chunk: packet(c.CHAT_PACKET, 'x'), counts: false },
    { name: 'buttons', chunk: packet(c.BUTTONS_PACKET, ...eight()), counts: true },
    { name: 'buttons with the compass', chunk: packet(c.FULL_BUTTONS_PACKET, ...eight()), counts: true },
    { name: 'a text prompt', chunk: packet(c.STRING_DIALOG_PACKET, 'x'), counts: true },
    { name: 'a coordinates prompt', chunk: packet(c.COORDINATES_DIALOG_PACKET, 'x'), counts: true },
    { name: 'a player prompt', chunk: packet(c.PLAYER_DIALOG_PACKET, 'x'), counts: true },
    { name: 'a password prompt', chunk: packet(c.PASSWORD_DIALOG_PACKET, 'x'), counts: true },
  ])('$name after a long gap: flow packet $counts', ({ chunk, counts }) => {
    const harness = dispatchHarness();
    harness.feed(packet(c.WRITE_LINE_PACKET, 'first'));
    vi.advanceTimersByTime(7000);
    expect(requests(harness.feed(chunk))).toEqual(counts ? [['sendPingRequest', 7000]] : []);
  });
});

describe('stuck-choices watch', () => {
  const view = (over: Partial<StuckView> = {}): StuckView => ({
    buttons: eight(),
    compass: false,
    dialog: false,
    overlay: false,
    inRealm: true,
    ...over,
  });

  it.each([
    { name: 'starts watching when nothing can be chosen', since: 0, view: view(), now: 100, result: { watch: { since: 100 }, due: false } },
    { name: 'due at the limit', since: 100, view: view(), now: 100 + stuckLimitMs, result: { watch: { since: 100 }, due: true } },
    { name: 'not due just before it', since: 100, view: view(), now: 99 + stuckLimitMs, result: { watch: { since: 100 }, due: false } },
    { name: 'labels of blanks are no choice', since: 100, view: view({ buttons: eight(' ', '\t') }), now: 100 + stuckLimitMs, result: { watch: { since: 100 }, due: true } },
    { name: 'a label is a choice', since: 100, view: view({ buttons: eight('', 'Go') }), now: 1e9, result: { watch: { since: 0 }, due: false } },
    { name: 'the compass is a choice', since: 100, view: view({ compass: true }), now: 1e9, result: { watch: { since: 0 }, due: false } },
    { name: 'a dialog is a choice', since: 100, view: view({ dialog: true }), now: 1e9, result: { watch: { since: 0 }, due: false } },
    { name: 'an overlay is a choice', since: 100, view: view({ overlay: true }), now: 1e9, result: { watch: { since: 0 }, due: false } },
    { name: 'out of the realm nothing is watched', since: 100, view: view({ inRealm: false }), now: 1e9, result: { watch: { since: 0 }, due: false } },
  ])('nextStuckState: $name', ({ since, view: v, now, result }) => {
    expect(nextStuckState({ since }, v, now)).toEqual(result);
  });

  const banners = (calls: Call[]) => calls.filter(([name]) => name === 'showStuckBanner');

  it('shows the banner at the first timed ping 45 s after the first that found no choices', () => {
    let now = 1_000_000;
    const harness = dispatchHarness({ now: () => now });
    harness.feed(packet(c.ACTIVATE_CHAT_PACKET));
    expect(banners(harness.feed(packet(c.TIMED_PING_PACKET)))).toEqual([]);
    now += 30_000;
    expect(banners(harness.feed(packet(c.TIMED_PING_PACKET)))).toEqual([]);
    now += 15_000;
    expect(banners(harness.feed(packet(c.TIMED_PING_PACKET)))).toEqual([['showStuckBanner', true]]);
    // Leaving the realm resets the watch but leaves the banner up.
    expect(banners(harness.feed(packet(c.DEACTIVATE_CHAT_PACKET), packet(c.TIMED_PING_PACKET)))).toEqual([]);
    expect(harness.dispatch.stuckWatch()).toEqual({ since: 0 });
    // Buttons, even all empty, take the banner away.
    expect(banners(harness.feed(packet(c.BUTTONS_PACKET, ...eight())))).toEqual([['showStuckBanner', false]]);
  });

  const marsh = dialogActions.setEncounter({ kind: 'marsh', at: 0 });
  const buttons = { type: 'SET_BUTTONS', buttons: eight('', 'Wade in'), compass: false } as const;
  const cardsOff = updateSettings({ storyCards: false });
  it.each([
    { name: 'an encounter over its buttons', scene: [marsh, buttons], watched: false },
    { name: 'an encounter whose buttons are gone', scene: [marsh], watched: true },
    { name: 'a typed encounter with no prompt', scene: [dialogActions.setEncounter({ kind: 'ent', seconds: 60, words: ['oak'], at: 0 })], watched: true },
    { name: 'a blackjack table', scene: [{ type: STORY_BJ, bj: {} }], watched: false },
    { name: 'a blackjack table with story cards off', scene: [{ type: STORY_BJ, bj: {} }, cardsOff], watched: true },
    { name: 'a forge in another style', scene: [{ type: STORY_FORGE, forge: {} }, updateSettings({ uiStyle: 'legacy' })], watched: true },
    { name: 'an open dialog', scene: [dialogActions.setCurrent({ type: DialogType.Examine, data: [] })], watched: false },
  ])('watches while $name: $watched', ({ scene, watched }) => {
    let now = 1_000_000;
    const harness = dispatchHarness({ now: () => now });
    harness.store.dispatch(activateChat());
    harness.store.dispatch(updateCharacter({ name: 'Ann' }));
    for (const action of scene) harness.store.dispatch(action);
    harness.feed(packet(c.TIMED_PING_PACKET));
    now += 10 * stuckLimitMs;
    expect(banners(harness.feed(packet(c.TIMED_PING_PACKET)))).toEqual(watched ? [['showStuckBanner', true]] : []);
  });

  it.each([
    ['a clear', packet(c.CLEAR_PACKET)],
    ['a new connection', packet(c.HANDSHAKE_PACKET)],
  ])('takes the table and the forge down on %s', (_name, chunk) => {
    const harness = dispatchHarness();
    harness.store.dispatch({ type: STORY_BJ, bj: {} });
    harness.store.dispatch({ type: STORY_FORGE, forge: {} });
    harness.feed(chunk);
    expect(harness.store.getState().storyCard).toEqual({});
  });
});

describe('pending sign-in requests', () => {
  const ticket = 'ab'.repeat(32);
  it.each([
    ['a new connection', packet(c.HANDSHAKE_PACKET)],
    ['the Farewell of a close', packet(c.CLOSE_CONNECTION_PACKET)],
  ])('a passkey request and a one-time page end with %s', (_name, chunk) => {
    const harness = dispatchHarness();
    harness.store.dispatch(dialogActions.setPasskeyRequest({ purpose: 'login', ticket }));
    harness.store.dispatch(dialogActions.setOpenPage(`https://morvendel.example/p.php?t=${ticket}`));
    harness.feed(chunk);
    expect(harness.store.getState().dialog.passkeyRequest).toBeUndefined();
    expect(harness.store.getState().dialog.openPage).toBeUndefined();
  });

  it('a dialog that closes leaves them', () => {
    const harness = dispatchHarness();
    harness.store.dispatch(dialogActions.setPasskeyRequest({ purpose: 'login', ticket }));
    harness.store.dispatch(dialogActions.clear());
    expect(harness.store.getState().dialog.passkeyRequest).toEqual({ purpose: 'login', ticket });
  });
});

describe('readNumber', () => {
  it.each([
    ['12', 12],
    [' -3.5 ', -3.5],
    ['1e3', 1000],
    ['', Number.NaN],
    ['0x10', Number.NaN],
    ['12abc', Number.NaN],
  ])('%j reads as %d', (text, value) => {
    expect(readNumber(text)).toBe(value);
  });
});
