import { describe, expect, it } from 'vitest';
import { createLineRouter, type LineRouterDeps } from './lineRouter';
import { fakeRouterDeps, routerNow, type RouterEffect } from './testing/fakeRouterDeps';
import { unreadableLine } from './wireNumbers';
import { serverKeyedRecord, recordValue } from '../store/serverKeyedRecord';
import type { Settings } from '../session/settings';

const hex64 = 'ab'.repeat(32);
const story = (line: string): RouterEffect[] => [{ call: 'drawAttention', args: [] }, { type: 'ADD_MESSAGE', message: line }];
const record = (...entries: [string, string][]) => serverKeyedRecord(entries);

interface Case {
  readonly name: string;
  readonly line: string;
  readonly effects: RouterEffect[];
  readonly hooks?: Partial<LineRouterDeps>;
  readonly settings?: Settings;
  /** The line is only the first part of a longer one. */
  readonly cut?: boolean;
}

// One line in, the actions and hook calls out, in order. A line that no step takes becomes a
// story line: the attention request, then ADD_MESSAGE.
const cases: Case[] = [
  // 1: resume lines always end here, known form or not.
  { name: 'resume pass', line: `MORVENDEL_RESUME:${hex64}`, effects: [{ call: 'resumeLine', args: [`MORVENDEL_RESUME:${hex64}`] }] },
  { name: 'unknown resume line is swallowed', line: 'MORVENDEL_RESUME_SOMETHING else', effects: [{ call: 'resumeLine', args: ['MORVENDEL_RESUME_SOMETHING else'] }] },
  { name: 'restart notice', line: 'MORVENDEL_RESTARTING:8', effects: [{ call: 'resumeLine', args: ['MORVENDEL_RESTARTING:8'] }] },
  // 2: sign-in lines always end here, with the connection's realm.
  { name: 'sign-in key', line: `MORVENDEL_SIGNIN_KEY:${hex64}`, effects: [{ call: 'signinLine', args: [`MORVENDEL_SIGNIN_KEY:${hex64}`, 'main'] }] },
  { name: 'unknown sign-in line is swallowed', line: 'MORVENDEL_SIGNINX', effects: [{ call: 'signinLine', args: ['MORVENDEL_SIGNINX', 'main'] }] },
  // 3: card lines that the feed recognises are taken; others go on.
  { name: 'card line taken by the feed', line: 'MORVENDEL_CARD|fight|sword|A wolf', effects: [], hooks: { handleCardLine: () => true } },
  { name: 'card line the feed refuses is story', line: 'MORVENDEL_CARD|x', effects: story('MORVENDEL_CARD|x') },
  // 4: one-time pages: always taken; this build opens them in the browser.
  { name: 'refused one-time page does nothing at all', line: 'MORVENDEL_OPEN:https://elsewhere.example/x.php?t=1', effects: [] },
  {
    name: 'accepted one-time page opens in the browser',
    line: 'MORVENDEL_OPEN:https://site/p.php  ',
    effects: [],
    hooks: { parseOpenPageUrl: () => 'https://site/p.php' },
  },
  {
    name: 'web-site build keeps the page for its dialog',
    line: 'MORVENDEL_OPEN:https://site/p.php',
    effects: [{ type: 'dialog/setOpenPage', payload: 'https://site/p.php' }],
    hooks: { parseOpenPageUrl: () => 'https://site/p.php', webSiteBuild: true },
  },
  // 5, 6: passkeys and authenticator setup.
  {
    name: 'passkey request',
    line: `MORVENDEL_PASSKEY:login:${hex64}  `,
    effects: [{ type: 'dialog/setPasskeyRequest', payload: { purpose: 'login', ticket: hex64 } }],
  },
  { name: 'passkey with an upper-case ticket is story', line: `MORVENDEL_PASSKEY:login:${hex64.toUpperCase()}`, effects: story(`MORVENDEL_PASSKEY:login:${hex64.toUpperCase()}`) },
  { name: 'passkey with another purpose is story', line: `MORVENDEL_PASSKEY:sell:${hex64}`, effects: story(`MORVENDEL_PASSKEY:sell:${hex64}`) },
  {
    name: 'authenticator setup address',
    line: 'MORVENDEL_MFA_SETUP:  otpauth://totp/Morvendel:ann?secret=X  ',
    effects: [{ type: 'dialog/setMfaSetupUri', payload: 'otpauth://totp/Morvendel:ann?secret=X' }],
  },
  { name: 'setup address of another kind is story', line: 'MORVENDEL_MFA_SETUP:otpauth://hotp/x', effects: story('MORVENDEL_MFA_SETUP:otpauth://hotp/x') },
  // 7: isle goods, as numbers.
  {
    name: 'isle goods',
    line: 'MORVENDEL_ISLE:1,02,3,4,50 ',
    effects: [{ type: 'UPDATE_CHARACTER', data: { mithril: 1, lembas: 2, athelas: 3, phial: 4, coats: 50 } }],
  },
  { name: 'isle goods with four fields are story', line: 'MORVENDEL_ISLE:1,2,3,4', effects: story('MORVENDEL_ISLE:1,2,3,4') },
  // 8: the name runs to the last colon before the kind.
  { name: 'client kind; the name keeps its colon', line: 'MORVENDEL_CLIENT:Bob:x:web', effects: [{ type: 'SET_PLAYER_CLIENT', name: 'Bob:x', client: 'web' }] },
  { name: 'client kind in upper case is story', line: 'MORVENDEL_CLIENT:Bob:WEB', effects: story('MORVENDEL_CLIENT:Bob:WEB') },
  // 9: the staff flag.
  { name: 'staff device', line: 'MORVENDEL_REALMS:staff ', effects: [{ call: 'setStaffDevice', args: [true] }] },
  { name: 'player device', line: 'MORVENDEL_REALMS:player', effects: [{ call: 'setStaffDevice', args: [false] }] },
  { name: 'realms line with another word is story', line: 'MORVENDEL_REALMS:staffer', effects: story('MORVENDEL_REALMS:staffer') },
  // 10: the in-game realm, when its parser answers.
  {
    name: 'in-game realm',
    line: 'MORVENDEL_REALM:3:',
    effects: [{ type: 'UPDATE_CHARACTER', data: { realm: 3, realmName: 'Cair Andros' } }],
    hooks: { parseRealmLine: () => ({ realm: 3, name: 'Cair Andros' }) },
  },
  // 11: the push ticket.
  { name: 'push ticket', line: `MORVENDEL_PUSHTOKEN:${hex64}`, effects: [{ call: 'setPushTicket', args: [hex64] }] },
  // 12: reactions, matched without regard to case; the name keeps its colons.
  { name: 'reaction', line: 'MORVENDEL_REACT:gctj65:heart:Ann:the:Bold  ', effects: [{ type: 'ADD_REACTION', key: 'gctj65', code: 'heart', name: 'Ann:the:Bold' }] },
  { name: 'reaction in lower case with an empty name', line: 'morvendel_react:Ab1:UP:', effects: [{ type: 'ADD_REACTION', key: 'Ab1', code: 'UP', name: '' }] },
  { name: 'reaction whose code holds a digit is story', line: 'MORVENDEL_REACT:k:up2:Ann', effects: story('MORVENDEL_REACT:k:up2:Ann') },
  // 13-15: the name-to-value lists, always taken.
  { name: 'orders: items without a name or "=" are dropped', line: 'MORVENDEL_ORDERS: a=1,,b=2,=3,c ', effects: [{ type: 'ORDER_TAGS', orders: record(['a', '1'], ['b', '2']) }] },
  { name: 'orders: a later item wins', line: 'MORVENDEL_ORDERS:a=1,a=2=3', effects: [{ type: 'ORDER_TAGS', orders: record(['a', '2=3']) }] },
  { name: 'orders line without items empties the orders', line: 'MORVENDEL_ORDERS:', effects: [{ type: 'ORDER_TAGS', orders: record() }] },
  { name: 'banners: only colours are kept', line: 'MORVENDEL_BANNERS:a=#ABCDEF,b=red,c=#abcdef0', effects: [{ type: 'ORDER_BANNERS', banners: record(['a', '#ABCDEF']) }] },
  { name: 'titles', line: 'MORVENDEL_TITLES:Ann=the Bold,Bob=', effects: [{ type: 'DEED_TITLES', titles: record(['Ann', 'the Bold'], ['Bob', '']) }] },
  // 16-18: deeds.
  {
    name: 'deed card',
    line: 'MORVENDEL_DEED:4:1:3:20:50:Wolf: slayer  ',
    effects: [{ type: 'DEED_CARD', card: { num: 4, tier: 1, maxTier: 3, progress: 20, next: 50, name: 'Wolf: slayer' } }],
  },
  { name: 'deed with a negative field is story', line: 'MORVENDEL_DEED:4:-1:3:20:50:x', effects: story('MORVENDEL_DEED:4:-1:3:20:50:x') },
  { name: 'deeds note, always taken', line: 'MORVENDEL_DEEDS_NOTE:  Later.  ', effects: [{ type: 'DEED_NOTE', note: 'Later.' }] },
  {
    name: 'deeds end',
    line: 'MORVENDEL_DEEDS_END:5:10:0:Wolf slayer',
    effects: [{ type: 'DEED_END', bonus: { xp: 5, gold: 10, gear: 0 }, wearing: 'Wolf slayer' }],
  },
  // 19, 20: signposts.
  {
    name: 'signpost with negative coordinates and an empty author',
    line: 'MORVENDEL_SIGN:7:-12:30::Beware: trolls ',
    effects: [{ type: 'SIGN_ADD', sign: { id: 7, x: -12, y: 30, author: '', text: 'Beware: trolls' } }],
  },
  { name: 'signpost removal', line: 'MORVENDEL_SIGN_REMOVE:7', effects: [{ type: 'SIGN_REMOVE', id: 7 }] },
  // 21-28: ravens.
  { name: 'ravens count', line: 'MORVENDEL_RAVENS:3', effects: [{ type: 'RAVENS_UNREAD', unread: 3 }] },
  { name: 'ravens count that is not digits is story', line: 'MORVENDEL_RAVENS:three', effects: story('MORVENDEL_RAVENS:three') },
  {
    name: 'inbox raven',
    line: 'MORVENDEL_RAVEN:9:1700000000:1:Ann:Meet me: at noon',
    effects: [{ type: 'RAVEN_LINE', raven: { id: 9, time: 1700000000, isNew: true, from: 'Ann', text: 'Meet me: at noon' } }],
  },
  { name: 'raven outcome, may be empty', line: 'MORVENDEL_RAVEN_RESULT:', effects: [{ type: 'RAVEN_RESULT', text: '' }] },
  { name: 'end of the inbox', line: 'MORVENDEL_RAVEN_END  ', effects: [{ type: 'RAVEN_END' }] },
  { name: 'end of the inbox with more after it is story', line: 'MORVENDEL_RAVEN_END:x', effects: story('MORVENDEL_RAVEN_END:x') },
  { name: 'mention: only the sender is used', line: 'MORVENDEL_MENTION:Ann:12:hi @Bob', effects: [{ call: 'noteMention', args: ['Ann'] }] },
  { name: 'raven capabilities', line: 'MORVENDEL_RAVEN_CAPS:delete sent', effects: [{ type: 'RAVEN_CAPS', caps: 'delete sent' }] },
  {
    name: 'sent raven, read with read times',
    line: 'MORVENDEL_RAVEN_SENT:1:2:Ann:hi:3',
    effects: [{ type: 'RAVEN_SENT_LINE', raven: { id: 1, time: 2, to: 'Ann', text: 'hi', readAt: 3 } }],
    hooks: { parseSentRaven: (_line, withReadTime) => (withReadTime ? { id: 1, time: 2, to: 'Ann', text: 'hi', readAt: 3 } : undefined) },
  },
  { name: 'end of the Sent list', line: 'MORVENDEL_RAVEN_SENT_END', effects: [{ type: 'RAVEN_SENT_END' }] },
  // 29, 30: away mode.
  { name: 'away mode offered', line: 'MORVENDEL_AWAY:1 ', effects: [{ call: 'markAwaySupported', args: [] }] },
  { name: 'away mode with another value is story', line: 'MORVENDEL_AWAY:2', effects: story('MORVENDEL_AWAY:2') },
  { name: 'signed out while away', line: 'MORVENDEL_AWAY_SIGNED_OUT', effects: [{ call: 'rememberCharacter', args: [] }] },
  // 31, 32: riddles and smoke rings, stamped with the time.
  { name: 'riddle', line: 'MORVENDEL_RIDDLE:60', effects: [{ type: 'dialog/setRiddle', payload: { seconds: 60, at: routerNow } }] },
  {
    name: 'smoke ring',
    line: 'MORVENDEL_SMOKE:ship_2:1:3:70:2500',
    effects: [{ type: 'dialog/setSmoke', payload: { mode: 'ship_2', round: 1, rounds: 3, target: 70, millis: 2500, at: routerNow } }],
  },
  { name: 'smoke ring with a missing field is story', line: 'MORVENDEL_SMOKE:ring:1:3:70', effects: story('MORVENDEL_SMOKE:ring:1:3:70') },
  // 33-36: the features' own parsers.
  {
    name: 'encounter',
    line: 'MORVENDEL_ENCOUNTER:marsh:',
    effects: [{ type: 'dialog/setEncounter', payload: { kind: 'marsh', at: routerNow } }],
    hooks: { parseEncounter: (_line, now) => ({ kind: 'marsh', at: now }) },
  },
  { name: 'encounter its parser refuses is story', line: 'MORVENDEL_ENCOUNTER:dragon:', effects: story('MORVENDEL_ENCOUNTER:dragon:') },
  {
    name: 'weather',
    line: 'MORVENDEL_WEATHER:snow:0.5',
    effects: [{ type: 'SET_WEATHER', weather: { name: 'snow', strength: 0.5, spec: null } }],
    hooks: { parseWeatherLine: () => ({ name: 'snow', strength: 0.5, spec: null }) },
  },
  { name: 'effect line without an effect is still taken', line: 'MORVENDEL_FX:nonsense', effects: [] },
  {
    name: 'effect',
    line: 'MORVENDEL_FX:flash',
    effects: [{ type: 'PLAY_FX', fx: { kind: 'flash', colour: '', amount: 1, spec: null, at: routerNow } }],
    hooks: { parseFxLine: (_line, now) => ({ kind: 'flash', colour: '', amount: 1, spec: null, at: now }) },
  },
  {
    name: 'weekly goal',
    line: 'MORVENDEL_GOAL:1:2:3:4:',
    effects: [{ type: 'UPDATE_REALM_GOAL', data: { progress: 1 } }],
    hooks: { parseRealmGoal: () => ({ progress: 1 }) },
  },
  {
    name: 'a tag its parser cannot read is taken and dropped',
    line: 'MORVENDEL_GOAL:9007199254740993:2:3:4:',
    effects: [],
    hooks: { parseRealmGoal: () => unreadableLine },
  },
  // 37: clock lines are hidden, except in the Legacy style, where they are also story.
  {
    name: 'clock line in the Modern style',
    line: 'Realm date: 3rd of Rain.',
    effects: [{ type: 'UPDATE_REALM_CLOCK', data: { date: '3rd of Rain' } }],
    hooks: { parseRealmClockLine: () => ({ date: '3rd of Rain' }) },
    settings: { uiStyle: 'modern' },
  },
  {
    name: 'clock line in the Legacy style',
    line: 'Realm date: 3rd of Rain.',
    effects: [{ type: 'UPDATE_REALM_CLOCK', data: { date: '3rd of Rain' } }, ...story('Realm date: 3rd of Rain.')],
    hooks: { parseRealmClockLine: () => ({ date: '3rd of Rain' }) },
    settings: { uiStyle: 'legacy' },
  },
  {
    name: 'time unavailable empties the clock',
    line: 'Realm time unavailable.',
    effects: [{ type: 'RESET_REALM_CLOCK' }],
    hooks: { parseRealmClockLine: () => 'reset' },
  },
  // 38: story, unless the open card takes the line.
  { name: 'plain story line', line: 'You walk on.', effects: story('You walk on.') },
  { name: 'story line taken by the open card', line: 'The wolf bites.', effects: [{ call: 'drawAttention', args: [] }], hooks: { feedStoryCard: () => true } },
  { name: 'an unknown tag is story', line: 'MORVENDEL_NEWTHING:1', effects: story('MORVENDEL_NEWTHING:1') },
  // Cut lines: a tag cut short is dropped, any other line is story as it is.
  {
    name: 'a cut tag is dropped, though its parser reads it',
    line: 'MORVENDEL_WEATHER:snow:0.5',
    effects: [],
    hooks: { parseWeatherLine: () => ({ name: 'snow', strength: 0.5, spec: null }) },
    cut: true,
  },
  { name: 'a cut reaction in lower case is dropped', line: 'morvendel_react:Ab1:UP:Ann', effects: [], cut: true },
  { name: 'a cut reaction in mixed case is dropped', line: 'Morvendel_React:Ab1:UP:Ann', effects: [], cut: true },
  { name: 'an unknown tag cut is dropped', line: 'MORVENDEL_NEWTHING:1', effects: [], cut: true },
  ...['morvendel_the_wanderer sings', 'Morvendel_the_wanderer sings', 'MORVENDEL_the_wanderer sings', 'The road goes on'].map((line) => ({
    name: `a cut story line "${line}" is story`,
    line,
    effects: story(line),
    cut: true,
  })),
];

