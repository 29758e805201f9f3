// Draws every picture of webclient/public/ (our own artwork: simple fantasy icons for the
// dark #151a28 theme with gold accents) and writes them in place:
//
//   node scripts/make-images.mjs
//
// The outputs are committed; run this again only to change a picture. Shapes are laid out
// on a 24-unit design grid (x right, y down) and scaled to each picture's size.
import { mkdirSync, writeFileSync, copyFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  Canvas,
  capsule,
  circle,
  ellipse,
  encodeGif,
  encodeIco,
  encodePng,
  linear,
  minus,
  mirror,
  poly,
  radial,
  rect,
  ring,
  rotate,
  solid,
  star,
  union,
  within,
} from './image-lib.mjs';

const publicDir = join(dirname(fileURLToPath(import.meta.url)), '..', 'public');

// ---------------------------------------------------------------- palette

const theme = {
  night: '#151a28', // the page background
  plate: '#1f2538',
  plateHi: '#2a3149',
  ink: '#0d1019', // outlines of pixel-art icons
  gold: '#d9b04d',
  goldHi: '#f6dc8c',
  goldLo: '#8a6a22',
  cream: '#e8d7a8',
  dim: '#4c5369',
  dimHi: '#6d748b',
  dimLo: '#363c50',
};

const goldFill = linear(4, 3, 20, 21, [
  [0, theme.goldHi],
  [0.55, theme.gold],
  [1, theme.goldLo],
]);
const steelFill = linear(4, 3, 20, 21, [
  [0, '#eef2f8'],
  [0.5, '#aab3c3'],
  [1, '#5d6678'],
]);
const dimFill = linear(4, 3, 20, 21, [
  [0, theme.dimHi],
  [1, theme.dimLo],
]);

// ---------------------------------------------------------------- shared shapes

/** A heater shield filling (x0..x1, y0..y1): straight top, flanks curving in to the point. */
function heater(x0, y0, x1, y1) {
  const cx = (x0 + x1) / 2;
  const ys = y0 + (y1 - y0) * 0.38; // where the flanks begin to curve
  const flank = (side) => {
    const points = [];
    for (let i = 0; i <= 10; i += 1) {
      const t = i / 10;
      // a quadratic curve from (side, ys) through the control (side, ys + 0.6 (y1 - ys)) to the point
      const cy = ys + (y1 - ys) * 0.6;
      points.push([(1 - t) ** 2 * side + 2 * (1 - t) * t * side + t * t * cx, (1 - t) ** 2 * ys + 2 * (1 - t) * t * cy + t * t * y1]);
    }
    return points;
  };
  return poly([[x0, y0], [x1, y0], ...flank(x1), ...flank(x0).reverse()]);
}

/** A raindrop with its round end centred at (cx, cy). */
function drop(cx, cy, r, tipY) {
  const h = cy - tipY;
  const a = Math.asin(r / h);
  const tx = r * Math.cos(a);
  const ty = cy - r * Math.sin(a);
  return union(circle(cx, cy, r), poly([[cx, tipY], [cx + tx, ty], [cx - tx, ty]]));
}

// ---------------------------------------------------------------- the stat icons (GIF)

