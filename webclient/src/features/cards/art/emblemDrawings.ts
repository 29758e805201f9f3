// The emblems' drawings on a 48-unit square: each part one path, stroked, some also filled.

/** One part of a drawing: its path, and whether it is filled as well as stroked. */
export interface EmblemPart {
  readonly d: string;
  readonly filled?: true;
}

const round = (value: number): number => Math.round(value * 10) / 10;

export const circle = (cx: number, cy: number, r: number): string =>
  `M${round(cx - r)} ${cy}a${r} ${r} 0 1 0 ${round(2 * r)} 0a${r} ${r} 0 1 0 ${round(-2 * r)} 0z`;

const ellipse = (cx: number, cy: number, rx: number, ry: number): string =>
  `M${round(cx - rx)} ${cy}a${rx} ${ry} 0 1 0 ${round(2 * rx)} 0a${rx} ${ry} 0 1 0 ${round(-2 * rx)} 0z`;

/** A star of `points` points, the first straight up. */
function star(points: number, outer: number, inner: number, cx = 24, cy = 24): string {
  const corners: string[] = [];
  for (let i = 0; i < points * 2; i += 1) {
    const r = i % 2 === 0 ? outer : inner;
    const angle = (Math.PI * i) / points - Math.PI / 2;
    corners.push(`${round(cx + r * Math.cos(angle))} ${round(cy + r * Math.sin(angle))}`);
  }
  return `M${corners.join('L')}z`;
}

/** `count` rays between two radii around a centre. */
function rays(count: number, from: number, to: number, cx = 24, cy = 24): string {
  let d = '';
  for (let i = 0; i < count; i += 1) {
    const angle = (2 * Math.PI * i) / count;
    const [c, s] = [Math.cos(angle), Math.sin(angle)];
    d += `M${round(cx + from * c)} ${round(cy + from * s)}L${round(cx + to * c)} ${round(cy + to * s)}`;
  }
  return d;
}

/** An outward spiral from the centre. */
function spiral(turns: number, reach: number): string {
  const steps = turns * 24;
  const points: string[] = [];
  for (let i = 0; i <= steps; i += 1) {
    const t = i / steps;
    const angle = t * turns * 2 * Math.PI;
    const r = 1 + t * reach;
    points.push(`${round(24 + r * Math.cos(angle))} ${round(24 + r * Math.sin(angle))}`);
  }
  return `M${points.join('L')}`;
}

const line = (d: string): EmblemPart => ({ d });
const fill = (d: string): EmblemPart => ({ d, filled: true });

const chest = [line('M10 22h28v16H10z'), line('M10 22v-4a6 6 0 0 1 6-6h16a6 6 0 0 1 6 6v4'), line('M21 19h6v7h-6z')];
const moneyBag = [
  line('M18 11h12l-3 6c7 3 11 9 11 14c0 5-4 8-14 8s-14-3-14-8c0-5 4-11 11-14z'),
  line('M20 17h8'),
  line('M27 24c-1-2-6-2-6 1s6 2 6 5-5 3-6 1'),
];
const ringInPerspective = [line(ellipse(24, 24, 16, 9)), line(ellipse(24, 24, 11, 5.5))];
const skull = 'M14 24a10 10 0 1 1 20 0c0 4-2 6-4 7v5H18v-5c-2-1-4-3-4-7z';
const teeth = 'M21 36v-4M24 36v-4M27 36v-4';
const badgeShield = 'M24 6l14 5v11c0 10-6 16-14 20c-8-4-14-10-14-20V11z';

