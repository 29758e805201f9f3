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

export const deployment: Deployment = Object.freeze({ ...__MORVENDEL_DEPLOYMENT__ });

export const {
  siteOrigin,
  mainRealmHost,
  testRealmHost,
  appIdentifier,
  updateFolder,
  updaterPubkey,
  devAddress,
} = deployment;