const statIcons = {
  gold(c) {
    c.fill(circle(12, 12, 10.5), solid(theme.goldLo));
    c.fill(circle(11.4, 11.4, 9.4), goldFill);
    c.fill(ring(12, 12, 6.2, 7.4), solid(theme.goldLo));
    c.fill(star(12, 12.3, 4.4, 1.9), solid('#fff2c4'));
  },
  gems(c) {
    const ruby = (hex) => solid(hex);
    c.fill(poly([[8, 4], [16, 4], [14.2, 9], [9.8, 9]]), ruby('#ff9db8'));
    c.fill(poly([[3.5, 9], [8, 4], [9.8, 9]]), ruby('#e0507a'));
    c.fill(poly([[16, 4], [20.5, 9], [14.2, 9]]), ruby('#b82d57'));
    c.fill(poly([[3.5, 9], [9.8, 9], [12, 21]]), ruby('#c7335f'));
    c.fill(poly([[9.8, 9], [14.2, 9], [12, 21]]), ruby('#f06890'));
    c.fill(poly([[14.2, 9], [20.5, 9], [12, 21]]), ruby('#8e1c40'));
  },
  level(c) {
    c.fill(star(12, 13, 11, 4.6), solid(theme.goldLo));
    c.fill(star(12, 13, 9, 3.7), goldFill);
    c.fill(star(12, 13, 3.2, 1.4), solid('#fff2c4'));
  },
  tokens(c) {
    const copper = linear(4, 3, 20, 21, [
      [0, '#f3b583'],
      [0.55, '#c0733e'],
      [1, '#7a3f1b'],
    ]);
    c.fill(poly(hexagon(12, 12, 10.8)), solid('#6b3417'));
    c.fill(poly(hexagon(11.6, 11.6, 9.4)), copper);
    c.fill(rect(9.3, 9.3, 5.4, 5.4, 0.6), solid('#3a1c0c'));
  },
  shield(c) {
    c.fill(heater(3, 2, 21, 22.8), goldFill);
    c.fill(heater(5.4, 4.2, 18.6, 19.4), steelFill);
    c.fill(circle(12, 10.6, 2.6), goldFill);
  },
  sword(c) {
    const blade = poly([[19.5, 2.5], [21.5, 4.5], [9.6, 16.4], [7.6, 14.4]]);
    c.fill(blade, steelFill);
    c.fill(poly([[19.5, 2.5], [21.5, 4.5], [8.6, 15.4]]), solid('#f4f7fb'));
    c.fill(capsule(5, 12.2, 11.8, 19, 1.3), goldFill);
    c.fill(capsule(6.6, 17.4, 4.2, 19.8, 1.2), solid('#6b4220'));
    c.fill(circle(3.4, 20.6, 1.9), goldFill);
  },
  quicksilver(c) {
    const silver = radial(9, 10, 11, [
      [0, '#ffffff'],
      [0.45, '#c9d1de'],
      [1, '#6b7486'],
    ]);
    c.fill(drop(9.6, 14.4, 6.6, 1.5), silver);
    const bead = (x, y, r) => c.fill(circle(x, y, r), radial(x - r / 3, y - r / 3, r * 1.4, [[0, '#ffffff'], [1, '#8a93a3']]));
    bead(18.4, 18.6, 2.8);
    bead(19.2, 12.4, 1.8);
    c.fill(ellipse(7.4, 12.6, 1.3, 2.4, 0.5), solid('#ffffff'));
  },
  mana(c) {
    const blue = radial(10, 13, 11, [
      [0, '#bfe0ff'],
      [0.45, '#4a8fe0'],
      [1, '#1d3f8a'],
    ]);
    c.fill(drop(12, 14.6, 7.4, 1.2), blue);
    c.fill(ellipse(9.4, 13.4, 1.5, 2.8, 0.45), solid('#e4f2ff'));
  },
  amulets(c) {
    c.fill(capsule(4, 2, 12, 12, 0.9), solid(theme.gold));
    c.fill(capsule(20, 2, 12, 12, 0.9), solid(theme.gold));
    c.fill(circle(12, 15, 7), goldFill);
    c.fill(circle(12, 15, 4.4), radial(11, 14, 5, [[0, '#ff8a9c'], [0.6, '#c0283f'], [1, '#6e1020']]));
    c.fill(circle(10.8, 13.6, 1.1), solid('#ffe0e6'));
  },
  charms(c) {
    // a lucky horseshoe, points down, with gold nails
    const iron = linear(4, 3, 20, 21, [
      [0, '#e9edf4'],
      [0.5, '#9aa3b5'],
      [1, '#525a6b'],
    ]);
    c.fill(minus(ring(12, 11, 4.4, 9.4), rect(6.6, 13.4, 10.8, 12)), iron);
    c.fill(rect(2.6, 11, 4.8, 10.4, 0.8), iron);
    c.fill(rect(16.6, 11, 4.8, 10.4, 0.8), iron);
    for (const [x, y] of [[5, 15.5], [5, 19], [19, 15.5], [19, 19], [6.4, 6.4], [17.6, 6.4]]) c.fill(circle(x, y, 1), solid(theme.gold));
  },
};

function hexagon(cx, cy, r) {
  return Array.from({ length: 6 }, (_, i) => {
    const a = (Math.PI / 3) * i + Math.PI / 6;
    return [cx + r * Math.cos(a), cy + r * Math.sin(a)];
  });
}

