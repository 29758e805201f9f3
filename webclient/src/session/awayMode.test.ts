import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { autoLoginAnswer } from './autoLogin';
import type { ContinueRequest, LoginPrompt } from './autoLogin';
import { awayOnHidden, awayOnVisible, initialAwayState, isMobileDevice } from './awaySteps';
import { awayLoginKey, awayResumeKey, createAwayMode } from './awayMode';
import { memoryTextStorage } from '../testing/memoryStorage';

const now = Date.UTC(2026, 11, 1, 20, 0, 0);
const request: ContinueRequest = { character: 'Galadrielle', account: 'bob', passkey: false, at: now - 1_000 };
const buttons = (labels: string[], screen = ''): LoginPrompt => ({
  kind: 'buttons',
  labels: [...labels, ...Array<string>(8 - labels.length).fill('')],
  screen,
});
const characterList = 'Your characters:\nWhich character will you play?';

describe('the automatic login answer', () => {
  it.each([
    ['the account prompt', request, { kind: 'string', text: 'What is the name of your account?' }, { kind: 'respond', text: 'bob' }],
    ['the account prompt without a remembered account', { ...request, account: undefined }, { kind: 'string', text: 'Name of your ACCOUNT?' }, null],
    ['a password prompt', request, { kind: 'password', text: 'What is the name of your account?' }, null],
    ['the character prompt', request, { kind: 'string', text: '  what is the name of the character? ' }, { kind: 'respond', text: 'Galadrielle' }],
    ['a question that only begins like the character prompt', request, { kind: 'string', text: 'What is the name of the character you wish to delete?' }, null],
    ['an unrelated prompt', request, { kind: 'string', text: 'What is your quest?' }, null],
    ['log in', request, buttons(['Create', ' Log In ', 'Passkey Login']), { kind: 'press', index: 1 }],
    ['passkey login when last chosen', { ...request, passkey: true }, buttons(['Log In', 'Passkey Login']), { kind: 'press', index: 1 }],
    ['log in when passkey was chosen but is not offered', { ...request, passkey: true }, buttons(['Log In']), { kind: 'press', index: 0 }],
    ['load char', request, buttons(['New Char', 'Load Char']), { kind: 'press', index: 1 }],
    ['the character by its whole name', request, buttons(['Bilbo', 'Galadrielle', 'Other'], characterList), { kind: 'press', index: 1 }],
    ['a cut label of seven letters of a long name', request, buttons(['Bilbo', 'Galadri', 'Other'], characterList), { kind: 'press', index: 1 }],
    ['a label of only four letters', request, buttons(['Gala', 'Other'], characterList), { kind: 'press', index: 1 }],
    ['the whole name over a shorter name listed first', { ...request, character: 'Gandalfina' }, buttons(['Gandalf', 'Gandalfina'], characterList), { kind: 'press', index: 1 }],
    ['a short name that a longer label only begins', { ...request, character: 'Ann' }, buttons(['Anna', 'Other'], characterList), { kind: 'press', index: 1 }],
    ['no match and no Other', request, buttons(['Bilbo'], characterList), null],
    ['buttons on another screen', request, buttons(['Galadrielle'], 'A troll blocks the way.'), null],
  ] as const)('%s', (_case, made, prompt, expected) => {
    expect(autoLoginAnswer(made as ContinueRequest, prompt as LoginPrompt, now)).toEqual(expected);
  });

  it('answers nothing once the request is more than 180 s old', () => {
    const prompt: LoginPrompt = { kind: 'string', text: 'What is the name of your account?' };
    expect(autoLoginAnswer({ ...request, at: now - 180_000 }, prompt, now)).not.toBeNull();
    expect(autoLoginAnswer({ ...request, at: now - 180_001 }, prompt, now)).toBeNull();
  });
});

