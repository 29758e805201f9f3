import { describe, expect, it } from 'vitest';
import { createSigninKeyStore } from './signinKeyStore';
import type { LegacyKeyBridge, SigninKeysBridge } from './signinKeyStore';
import { parseAccountsDoc, serializeAccountsDoc } from './signinKeys';
import type { KeptAccount } from './signinKeys';

const key = (digit: string): string => digit.repeat(64);
const account = (name: string, used: number, digit = '1'): KeptAccount => ({ name, key: key(digit), used });
const doc = (...accounts: KeptAccount[]): string => serializeAccountsDoc(accounts);
const names = (text: string | undefined): string[] | undefined => (text === undefined ? undefined : parseAccountsDoc(text).map((a) => a.name));

const storeFailure = 'Platform secure storage failure: the keyring is locked';

/**
 * The shell's keys commands over a map: it refuses what the shell refuses (a document over
 * 1,200 bytes, a name with a character from U+0080 to U+009F); it can fail every call, or hold
 * each call until the test lets it go.
 */
class FakeKeys implements SigninKeysBridge {
  readonly docs = new Map<string, string>();
  readonly log: string[] = [];
  failing: 'nothing' | 'reads' | 'writes' | 'everything' = 'nothing';
  slow = false;
  private readonly held: (() => void)[] = [];

  private async call<T>(name: string, kind: 'read' | 'write', run: () => T): Promise<T> {
    this.log.push(`${name} start`);
    if (this.slow) await new Promise<void>((release) => this.held.push(release));
    const fails = this.failing === 'everything' || (kind === 'read' ? this.failing === 'reads' : this.failing === 'writes');
    this.log.push(`${name} end`);
    if (fails) throw storeFailure;
    return run();
  }

  /** Lets the oldest held call go on; answers false when none is held. */
  release(): boolean {
    const next = this.held.shift();
    next?.();
    return next !== undefined;
  }

  get(realm: string) {
    return this.call(`get ${realm}`, 'read', () => this.docs.get(realm) ?? null);
  }

  set(realm: string, text: string) {
    return this.call(`set ${realm}`, 'write', () => {
      if (new TextEncoder().encode(text).length > 1200 || /[\u0080-\u009f]/.test(text)) throw 'Not a list of sign-in keys.';
      this.docs.set(realm, text);
      return null;
    });
  }

  remove(realm: string) {
    return this.call(`remove ${realm}`, 'write', () => {
      this.docs.delete(realm);
      return null;
    });
  }
}

class FakeLegacy implements LegacyKeyBridge {
  readonly keys = new Map<string, string>();
  removed = 0;
  get = async (realm: string) => this.keys.get(realm) ?? null;
  remove = async (realm: string) => {
    this.removed += 1;
    this.keys.delete(realm);
    return null;
  };
}

/** Lets every pending promise callback run. */
const settle = async (): Promise<void> => {
  for (let i = 0; i < 20; i++) await Promise.resolve();
};

function setup(stored?: string) {
  const keys = new FakeKeys();
  if (stored !== undefined) keys.docs.set('main', stored);
  const legacy = new FakeLegacy();
  let now = 5_000;
  const store = createSigninKeyStore(keys, legacy, () => now);
  return { keys, legacy, store, tick: (ms: number) => void (now += ms) };
}