// ---------------------------------------------------------------- equipment

/**
 * The six items, each drawn in its colours when carried ("Yes") or as a grey silhouette
 * when not ("No"). `p(hex)` answers the paint to use for a colour of the carried item.
 */
const equipment = {
  cloak(c, p) {
    c.fill(poly([[7.6, 7.5], [16.4, 7.5], [20.2, 21], [16, 20], [12, 21.3], [8, 20], [3.8, 21]]), p('#a3324a', true));
    c.fill(circle(12, 7.6, 5), p('#b93c55', true));
    c.fill(ellipse(12, 8.3, 2.5, 3.1), p('#2a0d15'));
    c.fill(poly([[12, 11.5], [14.5, 20.5], [9.5, 20.5]]), p('#7d2236'));
    c.fill(circle(12, 12.3, 1.3), p(theme.gold));
  },
  blessing(c, p) {
    const wing = poly([[11.2, 10.5], [6.5, 7], [2.4, 7.2], [1.6, 9.4], [3.6, 10.8], [2.2, 12.6], [4.6, 13.8], [3.8, 15.8], [6.8, 16.2], [7.4, 18.2], [11.2, 15]]);
    c.fill(union(wing, mirror(wing, 12)), p('#f3ead0', true));
    c.fill(ellipse(12, 13.5, 1.6, 3.6), p('#fff8e6'));
    c.fill(ring(12, 5.2, 3.4, 4.8, 0.38), p(theme.gold, true));
  },
  crown(c, p) {
    c.fill(poly([[3.6, 18.5], [3.6, 8.2], [8, 12.4], [12, 5.6], [16, 12.4], [20.4, 8.2], [20.4, 18.5]]), p(theme.gold, true));
    c.fill(rect(3.6, 15.6, 16.8, 3.6, 0.6), p(theme.goldLo));
    for (const [x, y] of [[3.6, 7.6], [12, 5], [20.4, 7.6]]) c.fill(circle(x, y, 1.4), p(theme.goldHi));
    c.fill(circle(12, 17.4, 1.5), p('#d0283e'));
    c.fill(circle(7.4, 17.4, 1.1), p('#2f6fd6'));
    c.fill(circle(16.6, 17.4, 1.1), p('#2f6fd6'));
  },
  palantir(c, p) {
    c.fill(poly([[7.2, 16.2], [16.8, 16.2], [19.2, 21.4], [4.8, 21.4]]), p(theme.gold, true));
    c.fill(circle(12, 10.2, 7.4), p('#3a2a6e', true, radial(11, 9, 8, [[0, '#c7b8ff'], [0.35, '#6a4fd0'], [1, '#1c1240']])));
    c.fill(ellipse(9.2, 7.4, 1.8, 1.1, -0.6), p('#f1ecff'));
  },
  ring(c, p) {
    c.fill(ring(12, 14.4, 4.4, 7.4, 0.9), p(theme.gold, true));
    c.fill(poly([[9.4, 6.6], [14.6, 6.6], [13.2, 9.4], [10.8, 9.4]]), p(theme.goldLo));
    c.fill(poly([[12, 1.4], [15.6, 4.6], [12, 8.2], [8.4, 4.6]]), p('#59c9f0', true, linear(9, 2, 15, 8, [[0, '#d8f6ff'], [0.5, '#59c9f0'], [1, '#1d6f9a']])));
  },
  virgin(c, p) {
    c.fill(capsule(12, 13, 12, 22, 0.9), p('#3f8f45'));
    c.fill(ellipse(15.4, 18.4, 3, 1.2, -0.6), p('#3f8f45'));
    for (let i = 0; i < 5; i += 1) {
      const a = (i * 2 * Math.PI) / 5;
      c.fill(rotate(ellipse(12, 6.2, 2.6, 4.6), a, 12, 10.6), p('#f4efe6', true));
    }
    c.fill(circle(12, 10.6, 2.2), p(theme.gold));
  },
};

/** A paint picker: colour when carried, grey when not. */
function picker(carried) {
  return (hex, main = false, paint = undefined) => {
    if (carried) return paint ?? solid(hex);
    return main ? dimFill : solid(theme.dimLo);
  };
}

// ---------------------------------------------------------------- the app emblem

