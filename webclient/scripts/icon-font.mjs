// The icon font the client ships: RPG Awesome cut down to the icons the client's code names.
// The full font is about 150 kB, almost all of it glyphs nobody draws, and the first frame waits
// for it. Run again after naming a new `ra-` icon in webclient/src (a unit test says when):
//
//   node scripts/icon-font.mjs
//
// The outputs (webclient/src/app/stylesheet/icons/) are committed. The cut font keeps every
// glyph number and metric of the original, so each kept icon draws exactly as before.
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

const webclient = fileURLToPath(new URL('..', import.meta.url));
const packageFolder = join(webclient, 'node_modules/rpg-awesome');
export const iconFolder = join(webclient, 'src/app/stylesheet/icons');
export const fontName = 'rpg-icons.ttf';
export const cssName = 'rpg-icons.css';

/** The sfnt tables of a WOFF 1.0 file, by tag. */
export function readWoff(woff) {
  if (woff.toString('latin1', 0, 4) !== 'wOFF') throw new Error('not a WOFF file');
  const tables = new Map();
  const count = woff.readUInt16BE(12);
  for (let index = 0; index < count; index += 1) {
    const entry = 44 + index * 20;
    const tag = woff.toString('latin1', entry, entry + 4);
    const offset = woff.readUInt32BE(entry + 4);
    const stored = woff.readUInt32BE(entry + 8);
    const length = woff.readUInt32BE(entry + 12);
    const data = woff.subarray(offset, offset + stored);
    const table = stored < length ? inflateSync(data) : Buffer.from(data);
    if (table.length !== length) throw new Error(`table ${tag} is not ${length} bytes`);
    tables.set(tag, table);
  }
  return tables;
}

/** The sfnt tables of a TrueType file, by tag. */
export function readTrueType(font) {
  if (font.readUInt32BE(0) !== 0x00010000) throw new Error('not a TrueType file');
  const tables = new Map();
  const count = font.readUInt16BE(4);
  for (let index = 0; index < count; index += 1) {
    const entry = 12 + index * 16;
    const offset = font.readUInt32BE(entry + 8);
    const length = font.readUInt32BE(entry + 12);
    if (offset + length > font.length) throw new Error('a table runs past the end of the file');
    tables.set(font.toString('latin1', entry, entry + 4), font.subarray(offset, offset + length));
  }
  return tables;
}

/** Code point to glyph number, from the cmap's Unicode subtable of format 4. */
export function characterMap(tables) {
  const cmap = tables.get('cmap');
  const map = new Map();
  for (let index = 0; index < cmap.readUInt16BE(2); index += 1) {
    const record = 4 + index * 8;
    const platform = cmap.readUInt16BE(record);
    const subtable = cmap.readUInt32BE(record + 4);
    if (platform !== 0 && platform !== 3) continue;
    if (cmap.readUInt16BE(subtable) !== 4) continue;
    const segments = cmap.readUInt16BE(subtable + 6) / 2;
    const ends = subtable + 14;
    const starts = ends + segments * 2 + 2;
    const deltas = starts + segments * 2;
    const rangeOffsets = deltas + segments * 2;
    for (let segment = 0; segment < segments; segment += 1) {
      const start = cmap.readUInt16BE(starts + segment * 2);
      const end = cmap.readUInt16BE(ends + segment * 2);
      const delta = cmap.readInt16BE(deltas + segment * 2);
      const rangeAt = rangeOffsets + segment * 2;
      const rangeOffset = cmap.readUInt16BE(rangeAt);
      for (let code = start; code <= end && code !== 0xffff; code += 1) {
        let glyph;
        if (rangeOffset === 0) glyph = (code + delta) & 0xffff;
        else {
          const raw = cmap.readUInt16BE(rangeAt + rangeOffset + (code - start) * 2);
          glyph = raw === 0 ? 0 : (raw + delta) & 0xffff;
        }
        if (glyph !== 0) map.set(code, glyph);
      }
    }
    return map;
  }
  throw new Error('the font has no Unicode character map of format 4');
}

/** Where each glyph's outline lies in `glyf`: numGlyphs + 1 offsets. */
export function glyphOffsets(tables) {
  const long = tables.get('head').readInt16BE(50) === 1;
  const count = tables.get('maxp').readUInt16BE(4);
  const loca = tables.get('loca');
  const offsets = [];
  for (let glyph = 0; glyph <= count; glyph += 1) {
    offsets.push(long ? loca.readUInt32BE(glyph * 4) : loca.readUInt16BE(glyph * 2) * 2);
  }
  return offsets;
}

/** The outline of one glyph, empty for a glyph without one. */
export function glyphOutline(tables, glyph) {
  const offsets = glyphOffsets(tables);
  return tables.get('glyf').subarray(offsets[glyph], offsets[glyph + 1]);
}

function checksum(data) {
  const padded = Buffer.concat([data, Buffer.alloc((4 - (data.length % 4)) % 4)]);
  let sum = 0;
  for (let at = 0; at < padded.length; at += 4) sum = (sum + padded.readUInt32BE(at)) >>> 0;
  return sum;
}