describe('routeLine', () => {
  it.each(cases)('$name', ({ line, effects, hooks, settings, cut }) => {
    const fake = fakeRouterDeps(hooks, settings);
    createLineRouter(fake.deps)(line, cut);
    expect(fake.effects).toEqual(effects);
  });

  it('opens an accepted one-time page in the browser, and a refusal of the browser stays quiet', async () => {
    const opened: string[] = [];
    const fake = fakeRouterDeps({
      parseOpenPageUrl: () => 'https://site/p.php',
      openExternal: (address) => {
        opened.push(address);
        return Promise.reject(new Error('no browser'));
      },
    });
    createLineRouter(fake.deps)('MORVENDEL_OPEN:https://site/p.php');
    await Promise.resolve();
    await Promise.resolve();
    expect(opened).toEqual(['https://site/p.php']);
  });

  it('keeps names like __proto__ and constructor as ordinary keys', () => {
    const fake = fakeRouterDeps();
    createLineRouter(fake.deps)('MORVENDEL_TITLES:__proto__=the Odd,constructor=the Builder');
    const [action] = fake.effects as [{ titles: Readonly<Record<string, string>> }];
    expect(Object.keys(action.titles)).toEqual(['__proto__', 'constructor']);
    expect(recordValue(action.titles, '__proto__')).toBe('the Odd');
    expect(recordValue(action.titles, 'constructor')).toBe('the Builder');
    expect(recordValue(action.titles, 'toString')).toBeUndefined();
    expect(Object.getPrototypeOf(action.titles)).toBeNull();
  });
});