/** The app's emblem: a gold shield bearing a sword, inside the box (x, y, size). */
function emblem(c, x, y, size, detail) {
  const u = size / 24;
  const at = (px, py) => [x + px * u, y + py * u];
  const shieldAt = (x0, y0, x1, y1) => heater(...at(x0, y0), ...at(x1, y1));
  c.fill(shieldAt(3, 1.5, 21, 23), linear(...at(4, 2), ...at(20, 22), [[0, theme.goldHi], [0.55, theme.gold], [1, theme.goldLo]]));
  c.fill(shieldAt(5.3, 3.6, 18.7, 20.2), linear(...at(6, 4), ...at(18, 20), [[0, '#2d3550'], [1, theme.night]]));
  const blade = poly([at(12, 4.2), at(13.4, 7), at(13.4, 16.8), at(10.6, 16.8), at(10.6, 7)]);
  c.fill(blade, linear(...at(10, 4), ...at(14, 17), [[0, '#f4f7fb'], [1, '#9aa3b5']]));
  c.fill(rect(...at(7.4, 15.6), 9.2 * u, 2.2 * u, 1 * u), solid(theme.gold));
  c.fill(rect(...at(11.1, 17.6), 1.8 * u, 2.4 * u), solid(theme.goldLo));
  if (detail) {
    c.fill(circle(...at(12, 20.4), 1.2 * u), solid(theme.goldHi));
    c.fill(poly([at(12, 4.6), at(12.6, 7.2), at(12.6, 16.6), at(12, 16.6)]), solid('#ffffff'), 0.55);
  }
}

/** A favicon: the emblem on a rounded dark plate, clear corners. */
function favicon(size) {
  const c = new Canvas(size, size, size);
  c.fill(rect(0, 0, size, size, size * 0.2), solid(theme.night));
  emblem(c, size * 0.08, size * 0.06, size * 0.84, size >= 32);
  return c;
}

/** An app icon: full bleed (safe for masks), a gold ring and the emblem within the safe zone. */
function appIcon(size) {
  const c = new Canvas(size, size, size);
  c.flood(radial(size / 2, size * 0.42, size * 0.75, [[0, '#262d44'], [1, theme.night]]));
  c.fill(ring(size / 2, size / 2, size * 0.36, size * 0.385), solid(theme.goldLo));
  emblem(c, size * 0.24, size * 0.23, size * 0.52, true);
  return c;
}

// ---------------------------------------------------------------- the number labels

const digits = {
  1: ['010', '110', '010', '010', '111'],
  2: ['110', '001', '010', '100', '111'],
  3: ['110', '001', '010', '001', '110'],
  4: ['101', '101', '111', '001', '001'],
  5: ['111', '100', '110', '001', '110'],
  6: ['011', '100', '111', '101', '111'],
  7: ['111', '001', '010', '010', '010'],
  8: ['111', '101', '111', '101', '111'],
};

/** A 9 by 9 tag: a dark plate with a gold rim and the digit in light gold. */
function label(n) {
  const c = new Canvas(9, 9, 9);
  const rim = [0.54, 0.42, 0.13];
  for (let y = 0; y < 9; y += 1) {
    for (let x = 0; x < 9; x += 1) {
      const corner = (x === 0 || x === 8) && (y === 0 || y === 8);
      if (corner) continue;
      const edge = x === 0 || x === 8 || y === 0 || y === 8;
      c.set(x, y, edge ? rim : [0.082, 0.102, 0.157]);
    }
  }
  digits[n].forEach((row, y) => [...row].forEach((bit, x) => bit === '1' && c.set(3 + x, 2 + y, [0.965, 0.863, 0.549])));
  return c;
}

// ---------------------------------------------------------------- the default profile

function defaultProfile() {
  const c = new Canvas(210, 210, 24);
  c.flood(radial(12, 9, 16, [[0, '#2a3149'], [1, theme.night]]));
  c.fill(ring(12, 12, 10.2, 10.8), solid(theme.goldLo));
  const cloth = linear(6, 8, 18, 22, [[0, '#4a5372'], [1, '#262c40']]);
  const hood = union(circle(12, 9.2, 4.6), poly([[7.4, 9.2], [16.6, 9.2], [17.6, 13.4], [6.4, 13.4]]));
  const body = poly([[5, 22.2], [6.6, 15.4], [9.4, 13], [14.6, 13], [17.4, 15.4], [19, 22.2]]);
  c.fill(within(union(body, hood), circle(12, 12, 10.2)), cloth);
  c.fill(ellipse(12, 10, 2.6, 3.2), solid('#10131d'));
  c.fill(circle(12, 14.8, 0.9), solid(theme.gold));
  return c;
}

