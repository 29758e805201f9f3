// Forgetting the accounts this device keeps, as the settings dialog offers it. Success is
// announced only once the credential store has let the key go; a failure says so and the
// account stays in the list.
import type { SigninKeyStore } from '../../session/signinKeyStore';

export interface AccountNotice {
  readonly status: 'success' | 'error';
  readonly title: string;
  readonly description: string;
}

/** What a removal did: the notice to show, and whether the kept accounts went. */
export interface AccountChange {
  readonly notice: AccountNotice;
  readonly gone: boolean;
}

/** The name a kept account shows: the unnamed account is "Your account". */
export const accountLabel = (name: string): string => (name === '' ? 'Your account' : name);

/** The accessible name of an account's Forget button. */
export const forgetLabel = (name: string): string => `Forget ${name === '' ? 'this account' : name}`;

function failureText(error: unknown): string {
  if (typeof error === 'string' && error !== '') return error;
  if (error instanceof Error && error.message !== '') return error.message;
  return 'The credential store could not be changed.';
}

type Store = Pick<SigninKeyStore, 'forget' | 'signOut'>;

/** Forgets one kept account of the realm; answers the notice and whether the name leaves the list. */
export async function forgetAccount(store: Store, realm: string | null, name: string): Promise<AccountChange> {
  try {
    await store.forget(realm, name);
  } catch (error) {
    return {
      gone: false,
      notice: {
        status: 'error',
        title: name === '' ? 'This account could not be forgotten' : `${name} could not be forgotten`,
        description: failureText(error),
      },
    };
  }
  return {
    gone: true,
    notice: {
      status: 'success',
      title: name === '' ? 'Forgotten on this device' : `${name} forgotten on this device`,
      description: 'Next time that account asks for its password.',
    },
  };
}

/** Forgets every kept account of the realm; answers the notice and whether the list empties. */
export async function signOutAccounts(store: Store, realm: string | null): Promise<AccountChange> {
  try {
    await store.signOut(realm);
  } catch (error) {
    return { gone: false, notice: { status: 'error', title: 'Could not sign out on this device', description: failureText(error) } };
  }
  return {
    gone: true,
    notice: { status: 'success', title: 'Signed out on this device', description: 'Next time the app asks for your password.' },
  };
}
