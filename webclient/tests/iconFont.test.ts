// The cut icon font: made from today's sources, and drawing each kept icon as the full font does.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import {
  characterMap,
  cssName,
  fontName,
  glyphOffsets,
  glyphOutline,
  iconCharacters,
  iconFolder,
  makeIconFont,
  namedIcons,
  packageIcons,
  readTrueType,
} from '../scripts/icon-font.mjs';

const committedFont = readFileSync(join(iconFolder, fontName));
const committedCss = readFileSync(join(iconFolder, cssName), 'utf8');

describe('the committed icon font', () => {
  it('is what the script makes from the icons the code names now', () => {
    // Fails when an icon is named without running `node scripts/icon-font.mjs` again.
    const made = makeIconFont();
    expect(made.css).toBe(committedCss);
    expect(made.font.equals(committedFont)).toBe(true);
  });

  it('draws every kept icon with the full font\'s outline and advance, and drops the rest', () => {
    const full = packageIcons();
    const cut = readTrueType(committedFont);
    const kept = iconCharacters(committedCss);
    const fullMap = characterMap(full.tables);
    expect(characterMap(cut)).toEqual(fullMap);
    expect(cut.get('hmtx')?.equals(full.tables.get('hmtx') as Buffer)).toBe(true);
    expect(kept.size).toBeGreaterThan(0);
    const keptGlyphs = new Set<number>();
    for (const [name, character] of kept) {
      expect(full.icons.get(name), name).toBe(character);
      const glyph = fullMap.get(character.codePointAt(0) ?? 0) ?? 0;
      keptGlyphs.add(glyph);
      expect(glyphOutline(cut, glyph).length, name).toBeGreaterThan(0);
      expect(glyphOutline(cut, glyph).equals(glyphOutline(full.tables, glyph)), name).toBe(true);
    }
    const offsets = glyphOffsets(cut);
    const drawn = offsets.slice(1).map((end, glyph) => end > (offsets[glyph] ?? 0)).flatMap((has, glyph) => (has ? [glyph] : []));
    // The missing-glyph box stays as it was (this font has none).
    if (glyphOutline(full.tables, 0).length > 0) keptGlyphs.add(0);
    expect(drawn.sort((a, b) => a - b)).toEqual([...keptGlyphs].sort((a, b) => a - b));
  });

  it('has the checksums a font loader verifies', () => {
    // Each table's sum and the whole file's adjusted sum (0xB1B0AFBA over the file).
    const sum = (data: Buffer) => {
      const padded = Buffer.concat([data, Buffer.alloc((4 - (data.length % 4)) % 4)]);
      let total = 0;
      for (let at = 0; at < padded.length; at += 4) total = (total + padded.readUInt32BE(at)) >>> 0;
      return total;
    };
    expect(sum(committedFont)).toBe(0xb1b0afba);
    const count = committedFont.readUInt16BE(4);
    for (let index = 0; index < count; index += 1) {
      const entry = 12 + index * 16;
      const tag = committedFont.toString('latin1', entry, entry + 4);
      const table = Buffer.from(committedFont.subarray(committedFont.readUInt32BE(entry + 8), committedFont.readUInt32BE(entry + 8) + committedFont.readUInt32BE(entry + 12)));
      if (tag === 'head') table.writeUInt32BE(0, 8);
      expect(sum(table), tag).toBe(committedFont.readUInt32BE(entry + 4));
    }
  });
});

describe('the icon names the script finds', () => {
  it('reads names from data tables and class names, and only whole names', () => {
    const folder = mkdtempSync(join(tmpdir(), 'icon-names-'));
    try {
      writeFileSync(
        join(folder, 'Panel.tsx'),
        "const icons = { M: 'ra-frostfire' };\nexport const a = <i className=\"ra ra-sword\" />;\nconst extra-large = 'supra-x';\n",
      );
      writeFileSync(join(folder, 'notes.md'), 'ra-ankh');
      expect([...namedIcons(folder)].sort()).toEqual(['ra-frostfire', 'ra-sword']);
    } finally {
      rmSync(folder, { recursive: true });
    }
  });

  it('refuses a name that is not an icon of the package', () => {
    const folder = mkdtempSync(join(tmpdir(), 'icon-names-'));
    try {
      writeFileSync(join(folder, 'Panel.tsx'), "const icon = 'ra-no-such-icon';\n");
      expect(() => makeIconFont(folder)).toThrow(/ra-no-such-icon/);
    } finally {
      rmSync(folder, { recursive: true });
    }
  });

  it('knows the classes a rule shares with another', () => {
    const icons = iconCharacters('.ra-sword:before,\n.ra-broadsword:before {\n  content: "\\e946";\n}\n.ra-sun:before { content: "x"; }\n');
    expect(Object.fromEntries(icons)).toEqual({ 'ra-sword': '\\e946', 'ra-broadsword': '\\e946', 'ra-sun': 'x' });
  });
});
