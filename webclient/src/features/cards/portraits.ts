// Monster and person portraits from the web site: the candidate addresses of a name, one load
// per address for the page's life, and a quiet preload of the site's list in idle time.
import { useEffect, useState } from 'react';
import { siteOrigin } from '../../config';
import type { StoryCard } from './storyCard';

export type PortraitStatus = 'loading' | 'ok' | 'missing';

/**
 * The web site that serves the portraits: the configured one inside the program, the page's
 * own origin where the site itself serves the page (as the relay does).
 */
function webSite(): string {
  if (typeof window === 'undefined' || window.__MORVENDEL_IPC__ || !/^https?:$/.test(window.location.protocol)) return siteOrigin;
  return window.location.origin;
}

export const portraitListUrl = (): string => new URL('/monster-portraits.php', webSite()).href;
export const portraitBaseUrl = (): string => new URL('/images/monsters/', webSite()).href;

/** A slug the site may name: anything else is never built into an address. */
const safeSlug = /^[a-z0-9-]+$/;

/** A name as the site's portrait file names write it: plain lower-case letters and digits joined by "-". */
export function portraitSlug(name: string): string {
  return name
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .replace(/['’`]/g, '')
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-|-$/g, '');
}

export const dragonNamePattern =
  /^An? (Red|Black|Blue|Silver|Green|Shadow|White|Gold|Yellow|Great|Colorless) (Wyrmling|Drake|Dragon|Wyrm|Great Wyrm)$/i;

/** The slugs to try for a name, most particular first. */
export function portraitSlugs(name: string): string[] {
  const own = portraitSlug(name);
  if (own === '') return [];
  const slugs = [own];
  const dragon = dragonNamePattern.exec(name.trim());
  if (dragon) slugs.push(`${(dragon[1] as string).toLowerCase()}-dragon`);
  else if (/(^|[^\w-])Fire-drake($|[^\w-])/.test(name)) slugs.push('fire-drake');
  else if (/(^|[^\w-])Cold-drake($|[^\w-])/.test(name)) slugs.push('cold-drake');
  return [...new Set(slugs)];
}

export const portraitUrl = (slug: string): string => `${portraitBaseUrl()}${slug}.webp`;

export function portraitUrls(name: string): string[] {
  return portraitSlugs(name).map(portraitUrl);
}

/** The monster a card shows: the one met, fought, fled or slain as a boss. */
export function cardMonsterName(card: StoryCard): string {
  switch (card.kind) {
    case 'monster':
    case 'boss':
      return card.title;
    case 'fight':
      return card.title.replace(/^The fight with /, '');
    case 'flight':
      return card.title.replace(/^You escaped /, '');
    case 'victory':
      return card.emblem === 'boss' ? card.title.replace(/ is slain!$/, '') : '';
    default:
      return '';
  }
}

export const placeFaces: Readonly<Record<string, string>> = {
  guru: 'Guru',
  medic: 'Medic',
  smithy: 'Smithy',
  post: 'Trading Post',
};

const personRules: readonly (readonly [RegExp, string])[] = [
  [/You have encountered Merlyn/i, 'Merlyn'],
  [/You have encountered a druid/i, 'Druid'],
  [/virgin lost and alone|The virgin thanks you/i, 'Maiden'],
  [/Wayland Smith offers/i, 'Wayland Smith'],
  [/Elrond's messenger|A messenger of Elrond/i, 'Elrond'],
];

/** The person or place a card shows, when it names one. */
export function cardPersonName(card: StoryCard): string {
  if (Object.hasOwn(placeFaces, card.emblem)) return placeFaces[card.emblem] as string;
  const text = [card.title, ...card.lines].join('\n');
  return personRules.find(([pattern]) => pattern.test(text))?.[1] ?? '';
}

/** What the loader needs of the page. */
export interface PortraitEnvironment {
  /** Starts loading an image; calls back once with whether it loaded. */
  loadImage(url: string, done: (ok: boolean) => void): void;
  fetchList(url: string): Promise<unknown>;
  /** Runs the callback in idle time (or after a short wait where the page has no idle callbacks). */
  whenIdle(callback: () => void): void;
  later(callback: () => void, ms: number): void;
  saveData(): boolean;
}

export interface PortraitLoader {
  status(url: string): PortraitStatus | undefined;
  /** The address to show among the candidates, loading the first that may still come. */
  pickPortrait(urls: readonly string[]): string | undefined;
  /** Calls `listener` when a status of these addresses changes or the list arrives; answers the unsubscribe. */
  subscribe(urls: readonly string[], listener: () => void): () => void;
  /** Fetches the site's list once, then preloads its portraits three at a time. */
  preloadPortraits(): void;
}

export const preloadDelayMs = 1500;
export const preloadBatch = 3;

export function createPortraitLoader(env: PortraitEnvironment): PortraitLoader {
  const statuses = new Map<string, PortraitStatus>();
  // Views wait on the addresses they show; a load wakes only the views of its address.
  const waiting = new Map<string, Set<() => void>>();
  const listWaiting = new Set<() => void>();
  let list: ReadonlySet<string> | null = null;
  let listAsked = false;

  const wait = (url: string, listener: () => void): (() => void) => {
    let set = waiting.get(url);
    if (!set) waiting.set(url, (set = new Set()));
    set.add(listener);
    return () => {
      set.delete(listener);
      if (set.size === 0 && waiting.get(url) === set) waiting.delete(url);
    };
  };

  /** Loads an address once; `settled` runs when its status is final. */
  const load = (url: string, settled?: () => void): void => {
    const known = statuses.get(url);
    if (known === 'ok' || known === 'missing') {
      settled?.();
      return;
    }
    if (settled) {
      const off = wait(url, () => {
        off();
        settled();
      });
    }
    if (known === 'loading') return;
    statuses.set(url, 'loading');
    env.loadImage(url, (ok) => {
      statuses.set(url, ok ? 'ok' : 'missing');
      for (const listener of [...(waiting.get(url) ?? [])]) listener();
    });
  };

  const preloadAll = (urls: readonly string[]): void => {
    let next = 0;
    const batch = (): void => {
      const chosen = urls.slice(next, next + preloadBatch);
      next += preloadBatch;
      if (chosen.length === 0) return;
      let left = chosen.length;
      const oneDone = (): void => {
        left -= 1;
        if (left === 0) env.whenIdle(batch);
      };
      for (const url of chosen) load(url, oneDone);
    };
    env.whenIdle(batch);
  };

  return {
    status: (url) => statuses.get(url),

    pickPortrait(urls) {
      for (const url of urls) {
        if (list && !list.has(url)) continue;
        const status = statuses.get(url);
        if (status === 'ok') return url;
        if (status === 'missing') continue;
        load(url);
        return undefined;
      }
      return undefined;
    },

    subscribe(urls, listener) {
      const offs = urls.map((url) => wait(url, listener));
      listWaiting.add(listener);
      return () => {
        for (const off of offs) off();
        listWaiting.delete(listener);
      };
    },

    preloadPortraits() {
      if (listAsked) return;
      listAsked = true;
      env
        .fetchList(portraitListUrl())
        .then((answer) => {
          const slugs = (answer as { slugs?: unknown } | null)?.slugs;
          if (!Array.isArray(slugs)) return;
          const urls = slugs.filter((slug): slug is string => typeof slug === 'string' && safeSlug.test(slug)).map(portraitUrl);
          list = new Set(urls);
          for (const listener of [...listWaiting]) listener();
          if (env.saveData()) return;
          env.later(() => preloadAll(urls), preloadDelayMs);
        })
        .catch(() => {
          // Without the list every candidate stays eligible.
        });
    },
  };
}

interface NetworkInformation {
  readonly saveData?: boolean;
}

/** The page's loader: real images, decoded off the main thread. */
export const pagePortraits: PortraitLoader = createPortraitLoader({
  loadImage(url, done) {
    const image = new Image();
    image.decoding = 'async';
    image.onload = () => {
      image.decode().then(
        () => done(true),
        () => done(true),
      );
    };
    image.onerror = () => done(false);
    image.src = url;
  },
  fetchList: (url) => fetch(url).then((response) => (response.ok ? response.json() : Promise.reject(new Error(`${response.status}`)))),
  whenIdle(callback) {
    if (typeof window.requestIdleCallback === 'function') window.requestIdleCallback(() => callback());
    else window.setTimeout(callback, 200);
  },
  later: (callback, ms) => void window.setTimeout(callback, ms),
  saveData: () => (navigator as Navigator & { connection?: NetworkInformation }).connection?.saveData === true,
});

/** The portrait to show for the candidates, redrawn when a status changes. */
export function usePortrait(urls: readonly string[], loader: PortraitLoader = pagePortraits): string | undefined {
  const key = urls.join('\n');
  const [, redraw] = useState(0);
  const shown = urls.length === 0 ? undefined : loader.pickPortrait(urls);
  useEffect(() => {
    if (key === '') return undefined;
    const candidates = key.split('\n');
    const off = loader.subscribe(candidates, () => redraw((n) => n + 1));
    // A load that settled between the drawing and this subscription.
    if (loader.pickPortrait(candidates) !== shown) redraw((n) => n + 1);
    return off;
  }, [key, loader, shown]);
  return shown;
}

/** Starts the page's portrait preload once, while portraits are on. */
export function usePortraitPreload(portraitsOn: boolean, loader: PortraitLoader = pagePortraits): void {
  useEffect(() => {
    if (portraitsOn && typeof window !== 'undefined') loader.preloadPortraits();
  }, [portraitsOn, loader]);
}