export const emblemDrawings: Readonly<Record<string, readonly EmblemPart[]>> = {
  monster: [line(star(7, 19, 9))],
  victory: [
    fill('M15 9h18v6a9 9 0 0 1-18 0z'),
    line('M15 12h-4a5 5 0 0 0 6 8M33 12h4a5 5 0 0 1-6 8'),
    line('M24 24v9'),
    line('M18 40h12l-2-7h-8z'),
  ],
  treasure: chest,
  chest,
  death: [line('M14 40V18a10 10 0 0 1 20 0v22z'), line('M24 16v14M19 21h10'), line('M8 40h32')],
  memorial: [
    line('M9 40V20a8 8 0 0 1 16 0v20'),
    line('M13 22h8M13 27h8M13 32h8'),
    line('M5 40h38'),
    line('M32 40V30h5v10'),
    fill('M34.5 21c2.5 2.5 2.5 5 0 6.5c-2.5-1.5-2.5-4 0-6.5z'),
  ],
  brandir: [
    line('M13 36l2-26 5-3 4 3 1 26z'),
    fill(circle(19, 16, 1.8)),
    line('M30 36v-10M38 36v-10M30 28h8'),
    line('M5 41q4-3 8 0t8 0 8 0 8 0 8 0'),
  ],
  guru: [
    line('M24 12c5 6 5 16 0 22c-5-6-5-16 0-22z'),
    line('M24 34c-8 0-14-6-14-14c7 0 12 5 14 14z'),
    line('M24 34c8 0 14-6 14-14c-7 0-12 5-14 14z'),
  ],
  medic: [line('M9 17h30v22H9z'), line('M18 17v-5h12v5'), line('M24 22v12M18 28h12')],
  tax: moneyBag,
  coins: moneyBag,
  grinch: [
    line('M10 22h28v17H10z'),
    line('M8 16h32v6H8z'),
    line('M24 16v23'),
    line('M24 16c-3-6-10-6-7-1zM24 16c3-6 10-6 7-1z'),
  ],
  badge: [line(badgeShield), fill(star(5, 8, 3.4, 24, 23))],
  village: [line('M5 38V26l8-7 8 7v12'), line('M21 38V22l10-9 10 9v16'), line('M28 38v-7h6v7'), line('M3 38h42')],
  smithy: [line('M7 13h27l7 4h-9c-1 4-4 7-8 7h-6c-5 0-9-4-11-11z'), line('M18 24l-3 12h18l-3-12'), line('M11 38h26')],
  mine: [line('M17 11q12-4 23 8'), line('M30 15L11 38'), line('M5 41h38')],
  plague: [line(skull), fill(circle(19.5, 23, 2.5)), fill(circle(28.5, 23, 2.5)), line(teeth)],
  holiday: [line(star(5, 18, 7.5))],
  wumpus: [
    line(circle(24, 27, 13)),
    line('M15 18l-5-11 9 6M33 18l5-11-9 6'),
    line('M18 31q6 5 12 0'),
    fill(circle(19, 24, 2)),
    fill(circle(29, 24, 2)),
  ],
  lava: [line('M5 40l13-20h12l13 20z'), line('M18 20q6 3 12 0'), line('M22 15q-3-4 1-8M26 15q3-5 0-9'), line('M3 40h42')],
  club: [
    line('M10 40l13-15'),
    line('M21 27c-3-7 3-17 11-19c7 0 8 8 2 14c-3 4-9 7-13 5z'),
    fill(circle(30, 14, 1.8)),
    fill(circle(27, 21, 1.8)),
  ],
  tree: [line('M24 41V24'), line('M24 31l-6-5M24 28l6-5'), line(circle(24, 15, 10))],
  wizard: [line('M24 5l10 29H14z'), line('M7 34h34'), line('M16 29h16'), line('M21 19l3-3 3 3')],
  leaf: [line('M9 39C9 20 22 9 39 9c0 17-11 30-30 30z'), line('M9 39L31 17')],
  serpent: [line(circle(24, 24, 16)), line('M24 8c-5 4 5 8 0 12s5 8 0 12s5 6 0 8')],
  lantern: [line('M19 10h10M24 5v5'), line('M16 14h16v20H16z'), line('M18 34v4h12v-4'), fill('M24 18c3 3 3 7 0 9.5c-3-2.5-3-6.5 0-9.5z')],
  gandalf: [line('M22 43V14'), line('M22 14c0-6 8-8 10-3c1 3-2 5-4 4'), line('M22 23l-6-5'), line(circle(22, 30, 2.4))],
  star: [line(star(4, 19, 5))],
  orb: [line(circle(24, 20, 12)), line('M16 33l-3 7h22l-3-7z'), fill(circle(19, 15, 2.4))],
  silmaril: [line('M24 6l14 16-14 20-14-20z'), line('M10 22h28'), line('M17 14l7 8 7-8'), line('M24 22v20')],
  onering: ringInPerspective,
  ring: ringInPerspective,
  tablet: [line('M12 42V17a12 12 0 0 1 24 0v25z'), line('M18 22h12M18 28h12M18 34h12')],
  herb: [
    line('M24 43V15'),
    line('M24 31c-8 0-10-6-10-8c6 0 10 3 10 8z'),
    line('M24 25c8 0 10-6 10-8c-6 0-10 3-10 8z'),
    line(circle(24, 11, 3)),
  ],
  berries: [line('M24 6v15M24 11l-8 9M24 11l8 9'), line(circle(16, 26, 6)), line(circle(32, 26, 6)), line(circle(24, 36, 6))],
  bolt: [line('M28 4L12 27h10l-4 17 18-24H26z')],
  scroll: [
    line('M16 14h18v22H16z'),
    line('M16 14a3 3 0 0 1 0-6h18a3 3 0 0 1 0 6'),
    line('M34 36a3 3 0 0 1 0 6H16a3 3 0 0 1 0-6'),
    line('M20 20h10M20 25h10M20 30h10'),
  ],
  vial: [line('M19 6h10'), line('M21 6v12L11 36a4 4 0 0 0 4 6h18a4 4 0 0 0 4-6L27 18V6'), line('M15 31h18')],
  amulet: [line('M11 6l13 19 13-19'), line(circle(24, 32, 7)), fill(circle(24, 32, 2.5))],
  charm: [line('M24 40C8 28 8 12 18 12c4 0 6 3 6 5c0-2 2-5 6-5c10 0 10 16-6 28z')],
  curse: [line(skull), line('M17 21l5 5M22 21l-5 5M26 21l5 5M31 21l-5 5'), line(teeth)],
  gem: [line('M16 10h16l8 10-16 22L8 20z'), line('M8 20h32'), line('M20 20l4-10 4 10'), line('M20 20l4 22 4-22')],
  boss: [
    line('M14 17l-2-11 6 5 6-7 6 7 6-5-2 11z'),
    line('M15 29a9 9 0 0 1 18 0c0 4-2 5-3 6v5H18v-5c-1-1-3-2-3-6z'),
    fill(circle(20, 29, 2.2)),
    fill(circle(28, 29, 2.2)),
    line('M21 40v-3M24 40v-3M27 40v-3'),
  ],
  fight: [
    line('M9 9l23 23M39 9L16 32'),
    line('M27 34l7-7M21 34l-7-7'),
    line('M32 32l7 7M16 32l-7 7'),
  ],
  flight: [line('M6 16h16M4 24h18M6 32h16'), line('M28 12l12 12-12 12')],
  trove: [line('M10 27h28v13H10z'), line('M10 27l4-8h20l4 8'), line('M24 5v8M14 8l4 6M34 8l-4 6')],
  staff: [line('M11 43L29 17'), line(circle(32.5, 12.5, 5.5)), fill(circle(32.5, 12.5, 2))],
  grail: [line('M14 16h20c0 8-4 14-10 14s-10-6-10-14z'), line('M24 30v6'), line('M17 41h14l-2-5H19z'), line('M24 4v7M14 7l3 5M34 7l-3 5')],
  crown: [line('M8 32L6 12l10 9 8-13 8 13 10-9-2 20z'), line('M8 32h32v7H8z')],
  steward: [line('M24 44V9'), line('M18 15h12'), line('M24 9l-4-5M24 9l4-5'), line('M20 44h8')],
  knight: [line('M12 41V21a12 12 0 0 1 24 0v20z'), line('M16 25h16M16 30h16'), line('M24 9V3')],
  void: [line(spiral(3, 17))],
  elffriend: [line(star(4, 11, 3, 24, 13)), line('M11 42c0-10 7-16 25-16c0 10-8 16-25 16z'), line('M11 42l17-12')],
  map: [line('M5 12l13-4 12 4 13-4v28l-13 4-12-4-13 4z'), line('M18 8v28M30 12v28'), line('M33 20l6 6M39 20l-6 6')],
  door: [line('M14 42V18a10 10 0 0 1 20 0v24'), fill(circle(29, 30, 1.8)), line('M8 42h32')],
  ship: [
    line('M7 30h34l-7 8H14z'),
    line('M24 5v25'),
    line('M24 7l12 19H24'),
    line('M24 10L14 26h10'),
    line('M4 43q5-3 10 0t10 0 10 0 10 0'),
  ],
  clock: [line(circle(24, 24, 17)), line('M24 24V13M24 24l7 5'), line('M24 7v3M41 24h-3M24 41v-3M7 24h3')],
  sword: [line('M24 4l-3 5v23h6V9z'), line('M14 32h20'), line('M24 32v8'), line(circle(24, 42, 2))],
  shield: [line('M10 8h28v14c0 10-7 16-14 20c-7-4-14-10-14-20z'), line('M24 8v34M10 20h28')],
  quicksilver: [line('M24 6C18 16 12 22 12 30a12 12 0 0 0 24 0c0-8-6-14-12-24z'), line('M18 30a6 6 0 0 0 5 6')],
  boots: [line('M16 6h10v20c6 2 14 4 14 10v4H16z'), line('M16 11h10'), line('M16 36h24')],
  virgin: [line(circle(24, 17, 6)), line('M12 41c0-8 5-13 12-13s12 5 12 13'), line('M14 23c0-14 20-14 20 0')],
  blessing: [line(circle(24, 24, 7)), line(rays(8, 11, 17))],
  token: [line(circle(24, 24, 16)), line(circle(24, 24, 12.5)), line('M19 17h10c0 4-2 7-5 7s-5-3-5-7zM24 24v4M21 30h6')],
  unicorn: [
    line('M16 43c0-8 2-14 6-18l-8-4c-2-1-2-4 0-5l10-4 4-3 2 4c4 4 6 10 6 18v12'),
    line('M27 11l7-9-3 11'),
    line('M30 13c4 2 6 6 6 10M32 21c3 2 4 5 4 8'),
    fill(circle(23, 16, 1.6)),
  ],
  hoard: [
    line('M5 40c4-10 10-14 19-14s15 4 19 14z'),
    line(circle(16, 21, 4)),
    line(circle(31, 17, 4)),
    line('M22 15l3-4 3 4-3 4z'),
    line('M36 27l2.5-3 2.5 3-2.5 3z'),
  ],
  doom: [
    line('M3 42L16 18l8 11 8-15 13 28z'),
    fill('M24 32c-3-2-3-6 0-10c1 2 3 4 2 7c1 0 1-1 1-2c1 2 0 4-3 5z'),
    line('M15 9q9-7 18 0q-9 7-18 0z'),
  ],
  post: [line('M5 21L24 8l19 13'), line('M10 18v22h28V18'), line('M21 40v-10h6v10'), line('M13 24h5v5h-5zM30 24h5v5h-5z')],
  inn: [
    line('M11 15h19v26H11z'),
    line('M30 19h4a4 4 0 0 1 4 4v8a4 4 0 0 1-4 4h-4'),
    line('M9 15a4 4 0 0 1 6-5a5 5 0 0 1 9 0a4 4 0 0 1 7 5'),
  ],
  rumour: [line('M7 9h34v21H22l-8 8v-8H7z'), line('M13 16h22M13 23h15')],
  bed: [line('M5 38V14M5 30h38v8M43 38v-8'), line('M18 24h21a4 4 0 0 1 4 4v2'), line(circle(12, 24, 4)), line('M27 7h6l-6 6h6')],
  contract: [line('M11 5h19l8 8v30H11z'), line('M30 5v8h8'), line('M16 18h12M16 24h16M16 30h10'), fill(circle(31, 36, 3.5))],
  tasks: [line('M7 12l3 3 5-6M7 24l3 3 5-6M7 36l3 3 5-6'), line('M21 12h20M21 24h20M21 36h20')],
  walls: [
    line('M5 42V19h5v4h6v-4h5v4h6v-4h5v4h6v-4h5v23z'),
    line('M19 42v-8a5 5 0 0 1 10 0v8'),
    line('M24 19V6l8 3-8 3'),
  ],
  wave: [
    line('M8 40V14M15 40V9M22 40V18M29 40V7M36 40V12M42 40V20'),
    line('M6 17l2-5 2 5M13 12l2-5 2 5M27 10l2-5 2 5M34 15l2-5 2 5'),
    line('M3 40h42'),
  ],
  held: [line(badgeShield), line('M17 24l5 5 9-10')],
};

/** What stands for a name without a drawing: a plain circle. */
export const unknownEmblem: readonly EmblemPart[] = [line(circle(24, 24, 14))];
