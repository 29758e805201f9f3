// The eight in-game realms: their names, their posts and areas, which place lies at a position
// of each, and which realm the character is in. Place names are the server's own, written
// without accents; `accentedName` gives the form shown to the player.

export const realmNames = [
  'Middle-earth',
  'Tol Eressea',
  'Valinor',
  'Cair Andros',
  'Tolfalas',
  'The Sea of Rhûn',
  'The Isles of the West',
  'Drowned Númenor',
] as const;

/** A named disc of a realm; a position on it when within `r` of its centre. */
export interface Post {
  readonly name: string;
  readonly x: number;
  readonly y: number;
  readonly r: number;
}

/** A post of the small realms, with the short label the small maps show. */
export interface LabelledPost extends Post {
  readonly label: string;
}

/** A post of the Isles of the West, with the isle (0 to 2) it stands on. */
export interface IslePost extends LabelledPost {
  readonly isle: number;
}

const post = (name: string, label: string, x: number, y: number, r: number): LabelledPost => ({ name, label, x, y, r });

/** Whether the circle of a post (or an isle) holds the position, its rim included. */
const holds = (p: Post, x: number, y: number): boolean => Math.hypot(x - p.x, y - p.y) <= p.r;

/** The first post of the list that holds the position. */
export function postAt<P extends Post>(posts: readonly P[], x: number, y: number): P | undefined {
  return posts.find((p) => holds(p, x, y));
}

/** The circle of a position: circle 1 reaches 125 from (0, 0), each next one 125 further. */
export function realmCircle(x: number, y: number): number {
  return Math.floor(Math.hypot(x, y) / 125 + 1);
}

/** 0 south-west, 1 south-east, 2 north-west, 3 north-east; x = 0 counts as west, y = 0 as north. */
export function quadrantOf(x: number, y: number): 0 | 1 | 2 | 3 {
  if (y < 0) return x <= 0 ? 0 : 1;
  return x <= 0 ? 2 : 3;
}

// ---------------------------------------------------------------- Tol Eressea

export const tolEresseaPosts: readonly Post[] = [
  { name: 'Tavrobel', x: -1100, y: 1300, r: 150 },
  { name: 'Kortirion', x: -1700, y: -700, r: 150 },
  { name: "Tevildo's Castle", x: -300, y: 2900, r: 150 },
];

/** The quadrant areas between the central circles and the shores, by `quadrantOf`. */
export const tolEresseaQuadrants = [
  'The Western Shore',
  'The Bay of Avallone',
  'The Woods of Eressea',
  'The Tower of Avallone',
] as const;

export function tolEresseaPlace(x: number, y: number): string {
  const onPost = postAt(tolEresseaPosts, x, y);
  if (onPost) return onPost.name;
  const circle = realmCircle(x, y);
  if (circle <= 2) return 'Avallone';
  if (circle >= 26) return 'The Shores of Tol Eressea';
  return tolEresseaQuadrants[quadrantOf(x, y)];
}

const tolEresseaList = [
  'Avallone',
  ...tolEresseaQuadrants,
  'The Shores of Tol Eressea',
  ...tolEresseaPosts.map((p) => p.name),
];

export function isTolEresseaPlace(place: string): boolean {
  return tolEresseaList.includes(place);
}

// ---------------------------------------------------------------- Valinor

export const valinorPosts: readonly Post[] = [
  { name: 'Valmar', x: 0, y: 0, r: 300 },
  { name: 'Ezellohar', x: -550, y: 0, r: 200 },
  { name: 'Taniquetil', x: 1700, y: 700, r: 350 },
  { name: 'The Gardens of Lorien', x: 300, y: -1900, r: 500 },
  { name: 'Tirion upon Tuna', x: 2300, y: -100, r: 300 },
  { name: 'Alqualonde', x: 2700, y: 1000, r: 300 },
];

/** West of this lies the shore band, east of `valinorPeloriX` the mountains. */
export const valinorShoreX = -2600;
export const valinorPeloriX = 1200;

