// Which kept account to sign in with: settled before the page's first connection (asking the
// player when the device keeps several), and again when the server switches the player to
// another account.
import type { ServerRealm } from '../config/enums';
import { clearButtons } from '../features/answers/buttonsSlice';
import { clearCharacter } from '../features/character/characterSlice';
import { deactivateChat } from '../features/chat/chatSlice';
import { dialogActions } from '../features/dialogs/dialogSlice';
import { clearPlayers } from '../features/players/playersSlice';
import { clearMessages } from '../features/story/messagesSlice';
import type { StoreDispatch } from '../store/storeAction';
import type { SigninKeyStore } from './signinKeyStore';
import type { SigninReason } from './signinKeys';

/** What the account picker offers: names in order (the empty one is the unnamed account). */
export interface AccountPickerRequest {
  readonly accounts: readonly string[];
  readonly reason: SigninReason;
  /** The account being left, when a switch names it. */
  readonly leaving?: string;
}

export interface AccountChoiceDeps {
  readonly store: Pick<SigninKeyStore, 'plan' | 'choose' | 'takeSwitch' | 'switching'>;
  /** The realm the connection plays (settled on the first call). */
  plannedRealm(): ServerRealm;
  /** The resume machine forgets its pass. */
  forgetResume(): void;
  /** Empties the packet framer: the stream starts afresh. */
  resetStream(): void;
  readonly dispatch: StoreDispatch;
  /** Connects again to the same realm. */
  reconnect(): void;
}

export interface AccountChoice {
  /** Settles once the account to sign in with is chosen for the planned realm. */
  askAccount(reason: SigninReason, leaving?: string | null): Promise<void>;
  /** The picker's answer: an account name, or null for "Another account". */
  answerAccountPicker(choice: string | null): void;
  accountPickerRequest(): AccountPickerRequest | null;
  /** Calls `listener` on every change of the request; answers the way to stop. */
  watchAccountPicker(listener: () => void): () => void;
  /** True when the end of the connection belongs to a pending switch (which it then runs). */
  handleAccountSwitch(): boolean;
}

export function createAccountChoice(deps: AccountChoiceDeps): AccountChoice {
  let request: AccountPickerRequest | null = null;
  let answer: ((choice: string | null) => void) | null = null;
  let switchUnderWay = false;
  const listeners = new Set<() => void>();

  const announce = (): void => {
    for (const listener of [...listeners]) listener();
  };

  const answerAccountPicker = (choice: string | null): void => {
    const resolve = answer;
    answer = null;
    request = null;
    announce();
    resolve?.(choice);
  };

  const pick = (next: AccountPickerRequest): Promise<string | null> => {
    // One question at a time: a question still open when another comes is answered as "Another account".
    if (answer) answerAccountPicker(null);
    return new Promise((resolve) => {
      request = next;
      answer = resolve;
      announce();
    });
  };

  const askAccount = async (reason: SigninReason, leaving?: string | null): Promise<void> => {
    const plan = await deps.store.plan(deps.plannedRealm(), reason, leaving);
    switch (plan.kind) {
      case 'signin':
        deps.store.choose(null);
        return;
      case 'key':
        deps.store.choose(plan.name);
        return;
      case 'pick': {
        const choice = await pick({
          accounts: plan.accounts,
          reason,
          ...(leaving != null ? { leaving } : {}),
        });
        deps.store.choose(choice);
        return;
      }
    }
  };

  return {
    askAccount,
    answerAccountPicker,
    accountPickerRequest: () => request,
    watchAccountPicker(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    handleAccountSwitch() {
      if (switchUnderWay) return true;
      if (!deps.store.switching()) return false;
      switchUnderWay = true;
      const leaving = deps.store.takeSwitch();
      deps.forgetResume();
      deps.resetStream();
      deps.dispatch(clearCharacter());
      deps.dispatch(clearPlayers());
      deps.dispatch(clearButtons());
      deps.dispatch(deactivateChat());
      deps.dispatch(clearMessages());
      deps.dispatch(dialogActions.clear());
      deps.dispatch(dialogActions.dropPendingRequests());
      askAccount('switch', leaving)
        .catch(() => deps.store.choose(null))
        .finally(() => {
          switchUnderWay = false;
          deps.reconnect();
        });
      return true;
    },
  };
}

let pageChoice: AccountChoice | null = null;

/** Makes `choice` the page's account choice; the page's start-up calls it once. */
export function installAccountChoice(choice: AccountChoice): void {
  pageChoice = choice;
}

function page(): AccountChoice {
  if (!pageChoice) throw new Error('The account choice is used before the page made it.');
  return pageChoice;
}

export const askAccount = (reason: SigninReason, leaving?: string | null): Promise<void> => page().askAccount(reason, leaving);
export const answerAccountPicker = (choice: string | null): void => page().answerAccountPicker(choice);
export const accountPickerRequest = (): AccountPickerRequest | null => pageChoice?.accountPickerRequest() ?? null;
export const watchAccountPicker = (listener: () => void): (() => void) =>
  pageChoice ? pageChoice.watchAccountPicker(listener) : () => {};
