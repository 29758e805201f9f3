// Deployment values shared with the native build. They are read from
// context/deployment.json when the client is built; nothing here runs in the page.
import { readFileSync } from 'node:fs';
import type { Deployment } from '../src/config/deployment';

export type { Deployment };

export const deploymentKeys = [
  'siteOrigin',
  'mainRealmHost',
  'testRealmHost',
  'appIdentifier',
  'updateFolder',
  'updaterPubkey',
  'devAddress',
] as const satisfies readonly (keyof Deployment)[];

/** The environment variable that points a build's site at another origin (a loopback fake relay in tests). */
export const siteOriginVariable = 'MORVENDEL_SITE_ORIGIN';
/** Set to "1" for a release build: the site origin must then be https. */
export const releaseVariable = 'MORVENDEL_RELEASE';

type Env = Readonly<Record<string, string | undefined>>;

/**
 * Checks that `text` is a bare http or https origin ("scheme://host[:port]", an optional
 * trailing "/" and nothing else) and answers it without the trailing "/".
 */
export function normalizeOrigin(text: string): string {
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    throw new Error(`siteOrigin ${JSON.stringify(text)} is not a URL`);
  }
  if (url.protocol !== 'https:' && url.protocol !== 'http:') {
    throw new Error(`siteOrigin ${JSON.stringify(text)} must be an http or https origin`);
  }
  if (text.replace(/\/$/, '') !== url.origin) {
    throw new Error(`siteOrigin ${JSON.stringify(text)} must be an origin without path, query or user`);
  }
  return url.origin;
}

const hostPattern = /^[a-z0-9]([a-z0-9-]*[a-z0-9])?(\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)*$/i;

/** Checks a parsed deployment document and applies the environment's overrides. */
export function parseDeployment(document: unknown, env: Env = {}): Deployment {
  if (typeof document !== 'object' || document === null || Array.isArray(document)) {
    throw new Error('the deployment document must be a JSON object');
  }
  const record = document as Record<string, unknown>;
  const text = (key: (typeof deploymentKeys)[number]): string => {
    const value = record[key];
    if (typeof value !== 'string') throw new Error(`deployment value ${key} must be a text`);
    return value;
  };
  const siteOrigin = normalizeOrigin(env[siteOriginVariable] || text('siteOrigin'));
  if (env[releaseVariable] === '1' && !siteOrigin.startsWith('https://')) {
    throw new Error(`a release build needs an https siteOrigin, not ${siteOrigin}`);
  }
  const deployment: Deployment = {
    siteOrigin,
    mainRealmHost: text('mainRealmHost'),
    testRealmHost: text('testRealmHost'),
    appIdentifier: text('appIdentifier'),
    updateFolder: text('updateFolder'),
    updaterPubkey: text('updaterPubkey'),
    devAddress: text('devAddress'),
  };
  for (const key of ['mainRealmHost', 'testRealmHost'] as const) {
    if (!hostPattern.test(deployment[key])) {
      throw new Error(`deployment value ${key} ${JSON.stringify(deployment[key])} is not a host name`);
    }
  }
  if (deployment.mainRealmHost.toLowerCase() === deployment.testRealmHost.toLowerCase()) {
    throw new Error('mainRealmHost and testRealmHost must differ');
  }
  return deployment;
}

/** Reads and checks the deployment file. */
export function loadDeployment(file: string, env: Env = {}): Deployment {
  return parseDeployment(JSON.parse(readFileSync(file, 'utf8')) as unknown, env);
}

/** The values compiled into the client: the development address only in development builds. */
export function clientDeployment(deployment: Deployment, development: boolean): Deployment {
  return { ...deployment, devAddress: development ? deployment.devAddress : '' };
}