export function valinorPlace(x: number, y: number): string {
  const onPost = postAt(valinorPosts, x, y);
  if (onPost) return onPost.name;
  if (x <= valinorShoreX) return 'The Shores of the Outer Sea';
  if (x >= valinorPeloriX) return 'The Pelori';
  return 'The Fields of Valinor';
}

// ---------------------------------------------------------------- the small realms

/** A small realm: posts, then an ellipse whose inner 0.8 carries the inner name. */
export interface EllipseRealm<P extends LabelledPost = LabelledPost> {
  readonly a: number;
  readonly b: number;
  readonly inner: string;
  readonly outer: string;
  readonly posts: readonly P[];
}

/** (x / a)^2 + (y / b)^2: at most 1 inside the ellipse. */
export function ellipseValue(realm: Pick<EllipseRealm, 'a' | 'b'>, x: number, y: number): number {
  return (x / realm.a) ** 2 + (y / realm.b) ** 2;
}

export function ellipsePlace(realm: EllipseRealm, x: number, y: number): string {
  const onPost = postAt(realm.posts, x, y);
  if (onPost) return onPost.name;
  return ellipseValue(realm, x, y) > 0.8 ? realm.outer : realm.inner;
}

export const cairAndros: EllipseRealm = {
  a: 15,
  b: 60,
  inner: 'The Isle of Cair Andros',
  outer: 'The Banks of Anduin',
  posts: [
    post('The North Tip', 'North Tip', 0, 52, 8),
    post('The Walls of Cair Andros', 'Walls', 0, 30, 8),
    post('The Gate of Cair Andros', 'Gate', 0, 10, 6),
    post('The Quays of Cair Andros', 'Quays', -8, -45, 8),
  ],
};

export const tolfalas: EllipseRealm = {
  a: 40,
  b: 30,
  inner: 'The Isle of Tolfalas',
  outer: 'The Shores of Tolfalas',
  posts: [
    post('The Landing of Tolfalas', 'Landing', 0, 24, 6),
    post("The Smugglers' Coves", 'Coves', -32, 6, 7),
    post('The Corsair Camp', 'Camp', 12, -22, 7),
    post('The Old Watchtower', 'Watchtower', 0, 0, 6),
    post('The Sea Caves', 'Sea Caves', 32, -4, 6),
    post('The Wreck Shore', 'Wreck', -20, -20, 7),
  ],
};

export const seaOfRhun: EllipseRealm = {
  a: 60,
  b: 40,
  inner: 'The Sea of Rhun',
  outer: 'The Shores of Rhun',
  posts: [
    post("The Boatmen's Landing", 'Landing', -50, 0, 6),
    post('The Isle of Reeds', 'Reeds', -28, 22, 6),
    post('The Grey Skerries', 'Skerries', -22, -24, 6),
    post('The Horse-isle', 'Horse-isle', 2, 6, 7),
    post('The Isle of Ashes', 'Ashes', 26, 24, 6),
    post('The Isle of the Broken Tower', 'Tower', 28, -22, 6),
    post('The Eastmost Isle', 'Eastmost', 50, 0, 6),
  ],
};

const islePost = (isle: number, name: string, label: string, x: number, y: number): IslePost => ({
  ...post(name, label, x, y, 4),
  isle,
});

export const westernIsles: EllipseRealm<IslePost> = {
  a: 70,
  b: 40,
  inner: 'The Isles of the West',
  outer: 'The Western Sea',
  posts: [
    islePost(0, 'The Shore of Tol Morwen', 'Shore', -38, -6),
    islePost(0, 'The Stone of the Hapless', 'Stone', -48, 4),
    islePost(0, 'The Seaward Cliffs', 'Cliffs', -54, -6),
    islePost(1, 'The Shingle of Himling', 'Shingle', 12, 14),
    // The server's spelling.
    islePost(1, 'The Fallen Walls of Himring', 'Walls', 20, 28),
    islePost(1, 'The Wolf-den', 'Wolf-den', 30, 20),
    islePost(2, 'The Strand of Tol Fuin', 'Strand', 18, -12),
    islePost(2, 'The Black Pines', 'Pines', 30, -12),
    islePost(2, 'The Spider-dells', 'Dells', 28, -29),
    islePost(2, 'Tarn Aeluin', 'Tarn', 42, -20),
  ],
};

