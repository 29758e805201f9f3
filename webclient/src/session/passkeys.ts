// Passkeys and one-time pages of the web site. On the maker's own https sites the passkey
// ceremony runs in the page; everywhere else (always in the desktop window) the site's passkey
// page opens in the system browser with a one-use ticket, and its status tells when it is done.
import type * as WebAuthn from '@simplewebauthn/browser';
import { mainRealmHost, siteOrigin, testRealmHost } from '../config/deployment';
import type { PasskeyPurpose } from '../features/dialogs/dialogSlice';
import { postJson, readJsonObject } from '../link/siteJson';
import type { Fetch } from '../link/siteJson';

export const passkeyTitles: Readonly<Record<PasskeyPurpose, string>> = Object.freeze({
  register: 'Add a passkey',
  verify: 'Approve with your passkey',
  login: 'Log in with a passkey',
});

export const passkeyUnavailableText = 'The passkey service is unavailable. Try again later.';
export const passkeyDismissedText = 'The passkey prompt was closed or timed out.';
export const passkeyRegisteredText = 'That passkey is already registered on this account.';
export const passkeyFailedText = 'The passkey prompt failed.';

/** The domain of a host: the host without its first label. */
const domainOf = (host: string): string => host.slice(host.indexOf('.') + 1);

/** The maker's domains that this build knows: those of the realm hosts, and the web site's host. */
export const makerDomains: readonly string[] = Object.freeze(
  [...new Set([domainOf(mainRealmHost), domainOf(testRealmHost), new URL(siteOrigin).hostname])].map((d) => d.toLowerCase()),
);

/** `host` is the domain or one of its subdomains (a look-alike that only ends in it is not). */
export function hostWithin(host: string, domain: string): boolean {
  const h = host.toLowerCase();
  return h === domain || h.endsWith(`.${domain}`);
}

export interface PageFacts {
  readonly protocol: string;
  readonly hostname: string;
  /** The browser offers public-key credentials. */
  readonly webauthn: boolean;
}

const pageFacts = (): PageFacts =>
  typeof window === 'undefined'
    ? { protocol: '', hostname: '', webauthn: false }
    : { protocol: location.protocol, hostname: location.hostname, webauthn: typeof window.PublicKeyCredential === 'function' };

/** The page is on one of the maker's https sites and can run the ceremony itself. */
export function isPasskeySite(page: PageFacts = pageFacts(), domains: readonly string[] = makerDomains): boolean {
  return page.protocol === 'https:' && page.webauthn && domains.some((domain) => hostWithin(page.hostname, domain));
}

export function passkeyEndpoint(name: 'options' | 'verify' | 'status', onSite: boolean = isPasskeySite()): string {
  return `${onSite ? location.origin : siteOrigin}/web-client/passkey/${name}`;
}

/** The web site's passkey page for a ticket. */
export const passkeyPageUrl = (ticket: string): string => `${siteOrigin}/web-client/passkey.html#t=${ticket}`;

const pageFetch: Fetch = (input, init) => fetch(input, init);

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** POSTs JSON to a passkey endpoint; fails with the service's error text or the unavailable text. */
export function postPasskey(name: 'options' | 'verify', body: unknown, fetcher: Fetch = pageFetch): Promise<Record<string, unknown>> {
  return postJson(fetcher, passkeyEndpoint(name), body, passkeyUnavailableText);
}

/** The player's message for a refusal of the browser's passkey prompt. */
export function ceremonyFailureText(error: unknown): string {
  const name = error instanceof Error || isRecord(error) ? (error as { name?: unknown }).name : undefined;
  if (name === 'NotAllowedError' || name === 'AbortError') return passkeyDismissedText;
  if (name === 'InvalidStateError') return passkeyRegisteredText;
  const message = error instanceof Error || isRecord(error) ? (error as { message?: unknown }).message : undefined;
  return typeof message === 'string' && message !== '' ? message : passkeyFailedText;
}

