import { describe, expect, it } from 'vitest';
import { createAccountChoice } from './accountChoice';
import { createSigninKeyStore } from './signinKeyStore';
import type { SigninKeysBridge } from './signinKeyStore';
import { serializeAccountsDoc } from './signinKeys';

const key = (digit: string): string => digit.repeat(64);

function keysHolding(doc: string | null, failReads = false): SigninKeysBridge {
  return {
    get: async () => {
      if (failReads) throw 'Platform secure storage failure';
      return doc;
    },
    set: async () => null,
    remove: async () => null,
  };
}

const settle = async (): Promise<void> => {
  for (let i = 0; i < 20; i++) await Promise.resolve();
};

function setup(doc: string | null, failReads = false) {
  const store = createSigninKeyStore(keysHolding(doc, failReads), undefined, () => 1);
  const events: string[] = [];
  const choice = createAccountChoice({
    store,
    plannedRealm: () => 'main',
    forgetResume: () => events.push('resume forgets'),
    resetStream: () => events.push('framer reset'),
    dispatch: (action) => events.push(action.type),
    reconnect: () => events.push('reconnect'),
  });
  const requests: unknown[] = [];
  choice.watchAccountPicker(() => requests.push(choice.accountPickerRequest()));
  return { store, choice, events, requests };
}

const two = serializeAccountsDoc([
  { name: 'Wren', key: key('1'), used: 9 },
  { name: '', key: key('2'), used: 5 },
  { name: 'Ash', key: key('3'), used: 1 },
]);

describe('the account question at start', () => {
  it('asks "Which account?" when several are kept, and the key of the answer is sent', async () => {
    const { store, choice, requests } = setup(two);
    let settled = false;
    const asked = choice.askAccount('open').then(() => (settled = true));
    await settle();
    expect(choice.accountPickerRequest()).toEqual({ accounts: ['Wren', '', 'Ash'], reason: 'open' });
    expect(settled).toBe(false);
    choice.answerAccountPicker('');
    await asked;
    expect(requests).toEqual([{ accounts: ['Wren', '', 'Ash'], reason: 'open' }, null]);
    expect(await store.keyFor('main')).toBe(key('2'));
  });

  it('"Another account" sends no key', async () => {
    const { store, choice } = setup(two);
    const asked = choice.askAccount('open');
    await settle();
    choice.answerAccountPicker(null);
    await asked;
    expect(await store.keyFor('main')).toBeNull();
  });

  it('one kept account is chosen without asking; a store that cannot be read signs in without a key', async () => {
    const one = setup(serializeAccountsDoc([{ name: 'Wren', key: key('1'), used: 9 }]));
    await one.choice.askAccount('open');
    expect(one.requests).toEqual([]);
    expect(await one.store.keyFor('main')).toBe(key('1'));

    const locked = setup(two, true);
    await locked.choice.askAccount('open');
    expect(locked.requests).toEqual([]);
    expect(await locked.store.keyFor('main')).toBeNull();
  });
});

describe('the account switch', () => {
  // A passkey request or one-time page of the account left goes with it.
  const clears = ['CLEAR_CHARACTER', 'CLEAR_PLAYERS', 'CLEAR_BUTTONS', 'DEACTIVATE_CHAT', 'CLEAR_MESSAGES', 'dialog/clear', 'dialog/dropPendingRequests'];

  it('claims nothing without a switch line', () => {
    const { choice, events } = setup(two);
    expect(choice.handleAccountSwitch()).toBe(false);
    expect(events).toEqual([]);
  });

  it('clears the screen, offers the other named accounts and reconnects with the one picked', async () => {
    const { store, choice, events } = setup(two);
    store.line('MORVENDEL_SIGNIN_SWITCH:wren', 'main');
    expect(choice.handleAccountSwitch()).toBe(true);
    // The close that follows belongs to the same switch.
    expect(choice.handleAccountSwitch()).toBe(true);
    expect(events).toEqual(['resume forgets', 'framer reset', ...clears]);
    await settle();
    expect(choice.accountPickerRequest()).toEqual({ accounts: ['Ash'], reason: 'switch', leaving: 'wren' });
    expect(events).not.toContain('reconnect');
    choice.answerAccountPicker('Ash');
    await settle();
    expect(events.at(-1)).toBe('reconnect');
    expect(await store.keyFor('main')).toBe(key('3'));
    expect(choice.handleAccountSwitch()).toBe(false);
  });

  it('with no other named account reconnects at once and signs in without a key', async () => {
    const { store, choice, events, requests } = setup(serializeAccountsDoc([{ name: 'Wren', key: key('1'), used: 9 }, { name: '', key: key('2'), used: 5 }]));
    store.line('MORVENDEL_SIGNIN_SWITCH:Wren', 'main');
    choice.handleAccountSwitch();
    await settle();
    expect(requests).toEqual([]);
    expect(events.at(-1)).toBe('reconnect');
    expect(await store.keyFor('main')).toBeNull();
  });
});