export const numenor: EllipseRealm = {
  a: 40,
  b: 30,
  inner: 'Drowned Numenor',
  outer: 'The Deeps',
  posts: [
    post('The Peak of the Meneltarma', 'Peak', 0, 0, 4),
    post('The Streets of Armenelos', 'Armenelos', 12, 8, 4),
    post("The King's Court", 'Court', 20, 16, 4),
    post("The King's Treasury", 'Treasury', 24, 4, 4),
    post('The Temple of Melkor', 'Temple', 12, 20, 4),
    post('The Drowned Haven of Romenna', 'Romenna', 32, -10, 4),
    post('The Drowned Haven of Andunie', 'Andunie', -28, 10, 4),
  ],
};

export const cairAndrosPlace = (x: number, y: number): string => ellipsePlace(cairAndros, x, y);
export const tolfalasPlace = (x: number, y: number): string => ellipsePlace(tolfalas, x, y);
export const rhunPlace = (x: number, y: number): string => ellipsePlace(seaOfRhun, x, y);
export const westernIslesPlace = (x: number, y: number): string => ellipsePlace(westernIsles, x, y);
export const numenorPlace = (x: number, y: number): string => ellipsePlace(numenor, x, y);

export interface Isle {
  readonly name: string;
  readonly x: number;
  readonly y: number;
  readonly r: number;
}

export const westernIsleList: readonly Isle[] = [
  { name: 'Tol Morwen', x: -46, y: -1, r: 12 },
  { name: 'Himling', x: 21, y: 21, r: 13 },
  { name: 'Tol Fuin', x: 30, y: -19, r: 16 },
];

/** The Western Isle (0 to 2) that holds the position, or -1. */
export function isleOf(x: number, y: number): number {
  return westernIsleList.findIndex((isle) => holds(isle, x, y));
}

// ---------------------------------------------------------------- Middle-earth

/** Middle-earth's edge: at this distance along either axis the realm ends. */
export const middleEarthEdge = 1_000_000;

type QuadrantNames = readonly [string, string, string, string];

/** The lands named by quadrant, by the first circle of their ring. */
export const middleEarthQuadrantLands: ReadonlyArray<{ readonly from: number; readonly to: number; readonly names: QuadrantNames }> = [
  { from: 1, to: 1, names: ['Anorien', 'Ithilien', 'Rohan', 'Lorien'] },
  { from: 2, to: 2, names: ['Gondor', 'Mordor', 'Dunland', 'Rovanion'] },
  { from: 3, to: 3, names: ['South Gondor', 'Khand', 'Eriador', 'The Iron Hills'] },
  { from: 4, to: 4, names: ['Far Harad', 'Near Harad', 'The Northern Waste', 'Rhun'] },
  { from: 5, to: 9, names: ['Lebennin', 'The Emyn Muil', 'The Barrow-downs', 'The Brown Lands'] },
  { from: 10, to: 19, names: ['Enedwaith', 'Dagorlad', 'The Weather Hills', 'Mirkwood'] },
  { from: 50, to: 99, names: ['Umbar', 'Nurn', 'Angmar', 'The Grey Mountains'] },
  { from: 200, to: 399, names: ['The Bay of Belfalas', 'The Haradwaith', 'The Grey Havens', 'Forodwaith'] },
];

/** The lands that are one ring all round, first match wins. */
const middleEarthRings: ReadonlyArray<{ readonly test: (circle: number) => boolean; readonly name: string }> = [
  { test: (c) => c >= 1000, name: 'The Walls of the Night' },
  { test: (c) => c >= 400, name: 'The Ashen Mountains' },
  { test: (c) => c >= 100 && c <= 199, name: 'Kennaquahir' },
  { test: (c) => c >= 36 && c <= 49, name: 'Morannon' },
  { test: (c) => c === 27 || c === 28, name: 'The Cracks of Doom' },
  { test: (c) => c === 25 || c === 26 || c === 29 || c === 30, name: 'The Plateau of Gorgoroth' },
  { test: (c) => c >= 31 && c <= 35, name: 'The Vale of Udun' },
  { test: (c) => c >= 20 && c <= 24, name: 'The Dead Marshes' },
];

