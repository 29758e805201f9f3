// One fetch of the web site's sky document; any failure is "no document".
import { siteOrigin } from '../../config';
import { readSkyDocument } from './skyDocument';
import type { SkyDocument } from './skyDocument';

export const realmSkyAddress = (): string => new URL('/realm-sky.php?map=1', siteOrigin).href;

export async function fetchRealmSky(): Promise<SkyDocument | null> {
  try {
    const answer = await fetch(realmSkyAddress(), { credentials: 'omit', cache: 'no-store' });
    if (!answer.ok) return null;
    return readSkyDocument(await answer.json());
  } catch {
    return null;
  }
}
