import { describe, expect, it } from 'vitest';
import {
  cardMonsterName,
  cardPersonName,
  createPortraitLoader,
  portraitBaseUrl,
  portraitListUrl,
  portraitSlug,
  portraitSlugs,
  type PortraitEnvironment,
} from './portraits';
import type { StoryCard } from './storyCard';

const card = (fields: Partial<StoryCard>): StoryCard => ({
  id: 1, kind: 'find', emblem: '', title: '', sub: '', lines: [], chips: [], extra: '', ...fields,
});

describe('portrait names', () => {
  it.each([
    ["Fëanor's", 'feanors'],
    ['  A Cave Troll!  ', 'a-cave-troll'],
    ['Gríma `Wormtongue’ Son', 'grima-wormtongue-son'],
    ['Ölfur_the__Bold', 'olfur-the-bold'],
    ['!!!', ''],
  ])('slug of %j is %j', (name, slug) => {
    expect(portraitSlug(name)).toBe(slug);
  });

  it.each([
    ['A Red Dragon', ['a-red-dragon', 'red-dragon']],
    ['A Pink Dragon', ['a-pink-dragon']],
    ['a silver drake', ['a-silver-drake', 'silver-dragon']],
    ['An Great Great Wyrm', ['an-great-great-wyrm', 'great-dragon']],
    ['A Gold Wyrmling', ['a-gold-wyrmling', 'gold-dragon']],
    ['The Fire-drake of Angband', ['the-fire-drake-of-angband', 'fire-drake']],
    ['An old Cold-drake', ['an-old-cold-drake', 'cold-drake']],
    ['Fire-drakes', ['fire-drakes']],
    ['Fire-drake', ['fire-drake']],
    ['', []],
  ])('slugs of %j are %j', (name, slugs) => {
    expect(portraitSlugs(name)).toEqual(slugs);
  });

  it.each([
    [card({ kind: 'monster', title: 'A Cave Troll' }), 'A Cave Troll'],
    [card({ kind: 'fight', title: 'The fight with a wolf' }), 'a wolf'],
    [card({ kind: 'flight', title: 'You escaped the Balrog' }), 'the Balrog'],
    [card({ kind: 'victory', emblem: 'boss', title: 'Smaug is slain!' }), 'Smaug'],
    [card({ kind: 'victory', emblem: 'victory', title: 'Smaug is slain!' }), ''],
  ])('the monster of %j is %j', (value, name) => {
    expect(cardMonsterName(value)).toBe(name);
  });

  it.each([
    [card({ emblem: 'post', title: 'You found Merlyn' }), 'Trading Post'],
    [card({ title: 'A meeting', lines: ['Someone.', 'You have encountered MERLYN.'] }), 'Merlyn'],
    [card({ lines: ['The virgin thanks you.'] }), 'Maiden'],
    [card({ title: 'Wayland Smith offers his work' }), 'Wayland Smith'],
    [card({ title: 'A lonely road' }), ''],
  ])('the person of %j is %j', (value, name) => {
    expect(cardPersonName(value)).toBe(name);
  });
});

/** A page whose images, list, idle time and clock the test settles by hand. */
function fakePage(options: { list?: unknown; saveData?: boolean } = {}) {
  const loads: { url: string; done: (ok: boolean) => void }[] = [];
  const idle: (() => void)[] = [];
  const timers: (() => void)[] = [];
  const env: PortraitEnvironment = {
    loadImage: (url, done) => void loads.push({ url, done }),
    fetchList: (url) => (url === portraitListUrl() && options.list !== undefined ? Promise.resolve(options.list) : Promise.reject(new Error('404'))),
    whenIdle: (callback) => void idle.push(callback),
    later: (callback) => void timers.push(callback),
    saveData: () => options.saveData === true,
  };
  return { loader: createPortraitLoader(env), loads, idle, timers };
}

const url = (slug: string): string => `${portraitBaseUrl()}${slug}.webp`;
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('the portrait loader', () => {
  it('loads each address once, wakes only its own views, and falls back past a missing one', () => {
    const page = fakePage();
    const candidates = [url('a-red-dragon'), url('red-dragon')];
    const woken: string[] = [];
    page.loader.subscribe(candidates, () => woken.push('dragon view'));
    page.loader.subscribe([url('wolf')], () => woken.push('wolf view'));

    expect(page.loader.pickPortrait(candidates)).toBeUndefined();
    expect(page.loader.pickPortrait(candidates)).toBeUndefined();
    expect(page.loads.map((load) => load.url)).toEqual([url('a-red-dragon')]);

    page.loads[0]?.done(false);
    expect(woken).toEqual(['dragon view']);
    expect(page.loader.pickPortrait(candidates)).toBeUndefined();
    page.loads[1]?.done(true);
    expect(page.loader.pickPortrait(candidates)).toBe(url('red-dragon'));
    expect(page.loads.map((load) => load.url)).toEqual([url('a-red-dragon'), url('red-dragon')]);
    expect(page.loader.pickPortrait([url('a-red-dragon')])).toBeUndefined();
    expect(page.loads).toHaveLength(2);
  });

  it('tries only what the list names, keeps only safe names, and preloads three at a time in idle time', async () => {
    const page = fakePage({ list: { slugs: ['wolf', 'orc', '../admin', 'Big-Troll', 'troll', 'bat', 7] } });
    const woken: string[] = [];
    page.loader.subscribe([url('spider')], () => woken.push('spider view'));
    page.loader.preloadPortraits();
    page.loader.preloadPortraits();
    await settle();
    expect(woken).toEqual(['spider view']);
    expect(page.loader.pickPortrait([url('spider'), url('wolf')])).toBeUndefined();
    expect(page.loads.map((load) => load.url)).toEqual([url('wolf')]);

    expect(page.timers).toHaveLength(1);
    page.timers[0]?.();
    expect(page.loads).toHaveLength(1);
    page.idle.shift()?.();
    // The wolf is loading already: the batch waits for it without loading it again.
    expect(page.loads.map((load) => load.url)).toEqual([url('wolf'), url('orc'), url('troll')]);
    page.loads[1]?.done(true);
    page.loads[2]?.done(false);
    expect(page.idle).toHaveLength(0);
    page.loads[0]?.done(true);
    expect(page.idle).toHaveLength(1);
    page.idle.shift()?.();
    expect(page.loads.map((load) => load.url).slice(3)).toEqual([url('bat')]);
    page.loads[3]?.done(true);
    page.idle.shift()?.();
    expect(page.loads).toHaveLength(4);
  });

  it('preloads nothing on save-data, and leaves every candidate eligible without a list', async () => {
    const saving = fakePage({ list: { slugs: ['wolf'] }, saveData: true });
    saving.loader.preloadPortraits();
    await settle();
    expect(saving.timers).toHaveLength(0);

    for (const list of [undefined, { slugs: 'wolf' }, null]) {
      const page = fakePage({ list });
      page.loader.preloadPortraits();
      await settle();
      page.loader.pickPortrait([url('spider')]);
      expect(page.loads.map((load) => load.url)).toEqual([url('spider')]);
    }
  });
});