describe('the sign-in key store: choosing the key', () => {
  it.each([
    ['one kept account, nothing chosen', [account('Wren', 1)], undefined, key('1')],
    ['two kept accounts, nothing chosen', [account('Wren', 1), account('Ash', 2, '2')], undefined, null],
    ['a name chosen in other letter case', [account('Wren', 1), account('Ash', 2, '2')], 'ASH', key('2')],
    ['a name no longer kept', [account('Wren', 1)], 'Ash', null],
    ['none chosen', [account('Wren', 1)], null, null],
  ] as const)('%s', async (_case, kept, choice, expected) => {
    const { store } = setup(doc(...kept));
    if (choice !== undefined) store.choose(choice);
    expect(await store.keyFor('main')).toBe(expected);
  });

  it('refuses realms other than main and test, and a store without a keys bridge keeps nothing', async () => {
    const { store, keys } = setup(doc(account('Wren', 1)));
    expect(await store.keyFor('Main')).toBeNull();
    expect(await store.accounts('main ')).toEqual([]);
    expect(await store.plan(null, 'open')).toEqual({ kind: 'signin' });
    expect(store.line(`MORVENDEL_SIGNIN_KEY:${key('9')}`, 'staging')).toBe(true);
    await settle();
    expect(keys.log).toEqual([]);
    await expect(store.forget('Main', 'Wren')).rejects.toThrow('Unknown realm Main');

    const disabled = createSigninKeyStore(undefined, undefined);
    expect(disabled.enabled).toBe(false);
    expect(disabled.line('MORVENDEL_SIGNIN_FORGET', 'main')).toBe(true);
    expect(await disabled.plan('main', 'open')).toEqual({ kind: 'signin' });
    await expect(disabled.signOut('main')).resolves.toBeUndefined();
  });
});

describe('the sign-in key store: the server lines', () => {
  it('keeps a named key after "Another account", growing the list, and sends it from then on', async () => {
    const { store, keys } = setup(doc(account('Wren', 1)));
    store.choose(null);
    expect(await store.keyFor('main')).toBeNull();
    expect(store.line(`MORVENDEL_SIGNIN_KEY:${key('a')}:Ash`, 'main')).toBe(true);
    expect(await store.keyFor('main')).toBe(key('a'));
    expect(names(keys.docs.get('main'))).toEqual(['Ash', 'Wren']);
  });

  it('a refused key removes the account that sent it, and no key is sent next', async () => {
    const { store, keys } = setup(doc(account('Wren', 9), account('Ash', 1, '2')));
    store.choose('wren');
    expect(await store.keyFor('main')).toBe(key('1'));
    store.line('MORVENDEL_SIGNIN_FAILED', 'main');
    expect(await store.keyFor('main')).toBeNull();
    expect(names(keys.docs.get('main'))).toEqual(['Ash']);
  });

  it('forgetting the account in use signs in without a key; forgetting all deletes the document', async () => {
    const { store, keys } = setup(doc(account('Wren', 9), account('Ash', 5, '2'), account('Rook', 1, '3')));
    store.choose('Wren');
    await store.keyFor('main');
    store.line('MORVENDEL_SIGNIN_FORGET:ash', 'main');
    expect(await store.keyFor('main')).toBe(key('1'));
    store.line('MORVENDEL_SIGNIN_FORGET:WREN', 'main');
    expect(await store.keyFor('main')).toBeNull();
    expect(names(keys.docs.get('main'))).toEqual(['Rook']);
    store.line('MORVENDEL_SIGNIN_FORGET', 'main');
    await store.accounts('main');
    expect(keys.docs.has('main')).toBe(false);
  });

  it('a switch line is held until it is taken, whatever the realm', () => {
    const { store } = setup();
    expect(store.switching()).toBe(false);
    expect(store.line('MORVENDEL_SIGNIN_SWITCH:Wren', null)).toBe(true);
    expect(store.switching()).toBe(true);
    expect(store.takeSwitch()).toBe('Wren');
    expect(store.takeSwitch()).toBeNull();
    expect(store.line('You see a door.', 'main')).toBe(false);
  });
});

describe('the sign-in key store: the older single key', () => {
  it('signs in with it, and moves it into the document with the first key line', async () => {
    const { store, keys, legacy } = setup();
    legacy.keys.set('main', key('7'));
    expect(await store.plan('main', 'open')).toEqual({ kind: 'key', name: '' });
    store.choose('');
    expect(await store.keyFor('main')).toBe(key('7'));
    expect(legacy.removed).toBe(0);
    store.line(`MORVENDEL_SIGNIN_KEY:${key('8')}`, 'main');
    await store.accounts('main');
    expect(parseAccountsDoc(keys.docs.get('main'))).toEqual([{ name: '', key: key('8'), used: 5_000 }]);
    expect(legacy.keys.has('main')).toBe(false);
  });

  it('an unusable document is deleted on load and a valid single key takes its place; an invalid single key is deleted', async () => {
    const { store, keys, legacy } = setup('{"v":2,"accounts":[{"name":"A","key":"short","used":1}]}');
    legacy.keys.set('main', key('7'));
    expect(await store.accounts('main')).toEqual([{ name: '', key: key('7'), used: 0 }]);
    expect(keys.docs.has('main')).toBe(false);

    const other = setup();
    other.legacy.keys.set('main', 'not a key');
    expect(await other.store.accounts('main')).toEqual([]);
    expect(other.legacy.keys.has('main')).toBe(false);
  });
});