describe('away steps', () => {
  it.each([
    ['a desktop window', 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', 'Linux x86_64', 0, false],
    ['an iPhone', 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)', 'iPhone', 5, true],
    ['an Android tablet', 'Mozilla/5.0 (Linux; Android 14; SM-X710)', 'Linux armv8l', 10, true],
    ['an iPad calling itself a Mac', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', 'MacIntel', 5, true],
    ['a Mac', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', 'MacIntel', 0, false],
  ])('%s is mobile: %s', (_case, agent, platform, touches, expected) => {
    expect(isMobileDevice(agent, platform, touches)).toBe(expected);
  });

  it('sends /afk background once while hidden, and /back when visible again only while the connection lives', () => {
    const supported = { ...initialAwayState, supported: true };
    expect(awayOnHidden(initialAwayState, true, true).send).toBeUndefined();
    expect(awayOnHidden(supported, false, true).send).toBeUndefined();
    expect(awayOnHidden(supported, true, false).send).toBeUndefined();
    const hidden = awayOnHidden(supported, true, true);
    expect(hidden.send).toBe('/afk background');
    expect(awayOnHidden(hidden.state, true, true)).toEqual({ state: hidden.state });
    expect(awayOnVisible(hidden.state, true)).toEqual({ state: supported, send: '/back' });
    expect(awayOnVisible(hidden.state, false)).toEqual({ state: supported });
    expect(awayOnVisible(supported, true)).toEqual({ state: supported });
  });
});

/** Away mode over fake storage, page and connection; `sent` records responses, chat lines, reloads and closed dialogs. */
function page(
  options: { local?: Record<string, string>; session?: Record<string, string>; mobile?: boolean } = {},
) {
  const local = memoryTextStorage(options.local);
  const session = memoryTextStorage(options.session);
  const sent: string[] = [];
  const world = { name: 'Thalion' as string | null, chat: true, alive: true };
  const away = createAwayMode({
    localStorage: local,
    sessionStorage: session,
    now: () => Date.now(),
    setTimer: (callback, ms) => setTimeout(callback, ms),
    reloadPage: () => sent.push('reload'),
    isMobile: () => options.mobile ?? false,
    characterName: () => world.name,
    chatActive: () => world.chat,
    connectionAlive: () => world.alive,
    sendChat: (text) => sent.push(`chat ${text}`),
    sendResponse: (value) => sent.push(`response ${value}`),
    clearDialog: () => sent.push('dialog cleared'),
  });
  return { away, local, session, sent, world };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(now);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('reload-and-continue', () => {
  it('remembers the login choices, continues as the character, and the next page answers the login screens by itself', () => {
    const first = page();
    first.away.answerLoginPrompt({ kind: 'string', text: 'What is the name of your account?' });
    first.away.rememberLoginChoice('  Bob ');
    first.away.answerLoginPrompt(buttons(['Log In', 'Passkey Login']));
    first.away.rememberLoginChoice(0);
    expect(JSON.parse(first.local.items.get(awayLoginKey) ?? '')).toEqual({ account: 'bob', passkey: false });

    first.away.rememberCharacter();
    first.away.reloadAndContinue();
    expect(first.sent).toEqual(['reload']);
    const stored = first.session.items.get(awayResumeKey) ?? '';
    expect(JSON.parse(stored)).toEqual({ character: 'Thalion', account: 'bob', passkey: false, at: now });

    vi.advanceTimersByTime(5_000);
    const next = page({ local: Object.fromEntries(first.local.items), session: { [awayResumeKey]: stored } });
    next.away.answerLoginPrompt({ kind: 'string', text: 'What is the name of your account?' });
    vi.advanceTimersByTime(249);
    expect(next.sent).toEqual([]);
    vi.advanceTimersByTime(1);
    next.away.answerLoginPrompt(buttons(['Create', 'Log In']));
    vi.advanceTimersByTime(250);
    next.away.answerLoginPrompt({ kind: 'password', text: 'Password?' });
    vi.advanceTimersByTime(1_000);
    next.away.answerLoginPrompt(buttons(['Bilbo', 'Thalion', 'Other'], characterList));
    vi.advanceTimersByTime(250);
    expect(next.sent).toEqual(['response bob', 'dialog cleared', 'response 1', 'dialog cleared', 'response 1', 'dialog cleared']);
  });

  it('answers no screen that was replaced within 250 ms, and none once the server says away mode is on', () => {
    const stored = JSON.stringify({ character: 'Thalion', at: now });
    const { away, sent, session } = page({ session: { [awayResumeKey]: stored } });
    away.answerLoginPrompt(buttons(['Log In']));
    vi.advanceTimersByTime(100);
    away.answerLoginPrompt(buttons(['Load Char']));
    vi.advanceTimersByTime(250);
    expect(sent).toEqual(['response 0', 'dialog cleared']);
    away.markAwaySupported();
    expect(session.items.has(awayResumeKey)).toBe(false);
    away.answerLoginPrompt(buttons(['Log In']));
    vi.advanceTimersByTime(250);
    expect(sent).toHaveLength(2);
  });

  it('a request older than 180 s answers nothing and stays stored', () => {
    const stored = JSON.stringify({ character: 'Thalion', at: now - 180_001 });
    const { away, sent, session } = page({ session: { [awayResumeKey]: stored } });
    away.answerLoginPrompt(buttons(['Log In']));
    vi.advanceTimersByTime(1_000);
    expect(sent).toEqual([]);
    expect(session.items.get(awayResumeKey)).toBe(stored);
  });

  it('"Bring them back" without a character name reloads plainly; without a remembered character "Continue as" does nothing', () => {
    const { away, sent, session, world } = page();
    away.reloadAndContinue();
    expect(sent).toEqual([]);
    world.name = null;
    away.continueCharacter();
    expect(sent).toEqual(['reload']);
    expect(session.items.size).toBe(0);
    world.name = 'Thalion';
    away.continueCharacter();
    expect(JSON.parse(session.items.get(awayResumeKey) ?? '')).toEqual({ character: 'Thalion', at: now });
  });
});

describe('away mode on the page', () => {
  it('on a phone: hiding sends /afk background once and remembers the character; coming back sends /back and forgets it 30 s later', () => {
    const { away, sent } = page({ mobile: true });
    away.markAwaySupported();
    away.pageHidden();
    away.pageHidden();
    expect(away.rememberedCharacter()).toBe('Thalion');
    away.pageVisible();
    vi.advanceTimersByTime(29_999);
    expect(away.rememberedCharacter()).toBe('Thalion');
    vi.advanceTimersByTime(1);
    expect(away.rememberedCharacter()).toBeNull();
    expect(sent).toEqual(['chat /afk background', 'chat /back']);
  });

  it('coming back while the Farewell dialog shows sends no /back and keeps "Continue as"; a desktop window never sends anything', () => {
    const phone = page({ mobile: true });
    phone.away.markAwaySupported();
    phone.away.pageHidden();
    phone.world.alive = false;
    phone.away.storeChanged();
    phone.away.pageVisible();
    vi.advanceTimersByTime(60_000);
    expect(phone.sent).toEqual(['chat /afk background']);
    expect(phone.away.rememberedCharacter()).toBe('Thalion');
    // The connection ended: away mode is off until the server says so again.
    phone.world.alive = true;
    phone.away.pageHidden();
    expect(phone.sent).toHaveLength(1);

    const desktop = page();
    desktop.away.markAwaySupported();
    desktop.away.pageHidden();
    desktop.away.pageVisible();
    expect(desktop.sent).toEqual([]);
  });
});
