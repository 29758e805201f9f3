// Deployment values of this build: read from context/deployment.json (shared with the
// native build) when the client is built, and compiled in as constants.

export interface Deployment {
  /** Origin of the web site that hosts the WebSocket relay and the update files. */
  readonly siteOrigin: string;
  /** Host name of the main realm's game server. */
  readonly mainRealmHost: string;
  /** Host name of the test realm's game server. */
  readonly testRealmHost: string;
  /** Application identifier (also names the per-user data folders). */
  readonly appIdentifier: string;
  /** Folder of the update manifest under /client/ on the web site. */
  readonly updateFolder: string;
  /** The updater's minisign public key. */
  readonly updaterPubkey: string;
  /** Address of the development server; empty in every build but a development one. */
  readonly devAddress: string;
}

declare global {
  // Test builds only: the site of the test run's own fake realm, set before the page's scripts run.
  var __MORVENDEL_TEST_SITE_ORIGIN__: unknown;
}

/** The compiled site, or the test run's own site when one is given (an http or https origin). */
export function testRunSiteOrigin(compiled: string, given: unknown): string {
  if (given === undefined) return compiled;
  let url: URL | undefined;
  try {
    url = typeof given === 'string' ? new URL(given) : undefined;
  } catch {
    url = undefined;
  }
  if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:') || given !== url.origin) {
    throw new Error(`the test run's site ${JSON.stringify(given)} is not an http or https origin`);
  }
  return url.origin;
}

export const deployment: Deployment = Object.freeze({
  ...__MORVENDEL_DEPLOYMENT__,
  // Only the test build reads the test run's site; the player's build compiles this away.
  siteOrigin:
    import.meta.env.MODE === 'test'
      ? testRunSiteOrigin(__MORVENDEL_DEPLOYMENT__.siteOrigin, globalThis.__MORVENDEL_TEST_SITE_ORIGIN__)
      : __MORVENDEL_DEPLOYMENT__.siteOrigin,
});

export const {
  siteOrigin,
  mainRealmHost,
  testRealmHost,
  appIdentifier,
  updateFolder,
  updaterPubkey,
  devAddress,
} = deployment;