// ---------------------------------------------------------------- writing

const written = [];

function write(path, bytes) {
  const file = join(publicDir, path);
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, bytes);
  written.push(path);
}

const statSizes = { level: 18, gold: 18, gems: 18, tokens: 17, shield: 18, sword: 18, quicksilver: 18, mana: 18, amulets: 17, charms: 17 };
for (const [name, size] of Object.entries(statSizes)) {
  const c = new Canvas(size);
  statIcons[name](c);
  write(`images/${name}.gif`, encodeGif(c.hardEdges(theme.ink)));
}

for (let n = 1; n <= 8; n += 1) write(`images/label.${n}.gif`, encodeGif(label(n)));

write('images/default-profile.png', encodePng(defaultProfile()));

for (const [name, draw] of Object.entries(equipment)) {
  for (const carried of [true, false]) {
    const state = carried ? 'Yes' : 'No';
    const plate = (c, size) => {
      c.fill(rect(0.5, 0.5, 23, 23, 4.5), solid(carried ? theme.gold : theme.dimLo));
      c.fill(rect(1.6, 1.6, 20.8, 20.8, 3.6), radial(12, 9, 16, [[0, carried ? theme.plateHi : theme.plate], [1, theme.night]]));
      if (size > 24 && carried) c.fill(circle(12, 12, 9), radial(12, 12, 9, [[0, '#d9b04d'], [1, theme.night]]), 0.22);
      const art = new Canvas(size);
      draw(art, picker(carried));
      return art;
    };
    for (const [set, size, encode] of [
      ['classic', 24, encodeGif],
      ['modern', 40, encodePng],
    ]) {
      const c = new Canvas(size);
      const art = plate(c, size);
      // the item shrunk into the plate, drawn over it
      const s = 0.8;
      const off = (size - size * s) / 2;
      for (let y = 0; y < size; y += 1) {
        for (let x = 0; x < size; x += 1) {
          const sx = Math.min(size - 1, Math.max(0, Math.floor((x - off) / s)));
          const sy = Math.min(size - 1, Math.max(0, Math.floor((y - off) / s)));
          if (x < off || y < off || x >= size - off || y >= size - off) continue;
          const i = (sy * size + sx) * 4;
          const a = art.data[i + 3];
          if (a > 0) c.over(x, y, [art.data[i], art.data[i + 1], art.data[i + 2]], a);
        }
      }
      if (set === 'classic') c.hardEdges();
      write(`images/${set}/equipment/${name}.${state}.${set === 'classic' ? 'gif' : 'png'}`, encode(c));
    }
  }
}

write('icons/favicon-16.png', encodePng(favicon(16)));
write('icons/favicon-32.png', encodePng(favicon(32)));
write('icons/apple-touch-icon.png', encodePng(appIcon(180)));
write('icons/icon-192.png', encodePng(appIcon(192)));
write('icons/icon-512.png', encodePng(appIcon(512)));
write('favicon.ico', encodeIco([64, 32, 24, 16].map(favicon)));

// The Java style's folder: byte-for-byte copies of the stat icons, labels and classic equipment.
const javaCopies = [
  ...['gems', 'gold', 'level', 'mana', 'quicksilver', 'shield', 'sword'].map((n) => `images/${n}.gif`),
  ...[1, 2, 3, 4, 5, 6, 7, 8].map((n) => `images/label.${n}.gif`),
  ...Object.keys(equipment).flatMap((item) => ['Yes', 'No'].map((s) => `images/classic/equipment/${item}.${s}.gif`)),
];
mkdirSync(join(publicDir, 'morclient'), { recursive: true });
for (const source of javaCopies) {
  const name = source.split('/').pop();
  copyFileSync(join(publicDir, source), join(publicDir, 'morclient', name));
  written.push(`morclient/${name}`);
}

console.log(`wrote ${written.length} files under public/`);
