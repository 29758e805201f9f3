// What the app root starts once it has mounted: the account plan, the connection, the update
// check and the handler that sends new-window links to the browser.

export interface AppStart {
  /** The sign-in key store is enabled (the bridge offers the keys commands). */
  readonly accountsEnabled: boolean;
  /** Settles the account to sign in with (asking the player when several are kept). */
  askAccount(): Promise<unknown>;
  /** Falls back to a normal login. */
  chooseNormalLogin(): void;
  /** Connects to the planned realm. */
  connect(): void;
  /** Asks whether an update is offered. */
  checkForUpdate(): void;
  readonly externalLinkHandler: (event: MouseEvent) => void;
}

let wired: AppStart | null = null;

/** Gives the app root what it starts; the page's entry calls it before rendering. */
export function wireAppStart(start: AppStart): void {
  wired = start;
}

export function appStart(): AppStart | null {
  return wired;
}

/**
 * Connects after the account plan has settled (a failed plan falls back to a normal login and
 * connects all the same); the update check does not wait for the plan.
 */
export function startConnection(start: Pick<AppStart, 'accountsEnabled' | 'askAccount' | 'chooseNormalLogin' | 'connect' | 'checkForUpdate'>): Promise<void> {
  let planned: Promise<void>;
  if (start.accountsEnabled) {
    planned = start.askAccount().then(
      () => start.connect(),
      () => {
        start.chooseNormalLogin();
        start.connect();
      },
    );
  } else {
    start.connect();
    planned = Promise.resolve();
  }
  start.checkForUpdate();
  return planned;
}