export function middleEarthLand(x: number, y: number): string {
  if (Math.abs(x) >= middleEarthEdge || Math.abs(y) >= middleEarthEdge) return 'The Point of No Return';
  if (x === 0 && y === 0) return "The Lord's Chamber";
  const circle = realmCircle(x, y);
  const ring = middleEarthRings.find((entry) => entry.test(circle));
  if (ring) return ring.name;
  const lands = middleEarthQuadrantLands.find((entry) => circle >= entry.from && circle <= entry.to);
  // The rings and the quadrant lands cover every circle from 1 on.
  return lands ? lands.names[quadrantOf(x, y)] : 'The Lord\'s Chamber';
}

// ---------------------------------------------------------------- which realm

const ellipseList = (realm: EllipseRealm): readonly string[] => [...realm.posts.map((p) => p.name), realm.inner, realm.outer];

/** Each realm's place list (posts, then areas), by realm index; Middle-earth has none. */
const placeLists: ReadonlyArray<readonly [number, readonly string[]]> = [
  [1, tolEresseaList],
  [2, [...valinorPosts.map((p) => p.name), 'The Shores of the Outer Sea', 'The Pelori', 'The Fields of Valinor']],
  [3, ellipseList(cairAndros)],
  [4, ellipseList(tolfalas)],
  [5, ellipseList(seaOfRhun)],
  [6, ellipseList(westernIsles)],
  [7, ellipseList(numenor)],
];

export function realmIndexOfPlace(place: string | undefined): number | undefined {
  if (place === undefined) return undefined;
  return placeLists.find(([, list]) => list.includes(place))?.[0];
}

/** The realm whose places count mithril and the other goods of the isles. */
const isleGoodsRealm = 6;

/** Whether mithril is counted at the place: a place of the Isles of the West. */
export function isMithrilPlace(place: string | undefined): boolean {
  return realmIndexOfPlace(place) === isleGoodsRealm;
}

export function isRealmIndex(index: unknown): index is number {
  return typeof index === 'number' && Number.isInteger(index) && index >= 0 && index < realmNames.length;
}

/**
 * The realm the character is in: a place of another realm overrides a stale index; without a
 * usable index or a listed place it is Middle-earth.
 */
export function resolveRealmIndex(index: unknown, place: string | undefined): number {
  const ofPlace = realmIndexOfPlace(place);
  if (isRealmIndex(index) && (ofPlace === undefined || ofPlace === index)) return index;
  return ofPlace ?? 0;
}

// ---------------------------------------------------------------- names as shown

const accented: ReadonlyMap<string, string> = new Map([
  ['The Sea of Rhun', 'The Sea of Rhûn'],
  ['The Shores of Rhun', 'The Shores of Rhûn'],
  ['Drowned Numenor', 'Drowned Númenor'],
  ['The Drowned Haven of Romenna', 'The Drowned Haven of Rómenna'],
  ['The Drowned Haven of Andunie', 'The Drowned Haven of Andúnië'],
  ['Avallone', 'Avallónë'],
  ['The Bay of Avallone', 'The Bay of Avallónë'],
  ['The Woods of Eressea', 'The Woods of Eressëa'],
  ['The Tower of Avallone', 'The Tower of Avallónë'],
  ['The Shores of Tol Eressea', 'The Shores of Tol Eressëa'],
  ['The Gardens of Lorien', 'The Gardens of Lórien'],
  ['Tirion upon Tuna', 'Tirion upon Túna'],
  ['Alqualonde', 'Alqualondë'],
]);

export function accentedName(place: string): string {
  return accented.get(place) ?? place;
}
