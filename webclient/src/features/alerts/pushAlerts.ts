// Push alerts of web builds: the device subscribes to the browser's push service through the
// service worker and registers the subscription with the web site under the ticket the realm
// gave the logged-in player. Builds whose version text lacks "push" (the desktop program) only
// keep the ticket: nothing here runs for them.
import { offersPushAlerts } from '../../config/capabilities';
import { clientConfig } from '../../config/clientConfig';
import { postJson, readJsonObject } from '../../link/siteJson';

export type AlertCategoryId = 'ravens' | 'bounties' | 'realm';

export interface AlertCategory {
  readonly id: AlertCategoryId;
  readonly label: string;
  readonly detail: string;
}

export const alertCategories: readonly AlertCategory[] = Object.freeze([
  { id: 'ravens', label: 'Ravens', detail: 'when someone sends you a raven' },
  { id: 'bounties', label: 'Bounties', detail: 'when a bounty you posted is claimed' },
  { id: 'realm', label: 'The realm', detail: 'when the weekly realm goal is met' },
]);

export const alertsStorageKey = 'morvendel.alerts';
export const serviceWorkerPath = '/web-client/sw.js';
export const serviceWorkerScope = '/web-client/';
const pushPath = '/web-client/push/';

export const notSupportedText = 'This browser cannot show alerts. On iPhone and iPad, add Morvendel to your Home Screen first.';
export const loginFirstText = 'Log in to the game first, then turn alerts on.';
export const blockedText = 'Alerts are blocked for this site. Allow notifications in your browser settings.';
export const notAvailableText = 'Alerts are not available right now.';
export const setupFailedText = 'Alerts could not be set up. Try again later.';

/** What push alerts use of the browser. */
export interface PushEnvironment {
  readonly version: string;
  readonly serviceWorker: ServiceWorkerContainer | undefined;
  /** The browser has a push manager. */
  readonly pushManager: boolean;
  readonly notification: { readonly permission: NotificationPermission; requestPermission(): Promise<NotificationPermission> } | undefined;
  readonly storage: () => Pick<Storage, 'getItem' | 'setItem'>;
  fetch(input: string, init?: RequestInit): Promise<Response>;
}

export interface PushAlerts {
  alertsSupported(): boolean;
  setPushTicket(ticket: string): void;
  loadAlertCategories(): AlertCategoryId[];
  currentPushSubscription(): Promise<PushSubscription | null>;
  postPush(name: 'subscribe' | 'unsubscribe', body: unknown): Promise<Record<string, unknown>>;
  enableAlerts(categories: readonly AlertCategoryId[]): Promise<void>;
  disableAlerts(): Promise<void>;
  /** Notifications are allowed for this site. */
  permitted(): boolean;
}

/** A base64url text (padding optional) as bytes. */
export function decodeServerKey(text: string): Uint8Array<ArrayBuffer> {
  const padded = text.padEnd(text.length + ((4 - (text.length % 4)) % 4), '=');
  const binary = atob(padded.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (char) => char.charCodeAt(0));
}

const categoryIds: ReadonlySet<string> = new Set(alertCategories.map((category) => category.id));

export function createPushAlerts(env: PushEnvironment): PushAlerts {
  let ticket = '';

  const alertsSupported = (): boolean =>
    offersPushAlerts(env.version) && env.serviceWorker !== undefined && env.pushManager && env.notification !== undefined;

  const loadAlertCategories = (): AlertCategoryId[] => {
    let stored: unknown;
    try {
      stored = JSON.parse(env.storage().getItem(alertsStorageKey) ?? 'null');
    } catch {
      stored = null;
    }
    if (!Array.isArray(stored)) return alertCategories.map((category) => category.id);
    return alertCategories.map((category) => category.id).filter((id) => stored.includes(id));
  };

  const currentPushSubscription = async (): Promise<PushSubscription | null> => {
    if (!alertsSupported() || !env.serviceWorker) return null;
    const registration = await env.serviceWorker.getRegistration(serviceWorkerScope);
    return registration ? registration.pushManager.getSubscription() : null;
  };

  const postPush = (name: 'subscribe' | 'unsubscribe', body: unknown): Promise<Record<string, unknown>> =>
    postJson(env.fetch, pushPath + name, body, setupFailedText);

  const serverKey = async (): Promise<string> => {
    let response: Response;
    try {
      response = await env.fetch(`${pushPath}key`, { cache: 'no-store' });
    } catch {
      return '';
    }
    if (!response.ok) return '';
    const answer = await readJsonObject(response);
    return typeof answer.key === 'string' ? answer.key : '';
  };

  const permitted = (): boolean => env.notification?.permission === 'granted';

  return {
    alertsSupported,
    loadAlertCategories,
    currentPushSubscription,
    postPush,
    permitted,

    setPushTicket(next) {
      ticket = next;
      if (!alertsSupported() || !permitted()) return;
      // A new login: the subscription this device has goes on under the new ticket.
      currentPushSubscription()
        .then((subscription) =>
          subscription ? postPush('subscribe', { ticket: next, subscription: subscription.toJSON(), categories: loadAlertCategories() }) : null,
        )
        .catch(() => {});
    },

    async enableAlerts(categories) {
      if (!alertsSupported() || !env.serviceWorker || !env.notification) throw new Error(notSupportedText);
      if (ticket === '') throw new Error(loginFirstText);
      if ((await env.notification.requestPermission()) !== 'granted') throw new Error(blockedText);
      await env.serviceWorker.register(serviceWorkerPath, { scope: serviceWorkerScope });
      const registration = await env.serviceWorker.ready;
      let subscription = await registration.pushManager.getSubscription();
      if (!subscription) {
        const key = await serverKey();
        if (key === '') throw new Error(notAvailableText);
        subscription = await registration.pushManager.subscribe({ userVisibleOnly: true, applicationServerKey: decodeServerKey(key) });
      }
      const chosen = categories.filter((id) => categoryIds.has(id));
      await postPush('subscribe', { ticket, subscription: subscription.toJSON(), categories: chosen });
      try {
        env.storage().setItem(alertsStorageKey, JSON.stringify(chosen));
      } catch {
        // The subscription stands; the choice shows all three next time.
      }
    },

    async disableAlerts() {
      const subscription = await currentPushSubscription();
      if (!subscription) return;
      await postPush('unsubscribe', { endpoint: subscription.endpoint }).catch(() => {});
      await subscription.unsubscribe();
    },
  };
}

/** The page's push alerts, over the browser's own facilities. */
export const pushAlerts: PushAlerts = createPushAlerts({
  version: clientConfig.clientVersion,
  // Looked up only when asked: a build without push never touches these facilities.
  get serviceWorker() {
    return typeof navigator !== 'undefined' && 'serviceWorker' in navigator ? navigator.serviceWorker : undefined;
  },
  get pushManager() {
    return typeof window !== 'undefined' && 'PushManager' in window;
  },
  get notification() {
    return typeof Notification === 'undefined' ? undefined : Notification;
  },
  storage: () => window.localStorage,
  fetch: (input, init) => fetch(input, init),
});

export const setPushTicket = (ticket: string): void => pushAlerts.setPushTicket(ticket);
