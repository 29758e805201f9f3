// What a player's info text says: the class letter, then title letters up to the first blank
// (seats, wizard rank and rank), and the chat channel at its end. And the client kinds.

export const playerClasses: Readonly<Record<string, string>> = Object.freeze({
  M: 'Magic-User',
  F: 'Fighter',
  E: 'Elf',
  G: 'Gnome',
  D: 'Dwarf',
  H: 'Halfling',
  X: 'Experimento',
  N: 'Ent',
  I: 'Maiar',
});

export const classIcons: Readonly<Record<string, string>> = Object.freeze({
  M: 'ra-frostfire',
  F: 'ra-crossed-swords',
  E: 'ra-arrow-cluster',
  G: 'ra-flat-hammer',
  D: 'ra-axe',
  H: 'ra-daggers',
  X: 'ra-doubled',
  N: 'ra-pine-tree',
  I: 'ra-sun',
});

const hasOwn = (record: object, key: string): boolean => Object.prototype.hasOwnProperty.call(record, key);

/** The class of an info text's first letter, or nothing. */
export function playerClass(info: string): string | undefined {
  const letter = info.charAt(0);
  return hasOwn(playerClasses, letter) ? playerClasses[letter] : undefined;
}

export function classIcon(info: string): string {
  const letter = info.charAt(0);
  return (hasOwn(classIcons, letter) ? classIcons[letter] : undefined) ?? 'ra-player';
}

/** Seats, in their order: each held when the title letters contain one of its letters. */
export const playerTitles: readonly (readonly [letters: string, title: string])[] = [
  ['HB', 'Herald of the West'],
  ['I', 'Istar'],
  ['T', 'Warden'],
  ['L', 'Loremaster'],
  ['M', 'Mariner'],
  ['P', 'Captain of Cair Andros'],
  ['R', 'Lord of Tolfalas'],
  ['U', 'Warden of the Sea of Rhun'],
  ['G', 'Warden of the Western Isles'],
  ['O', 'Heir of Andúnië'],
];

const wizardRanks: readonly (readonly [string, string])[] = [
  ['D', 'Blue Wizard'],
  ['W', 'Wizard'],
  ['A', 'Apprentice'],
];
const ranks: readonly (readonly [string, string])[] = [
  ['K', 'King'],
  ['Q', 'Queen'],
  ['V', 'Valar'],
  ['X', 'Ex-Valar'],
  ['C', 'Council'],
  ['S', 'Steward'],
  ['N', 'Knight'],
  ['E', 'Elf-friend'],
];

/** The title letters: after the class letter, up to the first blank. */
export function flagLetters(info: string): string {
  return info.slice(1).split(' ', 1)[0] ?? '';
}

const firstRank = (letters: string, table: readonly (readonly [string, string])[]): string | undefined =>
  table.find(([letter]) => letters.includes(letter))?.[1];

/** The wizard rank, the seats in order, the rank and the class, joined by " · ". */
export function playerDescription(info: string): string {
  const letters = flagLetters(info);
  const seats = playerTitles.filter(([held]) => [...held].some((letter) => letters.includes(letter))).map(([, title]) => title);
  return [firstRank(letters, wizardRanks), ...seats, firstRank(letters, ranks), playerClass(info)]
    .filter((part): part is string => part !== undefined && part !== '')
    .join(' · ');
}

export interface ClientKind {
  readonly kind: string;
  readonly icon: string;
  readonly label: string;
}

export const clientKinds: readonly ClientKind[] = [
  { kind: 'web', icon: '🌐', label: 'Web Client' },
  { kind: 'ios', icon: '📱', label: 'iPhone / iPad app' },
  { kind: 'mac', icon: '💻', label: 'Mac app' },
  { kind: 'desktop', icon: '🖥️', label: 'Desktop app' },
  { kind: 'electron', icon: '⚛️', label: 'Electron desktop app' },
  { kind: 'java', icon: '☕', label: 'Java client' },
];

export function clientKind(word: string | undefined): ClientKind | undefined {
  return word === undefined ? undefined : clientKinds.find((entry) => entry.kind === word);
}

/** The players with each name once, at its first place, showing its last entry. */
export function mergedPlayers<P extends { readonly name: string }>(players: readonly P[]): P[] {
  const latest = new Map<string, P>();
  for (const player of players) latest.set(player.name, player);
  // A Map keeps the order in which each name first arrived.
  return [...latest.values()];
}