describe('the sign-in key store: the write chain', () => {
  it('runs writes strictly in order over a slow bridge, and reads wait until they are done', async () => {
    const { store, keys, tick } = setup(doc(account('Wren', 1)));
    store.choose('Wren');
    // The first write loads the list; the next ones start from what the one before left.
    keys.slow = true;
    store.line(`MORVENDEL_SIGNIN_KEY:${key('a')}:Ash`, 'main');
    tick(10);
    store.line(`MORVENDEL_SIGNIN_KEY:${key('b')}:Rook`, 'main');
    store.line('MORVENDEL_SIGNIN_FORGET:Wren', 'main');
    let chosen: string | null | undefined;
    void store.keyFor('main').then((found) => (chosen = found));
    for (let i = 0; i < 10; i++) {
      keys.release();
      await settle();
    }
    expect(keys.log.filter((entry) => entry.endsWith('start') || entry.endsWith('end'))).toEqual([
      'get main start',
      'get main end',
      'set main start',
      'set main end',
      'set main start',
      'set main end',
      'set main start',
      'set main end',
      'get main start',
      'get main end',
    ]);
    expect(names(keys.docs.get('main'))).toEqual(['Rook', 'Ash']);
    expect(chosen).toBe(key('b'));
  });

  it('a failing credential store keeps the accounts already kept, and the chain goes on', async () => {
    const kept = doc(account('Wren', 9), account('Ash', 1, '2'));
    const { store, keys } = setup(kept);
    await store.accounts('main');
    keys.failing = 'writes';
    store.line(`MORVENDEL_SIGNIN_KEY:${key('c')}:Rook`, 'main');
    await expect(store.forget('main', 'Ash')).rejects.toBe(storeFailure);
    await expect(store.signOut('main')).rejects.toBe(storeFailure);
    expect(keys.docs.get('main')).toBe(kept);
    expect(keys.log.filter((entry) => entry.startsWith('remove') && entry.endsWith('end'))).toEqual(['remove main end']);

    keys.failing = 'nothing';
    await expect(store.forget('main', 'Ash')).resolves.toBeUndefined();
    expect(names(keys.docs.get('main'))).toEqual(['Wren']);
  });

  it('a store that cannot be read signs in without a key and overwrites nothing', async () => {
    const kept = doc(account('Wren', 9));
    const { store, keys } = setup(kept);
    keys.failing = 'reads';
    expect(await store.keyFor('main')).toBeNull();
    store.line(`MORVENDEL_SIGNIN_KEY:${key('c')}`, 'main');
    await expect(store.forget('main', 'Wren')).rejects.toThrow('could not be read');
    expect(keys.log.some((entry) => entry.startsWith('set') || entry.startsWith('remove'))).toBe(false);
    keys.failing = 'nothing';
    expect(names(keys.docs.get('main'))).toEqual(['Wren']);
    // The nameless key line planted no unnamed account in place of the kept one.
    expect(await store.keyFor('main')).toBeNull();
  });

  it('an account whose name the shell refuses is left out, never the whole list', async () => {
    const { store, keys } = setup(doc(account('Wren', 9), account('Ash', 1, '2')));
    store.choose('Wren');
    await store.keyFor('main');
    store.line(`MORVENDEL_SIGNIN_KEY:${key('d')}:Bad\u0085name`, 'main');
    await store.accounts('main');
    expect(names(keys.docs.get('main'))).toEqual(['Wren', 'Ash']);
    expect(store.holds('main')).toBe(true);
  });
});
