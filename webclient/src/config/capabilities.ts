// What the client version announces, and the realm servers as connection targets.
import { clientConfig } from './clientConfig';
import { ServerRealm } from './enums';

/** The words of a client version text (build word first), split at runs of white space. */
export function versionWords(version: string = clientConfig.clientVersion): string[] {
  return version.split(/\s+/).filter((word) => word !== '');
}

/** Whether `word` is one of the version's words (a whole-word test). */
export function hasCapability(word: string, version: string = clientConfig.clientVersion): boolean {
  return versionWords(version).includes(word);
}

/** The handshake carries the resume line. */
export const sendsResumeLine = (version: string = clientConfig.clientVersion): boolean =>
  hasCapability('resume', version);
/** The handshake carries the device line. */
export const sendsDeviceLine = (version: string = clientConfig.clientVersion): boolean =>
  hasCapability('device', version);
/** The handshake carries the sign-in line. */
export const sendsSigninLine = (version: string = clientConfig.clientVersion): boolean =>
  hasCapability('stay', version);
/** Lines about sent ravens end in a read time. */
export const readsRavenReceipts = (version: string = clientConfig.clientVersion): boolean =>
  hasCapability('ravenread', version);

/** Push alerts are offered when "push" stands anywhere in the version text (a substring test). */
export const offersPushAlerts = (version: string = clientConfig.clientVersion): boolean =>
  version.includes('push');

/**
 * Whether the version marks the client as served from the web site: a build word that
 * begins "web-" or "dev" (only the first characters are looked at).
 */
export const isWebSiteBuild = (version: string = clientConfig.clientVersion): boolean =>
  version.startsWith('web-') || version.startsWith('dev');

/** Where the game of a realm server is reached. */
export interface ConnectionTarget {
  readonly host: string;
  readonly port: number;
}

/** The connection target of a realm server. */
export function realmTarget(realm: ServerRealm): ConnectionTarget {
  return { host: clientConfig.realm[realm], port: clientConfig.PORT };
}

/** The realm server of a host name (the test host is compared first), or null. */
export function realmOfHost(host: string): ServerRealm | null {
  if (host === clientConfig.realm.test) return ServerRealm.Test;
  if (host === clientConfig.realm.main) return ServerRealm.Main;
  return null;
}
