// The sign-in key store: the accounts this device keeps for each realm, held by the shell in
// the desktop's credential store and reached only through the bridge. It chooses the key the
// handshake sends, follows the server's sign-in lines, and moves an older single kept key into
// the list of accounts.
import { ServerRealm } from '../config/enums';
import {
  type AccountList,
  isSigninKey,
  type KeptAccount,
  parseAccountsDoc,
  parseSigninLine,
  planSignin,
  sameAccountName,
  serializeAccountsDoc,
  type SigninPlan,
  type SigninReason,
  storableAccounts,
  storeSigninKey,
} from './signinKeys';

/** The shell's commands for the Sign-in keys document of a realm. */
export interface SigninKeysBridge {
  get(realm: string): Promise<string | null>;
  set(realm: string, doc: string): Promise<unknown>;
  remove(realm: string): Promise<unknown>;
}

/** The shell's commands for the older single kept key, which the store only reads and removes. */
export interface LegacyKeyBridge {
  get(realm: string): Promise<string | null>;
  remove(realm: string): Promise<unknown>;
}

export interface SigninKeyStore {
  /** True when a keys bridge is present. */
  readonly enabled: boolean;
  /** The realm's kept accounts, read afresh once the pending writes are done. */
  accounts(realm: string | null): Promise<KeptAccount[]>;
  /** Whom to sign in as, over the realm's kept accounts. */
  plan(realm: string | null, reason: SigninReason, leaving?: string | null): Promise<SigninPlan>;
  /** Sets the chosen account: a name, or null to sign in without a key. */
  choose(choice: string | null): void;
  /** The key to send in the handshake for the realm, or null. */
  keyFor(realm: string | null): Promise<string | null>;
  /** Handles a sign-in line for the realm; false when the text is not one. */
  line(text: string, realm: string | null): boolean;
  /** The account a pending switch leaves, taken (and cleared); or null. */
  takeSwitch(): string | null;
  /** A switch to another account is pending. */
  switching(): boolean;
  /** Forgets one kept account; rejects when the credential store could not be changed. */
  forget(realm: string | null, name: string): Promise<void>;
  /** Forgets every kept account of the realm; rejects when the credential store could not be changed. */
  signOut(realm: string | null): Promise<void>;
  /** The realm's cached list is not empty. */
  holds(realm: string | null): boolean;
}

const isKnownRealm = (realm: string | null): realm is ServerRealm =>
  realm === ServerRealm.Main || realm === ServerRealm.Test;

export const unknownRealmText = 'Unknown realm';
export const unreadableAccountsText = 'The kept accounts could not be read.';

/** The chosen account: not chosen yet, none (sign in without a key), or a name. */
type Chosen = { readonly kind: 'unset' } | { readonly kind: 'none' } | { readonly kind: 'name'; readonly name: string };

/** A realm's list as loaded; `readable` is false when the credential store could not be read. */
interface Loaded {
  readonly list: KeptAccount[];
  readonly readable: boolean;
}