/** A TrueType file of the given tables, with its checksums. */
export function writeTrueType(tables) {
  const tags = [...tables.keys()].sort();
  let search = 1;
  let selector = 0;
  while (search * 2 <= tags.length) {
    search *= 2;
    selector += 1;
  }
  const header = Buffer.alloc(12 + tags.length * 16);
  header.writeUInt32BE(0x00010000, 0);
  header.writeUInt16BE(tags.length, 4);
  header.writeUInt16BE(search * 16, 6);
  header.writeUInt16BE(selector, 8);
  header.writeUInt16BE(tags.length * 16 - search * 16, 10);
  const bodies = [];
  let offset = header.length;
  tags.forEach((tag, index) => {
    const table = Buffer.from(tables.get(tag));
    // The file's checksum is worked out over the whole file with this field zero.
    if (tag === 'head') table.writeUInt32BE(0, 8);
    const entry = 12 + index * 16;
    header.write(tag, entry, 'latin1');
    header.writeUInt32BE(checksum(table), entry + 4);
    header.writeUInt32BE(offset, entry + 8);
    header.writeUInt32BE(table.length, entry + 12);
    const padding = Buffer.alloc((4 - (table.length % 4)) % 4);
    bodies.push(table, padding);
    offset += table.length + padding.length;
  });
  const file = Buffer.concat([header, ...bodies]);
  const head = file.readUInt32BE(12 + tags.indexOf('head') * 16 + 8);
  file.writeUInt32BE((0xb1b0afba - checksum(file)) >>> 0, head + 8);
  return file;
}

/**
 * The font with only the outlines of `keep` (glyph numbers) and of the missing-glyph box. Every
 * other glyph stays in place, empty, so numbers, advances and the character map do not change.
 */
export function keepGlyphs(tables, keep) {
  const offsets = glyphOffsets(tables);
  const glyf = tables.get('glyf');
  const kept = new Set([0, ...keep]);
  const outlines = [];
  const loca = Buffer.alloc(offsets.length * 4);
  let at = 0;
  for (let glyph = 0; glyph < offsets.length - 1; glyph += 1) {
    loca.writeUInt32BE(at, glyph * 4);
    if (!kept.has(glyph)) continue;
    const outline = glyf.subarray(offsets[glyph], offsets[glyph + 1]);
    const padding = Buffer.alloc((4 - (outline.length % 4)) % 4);
    outlines.push(outline, padding);
    at += outline.length + padding.length;
  }
  loca.writeUInt32BE(at, (offsets.length - 1) * 4);
  const head = Buffer.from(tables.get('head'));
  head.writeInt16BE(1, 50);
  return new Map([...tables, ['glyf', Buffer.concat(outlines)], ['loca', loca], ['head', head]]);
}

/** Each icon class of the package's stylesheet and the character it draws. */
export function iconCharacters(css) {
  const icons = new Map();
  // A rule may name several classes: `.ra-sword:before, .ra-blade:before { content: "…"; }`.
  for (const match of css.matchAll(/((?:\.ra-[a-z0-9-]+:before\s*,?\s*)+)\{\s*content:\s*"([^"]+)";\s*\}/gu)) {
    for (const name of match[1].matchAll(/ra-[a-z0-9-]+/gu)) icons.set(name[0], match[2]);
  }
  return icons;
}

/** Every `ra-` name written in the files under `folder`, but for this script's own outputs. */
export function namedIcons(folder) {
  const names = new Set();
  for (const entry of readdirSync(folder, { withFileTypes: true, recursive: true })) {
    if (!entry.isFile() || !/\.(tsx?|css)$/u.test(entry.name) || entry.parentPath === iconFolder) continue;
    const text = readFileSync(join(entry.parentPath, entry.name), 'utf8');
    for (const match of text.matchAll(/(?<![\w-])ra-[a-z0-9-]+/gu)) names.add(match[0]);
  }
  return names;
}

/** The stylesheet of the cut font: the package's base class and the used icons' rules. */
export function iconStylesheet(icons) {
  const rules = [...icons].sort(([a], [b]) => a.localeCompare(b)).map(
    ([name, character]) => `.${name}:before {\n  content: "${character}";\n}\n`,
  );
  return `@charset "UTF-8";
/* RPG Awesome by Daniela Howe, Ivan Montiel (font: SIL OFL 1.1, stylesheet: MIT License),
 * cut down to the icons the client draws. Made by scripts/icon-font.mjs: do not edit. */
@font-face {
  font-family: 'RPGAwesome';
  src: url("./${fontName}") format("truetype");
  font-weight: normal;
  font-style: normal;
}
.ra {
  font-family: RPGAwesome;
  -moz-osx-font-smoothing: grayscale;
  -webkit-font-smoothing: antialiased;
  font-style: normal;
  font-variant: normal;
  font-weight: normal;
  line-height: 1;
  speak: none;
  text-transform: none;
}
${rules.join('')}`;
}

/** The package's full font tables and its icon classes. */
export function packageIcons() {
  return {
    tables: readWoff(readFileSync(join(packageFolder, 'fonts/rpgawesome-webfont.woff'))),
    icons: iconCharacters(readFileSync(join(packageFolder, 'css/rpg-awesome.css'), 'utf8')),
  };
}

/** The cut font and its stylesheet for the icons named in the client's code. */
export function makeIconFont(sourceFolder = join(webclient, 'src')) {
  const { tables, icons } = packageIcons();
  const named = namedIcons(sourceFolder);
  const unknown = [...named].filter((name) => !icons.has(name));
  if (unknown.length > 0) throw new Error(`not an RPG Awesome icon: ${unknown.join(', ')}`);
  const used = new Map([...icons].filter(([name]) => named.has(name)));
  const characters = characterMap(tables);
  const glyphs = [...used.values()].map((character) => characters.get(character.codePointAt(0)));
  if (glyphs.includes(undefined)) throw new Error('an icon has no glyph in the font');
  return { font: writeTrueType(keepGlyphs(tables, glyphs)), css: iconStylesheet(used), icons: used };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { font, css, icons } = makeIconFont();
  writeFileSync(join(iconFolder, fontName), font);
  writeFileSync(join(iconFolder, cssName), css);
  console.log(`${icons.size} icons, ${font.length} bytes of font`);
}
