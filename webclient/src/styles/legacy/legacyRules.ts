// The Legacy style's rules that need no drawing: bar colours, player badges and rows, the
// equipment pictures, and the throttle of its answer keys.
import { EquipmentIcons } from '../../config';

export type BarScheme = 'mana' | 'purple' | 'red' | 'orange' | 'damaged' | 'green';

export function barColourScheme(value: number, max: number, forceField: number, isMana: boolean): BarScheme {
  if (isMana) return 'mana';
  if (forceField > 0) return 'purple';
  if (max === 0) return 'green';
  const percent = (value * 100) / max;
  if (percent <= 40) return 'red';
  if (percent <= 70) return 'orange';
  if (percent <= 99) return 'damaged';
  return 'green';
}

/** How full a bar is drawn, 0 to 100; a bar without a maximum is full once it has a value. */
export function barPercent(value: number, max: number): number {
  if (max <= 0) return value > 0 ? 100 : 0;
  return Math.min(100, Math.max(0, (value * 100) / max));
}

export interface Badge {
  readonly icon: string;
  readonly title: string;
  readonly colour: string;
}

/** The one character name that carries the Hero of Time badge, compared in lower case. */
export const reservedName = 'link';

const titleBadges: ReadonlyArray<readonly [string, Badge]> = [
  ['HB', { icon: 'ra-horn-call herald', title: 'Herald of the West', colour: '#ecd08a' }],
  ['I', { icon: 'ra-crystal-wand istar', title: 'Istar', colour: '#cfd8e3' }],
  ['T', { icon: 'ra-tower warden', title: 'Warden of the Tower', colour: '#b3a894' }],
  ['L', { icon: 'ra-book loremaster', title: 'Loremaster', colour: '#c9a7f0' }],
  ['M', { icon: 'ra-anchor mariner', title: 'Mariner', colour: '#9cc9e8' }],
  ['P', { icon: 'ra-shield captain', title: 'Captain of Cair Andros', colour: '#d9b04d' }],
  ['R', { icon: 'ra-crown lord-tolfalas', title: 'Lord of Tolfalas', colour: '#7fb8d6' }],
  ['U', { icon: 'ra-trident warden-rhun', title: 'Warden of the Sea of Rhun', colour: '#a9c2b4' }],
  ['G', { icon: 'ra-ship-emblem warden-west', title: 'Warden of the Western Isles', colour: '#c7d3dc' }],
  ['O', { icon: 'ra-sunbeams heir-andunie', title: 'Heir of Andúnië', colour: '#e8e2c8' }],
];

const classBadges: Readonly<Record<string, readonly [string, string]>> = {
  M: ['ra-frostfire', 'Magic-User'],
  F: ['ra-crossed-swords', 'Fighter'],
  E: ['ra-arrow-cluster', 'Elf'],
  G: ['ra-flat-hammer', 'Gnome'],
  D: ['ra-axe', 'Dwarf'],
  H: ['ra-daggers', 'Halfling'],
  X: ['ra-doubled', 'Experimento'],
  N: ['ra-pine-tree', 'Ent'],
  I: ['ra-sun', 'Maiar'],
};

/** A player's badges: the rank, a crown, the titles, then the class. */
export function playerBadges(name: string, info: string, textColour: string): Badge[] {
  const badges: Badge[] = [];
  if (name.toLowerCase() === reservedName) badges.push({ icon: `ra-triforce ${reservedName}`, title: 'Hero of Time', colour: 'gold' });
  else if (info.includes('W')) badges.push({ icon: 'ra-overmind wizard', title: 'Wizard', colour: 'teal' });
  else if (info.includes('A')) badges.push({ icon: 'ra-overmind apprentice', title: 'Apprentice', colour: 'purple' });
  if (info.includes('K')) badges.push({ icon: 'ra-queen-crown king', title: 'King', colour: 'orange' });
  else if (info.includes('Q')) badges.push({ icon: 'ra-queen-crown queen', title: 'Queen', colour: 'orange' });
  const titleLetters = info.slice(1).split(' ')[0] ?? '';
  for (const [letters, badge] of titleBadges) {
    if ([...letters].some((letter) => titleLetters.includes(letter))) badges.push(badge);
  }
  const playerClass = classBadges[info.charAt(0)];
  if (playerClass) badges.push({ icon: playerClass[0], title: playerClass[1], colour: textColour });
  return badges;
}

/**
 * One row per name, standing where the name last occurs and showing its first entry.
 */
export function playerRows<P extends { readonly name: string }>(players: readonly P[]): P[] {
  const first = new Map<string, P>();
  const last = new Map<string, number>();
  players.forEach((player, index) => {
    if (!first.has(player.name)) first.set(player.name, player);
    last.set(player.name, index);
  });
  return [...last.entries()].sort((a, b) => a[1] - b[1]).map(([name]) => first.get(name) as P);
}

export const equipmentItems = ['cloak', 'blessing', 'crown', 'palantir', 'ring', 'virgin'] as const;
export type EquipmentItem = (typeof equipmentItems)[number];

/** The picture of an item: only known sets and Yes or No go into the path. */
export function equipmentImage(set: unknown, item: EquipmentItem, carried: boolean): string {
  const classic = set === EquipmentIcons.Classic;
  return `images/${classic ? 'classic' : 'modern'}/equipment/${item}.${carried ? 'Yes' : 'No'}.${classic ? 'gif' : 'png'}`;
}

export interface PressTimers {
  setTimer(callback: () => void, ms: number): unknown;
}

/**
 * Key presses of one group, one per `waitMs`: the first of a burst acts at once, the last one
 * when the time has passed, unless the answer buttons changed since the burst began (it would
 * answer a question the player has not seen).
 */
export function createPressThrottle<T>(
  act: (value: T, stale: boolean) => void,
  buttonsNow: () => unknown,
  waitMs: number,
  timers: PressTimers,
): (value: T) => void {
  let waiting = false;
  let pending: { value: T } | null = null;
  let seen: unknown;
  const open = (): void => {
    waiting = true;
    timers.setTimer(() => {
      if (!pending) {
        waiting = false;
        return;
      }
      const { value } = pending;
      pending = null;
      const unchanged = buttonsNow() === seen;
      act(value, !unchanged);
      seen = buttonsNow();
      open();
    }, waitMs);
  };
  return (value) => {
    if (waiting) {
      pending = { value };
      return;
    }
    act(value, false);
    seen = buttonsNow();
    open();
  };
}