export function createSigninKeyStore(
  keys?: SigninKeysBridge | null,
  legacy?: LegacyKeyBridge | null,
  clock: () => number = () => Date.now(),
): SigninKeyStore {
  const cache = new Map<ServerRealm, KeptAccount[]>();
  let chosen: Chosen = { kind: 'unset' };
  let usedName: string | null = null;
  let pendingSwitch: string | null = null;
  let chain: Promise<void> = Promise.resolve();

  const load = async (realm: ServerRealm): Promise<Loaded> => {
    if (!keys) return { list: [], readable: true };
    let text: string | null;
    try {
      text = await keys.get(realm);
    } catch {
      // A store that cannot be read says nothing about the accounts it keeps.
      return { list: [], readable: false };
    }
    let list = parseAccountsDoc(text);
    if (text !== null && text !== '' && list.length === 0) {
      await keys.remove(realm).catch(() => {});
    }
    if (list.length === 0 && legacy) {
      try {
        const single = await legacy.get(realm);
        if (isSigninKey(single)) list = [{ name: '', key: single, used: 0 }];
        else if (single !== null && single !== '') await legacy.remove(realm);
      } catch {
        // The older key stays where it is.
      }
    }
    cache.set(realm, list);
    return { list, readable: true };
  };

  /**
   * Queues a change of the realm's list. Each write starts from the list the one before left;
   * the list is written as the shell accepts it. A write that fails leaves the stored document
   * as it was (the next write reads it afresh) and rejects; the chain goes on.
   */
  const write = (realm: ServerRealm, change: (list: AccountList) => AccountList): Promise<void> => {
    if (!keys) return Promise.resolve();
    const step = chain.then(async () => {
      let base = cache.get(realm);
      if (!base) {
        const loaded = await load(realm);
        if (!loaded.readable) throw new Error(unreadableAccountsText);
        base = loaded.list;
      }
      const next = storableAccounts(change(base));
      try {
        if (next.length > 0) await keys.set(realm, serializeAccountsDoc(next));
        else await keys.remove(realm);
      } catch (error) {
        cache.delete(realm);
        throw error;
      }
      cache.set(realm, next);
      if (legacy) await legacy.remove(realm).catch(() => {});
    });
    chain = step.catch(() => {});
    return step;
  };

  const queue = (realm: ServerRealm, change: (list: AccountList) => AccountList): void => {
    write(realm, change).catch(() => {});
  };

  const current = async (realm: string | null): Promise<KeptAccount[]> => {
    if (!keys || !isKnownRealm(realm)) return [];
    await chain;
    return (await load(realm)).list;
  };

  return {
    get enabled() {
      return Boolean(keys);
    },

    accounts: (realm) => current(realm),

    async plan(realm, reason, leaving) {
      if (!keys || !isKnownRealm(realm)) return { kind: 'signin' };
      return planSignin(await current(realm), reason, leaving);
    },

    choose(choice) {
      chosen = choice === null ? { kind: 'none' } : { kind: 'name', name: choice };
    },

    async keyFor(realm) {
      usedName = null;
      if (!keys || !isKnownRealm(realm) || chosen.kind === 'none') return null;
      const list = await current(realm);
      const choice: Chosen = chosen;
      let found: KeptAccount | undefined;
      if (choice.kind === 'unset') found = list.length === 1 ? list[0] : undefined;
      else if (choice.kind === 'name') found = list.find((account) => sameAccountName(account.name, choice.name));
      if (!found) return null;
      usedName = found.name;
      return found.key;
    },

    line(text, realm) {
      const parsed = parseSigninLine(text);
      if (!parsed) return false;
      if (parsed.kind === 'switch') {
        pendingSwitch = parsed.account;
        return true;
      }
      if (!keys || !isKnownRealm(realm)) return true;
      switch (parsed.kind) {
        case 'key': {
          const used = usedName;
          const now = clock();
          queue(realm, (list) => storeSigninKey(list, parsed.key, parsed.account, used, now));
          const name = parsed.account ?? usedName ?? '';
          usedName = name;
          chosen = { kind: 'name', name };
          break;
        }
        case 'failed': {
          const used = usedName;
          queue(realm, (list) => (used === null ? list : list.filter((account) => !sameAccountName(account.name, used))));
          usedName = null;
          chosen = { kind: 'none' };
          break;
        }
        case 'forget': {
          const { account } = parsed;
          if (account === undefined || (usedName !== null && sameAccountName(account, usedName))) {
            chosen = { kind: 'none' };
            usedName = null;
          }
          queue(realm, (list) => (account === undefined ? [] : list.filter((kept) => !sameAccountName(kept.name, account))));
          break;
        }
        case 'ignore':
          break;
      }
      return true;
    },

    takeSwitch() {
      const leaving = pendingSwitch;
      pendingSwitch = null;
      return leaving;
    },

    switching: () => pendingSwitch !== null,

    async forget(realm, name) {
      if (!isKnownRealm(realm)) throw new Error(`${unknownRealmText} ${String(realm)}`);
      if (chosen.kind === 'name' && sameAccountName(chosen.name, name)) chosen = { kind: 'none' };
      await write(realm, (list) => list.filter((account) => !sameAccountName(account.name, name)));
    },

    async signOut(realm) {
      if (!isKnownRealm(realm)) throw new Error(`${unknownRealmText} ${String(realm)}`);
      chosen = { kind: 'none' };
      await write(realm, () => []);
    },

    holds: (realm) => isKnownRealm(realm) && (cache.get(realm)?.length ?? 0) > 0,
  };
}

let pageStore: SigninKeyStore = createSigninKeyStore();

/** Makes `store` the page's sign-in key store; the page's start-up calls it once. */
export function installSigninKeyStore(store: SigninKeyStore): void {
  pageStore = store;
}

/** The page's sign-in key store; until the page has made it, it keeps nothing. */
export const signinKeyStore: SigninKeyStore = {
  get enabled() {
    return pageStore.enabled;
  },
  accounts: (realm) => pageStore.accounts(realm),
  plan: (realm, reason, leaving) => pageStore.plan(realm, reason, leaving),
  choose: (choice) => pageStore.choose(choice),
  keyFor: (realm) => pageStore.keyFor(realm),
  line: (text, realm) => pageStore.line(text, realm),
  takeSwitch: () => pageStore.takeSwitch(),
  switching: () => pageStore.switching(),
  forget: (realm, name) => pageStore.forget(realm, name),
  signOut: (realm) => pageStore.signOut(realm),
  holds: (realm) => pageStore.holds(realm),
};

let switchHandler: () => boolean = () => false;

/** Installs the page's account switch (the connection and the close handling ask it). */
export function installAccountSwitch(handler: () => boolean): void {
  switchHandler = handler;
}

/** True when the end of the connection belongs to a pending account switch. */
export function handleAccountSwitch(): boolean {
  return switchHandler();
}

let switchResetStep: () => void = () => {};

/** Installs the step that an account switch runs first (the framer's reset). */
export function setSwitchResetHook(step: () => void): void {
  switchResetStep = step;
}

/** Runs the installed reset step. */
export function runSwitchReset(): void {
  switchResetStep();
}