export interface CeremonyDeps {
  readonly post: (name: 'options' | 'verify', body: unknown) => Promise<Record<string, unknown>>;
  readonly register: (optionsJSON: unknown) => Promise<unknown>;
  readonly authenticate: (optionsJSON: unknown) => Promise<unknown>;
}

/** The browser's passkey prompts: few sessions show one, so the library loads with the first. */
const webAuthn = () => import('@simplewebauthn/browser');

const ceremonyDeps: CeremonyDeps = {
  post: (name, body) => postPasskey(name, body),
  register: async (optionsJSON) =>
    (await webAuthn()).startRegistration({
      optionsJSON: optionsJSON as Parameters<typeof WebAuthn.startRegistration>[0]['optionsJSON'],
    }),
  authenticate: async (optionsJSON) =>
    (await webAuthn()).startAuthentication({
      optionsJSON: optionsJSON as Parameters<typeof WebAuthn.startAuthentication>[0]['optionsJSON'],
    }),
};

/** The in-page ceremony: options from the site, the browser's prompt, the answer verified by the site. */
export async function runPasskeyCeremony(ticket: string, deps: CeremonyDeps = ceremonyDeps): Promise<void> {
  const { purpose, options } = await deps.post('options', { ticket });
  let response: unknown;
  try {
    response = purpose === 'register' ? await deps.register(options) : await deps.authenticate(options);
  } catch (error) {
    throw new Error(ceremonyFailureText(error));
  }
  await deps.post('verify', { ticket, response });
}

/** How long one status question may take before it counts as unanswered. */
export const statusTimeoutMs = 10_000;

/**
 * The passkey page's status for the ticket: the answer's `status` text, or `expired` for a
 * readable answer without one. Any failure (the network, an HTTP error whatever its body, an
 * unreadable answer, no answer in time) gives `new`, so the polling goes on.
 */
export async function pollPasskeyStatus(ticket: string, fetcher: Fetch = pageFetch, timeoutMs = statusTimeoutMs): Promise<string> {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeoutMs);
  try {
    const response = await fetcher(`${passkeyEndpoint('status')}?t=${encodeURIComponent(ticket)}`, {
      cache: 'no-store',
      signal: abort.signal,
    });
    if (!response.ok) return 'new';
    const answer: unknown = await response.json();
    if (!isRecord(answer)) return 'new';
    return typeof answer.status === 'string' ? answer.status : 'expired';
  } catch {
    return 'new';
  } finally {
    clearTimeout(timer);
  }
}

const openPageTag = 'MORVENDEL_OPEN:';
const openPageLine = /^MORVENDEL_OPEN:(\S+)\s*$/;
const openPagePath = /^\/[a-z][a-z0-9-]{0,40}\.php$/;
const ticketPattern = /^[0-9a-f]{64}$/;

/**
 * The address of a valid one-time page line: exactly the web site's origin (no other host, not
 * even one of its subdomains), no user name or password, a page `/name.php`, exactly one
 * parameter `t` holding a ticket, and no fragment.
 */
export function parseOpenPageUrl(line: string, site: string = siteOrigin): string | undefined {
  if (!line.startsWith(openPageTag)) return undefined;
  const text = openPageLine.exec(line)?.[1];
  if (text === undefined) return undefined;
  let url: URL;
  let siteUrl: URL;
  try {
    url = new URL(text);
    siteUrl = new URL(site);
  } catch {
    return undefined;
  }
  if (url.origin !== siteUrl.origin) return undefined;
  if (url.username !== '' || url.password !== '') return undefined;
  if (!openPagePath.test(url.pathname)) return undefined;
  // A bare trailing "#" leaves `hash` empty: look at the text itself.
  if (text.includes('#')) return undefined;
  const params = [...url.searchParams];
  if (params.length !== 1 || params[0]?.[0] !== 't' || !ticketPattern.test(params[0][1])) return undefined;
  return url.href;
}
