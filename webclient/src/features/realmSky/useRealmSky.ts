// Polls the sky document while the map is open: at once, then every 30 seconds. The last
// document outlives a close and shows again at once when the map reopens.
import { useEffect, useState } from 'react';
import { fetchRealmSky } from './fetchRealmSky';
import type { SkyDocument } from './skyDocument';

export const skyPollMs = 30_000;

export interface RealmSky {
  readonly document: SkyDocument | null;
  readonly failed: boolean;
}

export function useRealmSky(isOpen: boolean, fetchSky: () => Promise<SkyDocument | null> = fetchRealmSky): RealmSky {
  const [sky, setSky] = useState<RealmSky>({ document: null, failed: false });
  useEffect(() => {
    if (!isOpen) return undefined;
    let open = true;
    const poll = (): void => {
      void fetchSky().then((document) => {
        // An answer that arrives after the map closed changes nothing.
        if (!open) return;
        setSky((last) => (document ? { document, failed: false } : { document: last.document, failed: true }));
      });
    };
    poll();
    const timer = setInterval(poll, skyPollMs);
    return () => {
      open = false;
      clearInterval(timer);
    };
  }, [isOpen, fetchSky]);
  return sky;
}
