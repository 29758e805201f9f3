// The client's static files: the pictures' sizes, the Java style's copies, that no two other
// pictures are alike, and (once built) the whole output folder.
import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { pictureSize, readIco } from './pictures';

const root = fileURLToPath(new URL('..', import.meta.url));
const publicDir = join(root, 'public');
/** The build's output folders that exist: `dist`, the test build's `dist-test`, or MORVENDEL_OUT_DIR. */
const builtDirs = [...new Set(['dist', 'dist-test', process.env.MORVENDEL_OUT_DIR ?? 'dist'])]
  .map((name) => join(root, name))
  .filter((dir) => existsSync(join(dir, 'index.html')));

/** Every file under `dir`, as "/"-separated paths relative to it, sorted. */
function listFiles(dir: string): string[] {
  const walk = (d: string): string[] =>
    readdirSync(d).flatMap((name) => {
      const full = join(d, name);
      return statSync(full).isDirectory() ? walk(full) : [relative(dir, full).split('\\').join('/')];
    });
  return walk(dir).sort();
}

const digest = (data: Buffer): string => createHash('sha256').update(data).digest('hex');

const items = ['blessing', 'cloak', 'crown', 'palantir', 'ring', 'virgin'];
const equipmentNames = items.flatMap((item) => [`${item}.No`, `${item}.Yes`]);
const statIcons = ['level', 'gold', 'gems', 'tokens', 'shield', 'sword', 'quicksilver', 'mana'];
const labels = [1, 2, 3, 4, 5, 6, 7, 8].map((n) => `label.${n}.gif`);

/** Picture sizes, path by path. */
const pictureSizes: Record<string, number> = {
  ...Object.fromEntries(statIcons.map((name) => [`images/${name}.gif`, name === 'tokens' ? 17 : 18])),
  'images/amulets.gif': 17,
  'images/charms.gif': 17,
  'images/default-profile.png': 210,
  ...Object.fromEntries(labels.map((name) => [`images/${name}`, 9])),
  ...Object.fromEntries(equipmentNames.map((name) => [`images/classic/equipment/${name}.gif`, 24])),
  ...Object.fromEntries(equipmentNames.map((name) => [`images/modern/equipment/${name}.png`, 40])),
  'icons/apple-touch-icon.png': 180,
  'icons/favicon-16.png': 16,
  'icons/favicon-32.png': 32,
  'icons/icon-192.png': 192,
  'icons/icon-512.png': 512,
};

/** The Java style's folder: each file a copy of its namesake. */
const javaCopies: Record<string, string> = {
  ...Object.fromEntries(
    ['gems', 'gold', 'level', 'mana', 'quicksilver', 'shield', 'sword'].map((n) => [`morclient/${n}.gif`, `images/${n}.gif`]),
  ),
  ...Object.fromEntries(labels.map((name) => [`morclient/${name}`, `images/${name}`])),
  ...Object.fromEntries(equipmentNames.map((name) => [`morclient/${name}.gif`, `images/classic/equipment/${name}.gif`])),
};

const publicPaths = [
  '.htaccess',
  'favicon.ico',
  'manifest.json',
  'sw.js',
  ...Object.keys(pictureSizes),
  ...Object.keys(javaCopies),
].sort();

describe.each([publicDir, ...builtDirs])('the pictures in %s', (dir) => {
  const read = (path: string) => readFileSync(join(dir, path));

  it.each(Object.entries(pictureSizes))('%s is %i pixels square', (path, size) => {
    expect(pictureSize(path, read(path))).toEqual({ width: size, height: size });
  });

  it('favicon.ico holds 64, 32, 24 and 16 pixel icons', () => {
    expect(readIco(read('favicon.ico')).map((s) => `${s.width}x${s.height}`)).toEqual(['64x64', '32x32', '24x24', '16x16']);
  });

  it.each(Object.entries(javaCopies))('%s has the bytes of %s', (copy, original) => {
    expect(read(copy).equals(read(original))).toBe(true);
  });

  it('no two of the other pictures are alike', () => {
    const pictures = ['favicon.ico', ...Object.keys(pictureSizes)];
    const seen = new Map<string, string>();
    for (const path of pictures) {
      const hash = digest(read(path));
      expect(seen.get(hash), `${path} repeats`).toBeUndefined();
      seen.set(hash, path);
    }
    expect(seen.size).toBe(pictures.length);
  });
});

describe('the public folder', () => {
  it('holds exactly the web files, pictures and copies', () => {
    expect(listFiles(publicDir)).toEqual(publicPaths);
  });
});

describe.runIf(builtDirs.length > 0).each(builtDirs)('the built folder %s', (distDir) => {
  const paths = listFiles(distDir);
  const assets = paths.filter((p) => p.startsWith('assets/'));

  it('holds the public files, the page, the first script and stylesheet, the font, and code for later', () => {
    expect(paths.filter((p) => !p.startsWith('assets/') && p !== 'index.html')).toEqual(publicPaths);
    expect(paths).toContain('index.html');
    const named = assets.map((p) => p.replace(/-[\w-]{8}\./, '-HASH.'));
    for (const kept of [
      'assets/index-HASH.css',
      'assets/index-HASH.js',
      'assets/rpg-icons-HASH.ttf',
    ]) {
      expect(named.filter((name) => name === kept), kept).toHaveLength(1);
    }
    // Everything else under assets/ is code that a later moment loads, with its styles.
    expect(assets.filter((p) => !/\.(js|css)$/.test(p) && !p.includes('rpg-icons-'))).toEqual([]);
    expect(assets.filter((p) => p.endsWith('.js')).length).toBeGreaterThan(1);
  });

  it('stores the Java style\'s copies and nothing else twice', () => {
    const distinct = new Set(paths.map((p) => digest(readFileSync(join(distDir, p))))).size;
    expect(distinct).toBe(paths.length - Object.keys(javaCopies).length);
  });

  it('copies the public files unchanged', () => {
    for (const path of publicPaths) {
      expect(readFileSync(join(distDir, path)).equals(readFileSync(join(publicDir, path))), path).toBe(true);
    }
  });

  it('links the page to the first script and the stylesheet by relative path', () => {
    const page = readFileSync(join(distDir, 'index.html'), 'utf8');
    const script = assets.find((p) => /^assets\/index-[\w-]{8}\.js$/.test(p));
    const style = assets.find((p) => /^assets\/index-[\w-]{8}\.css$/.test(p));
    expect(page).toContain(`<script type="module" crossorigin src="./${String(script)}"></script>`);
    expect(page).toContain(`<link rel="stylesheet" crossorigin href="./${String(style)}">`);
  });

  it('declares the icon font once, as a file of its own in the page\'s stylesheet', () => {
    // The page's own stylesheet; the styles that load later bring stylesheets of their own.
    const sheet = readFileSync(join(distDir, assets.find((p) => /^assets\/index-[\w-]{8}\.css$/.test(p)) ?? ''), 'utf8');
    const faces = sheet.match(/@font-face\s*\{[^}]*RPGAwesome[^}]*\}/g) ?? [];
    const font = assets.find((p) => /^assets\/rpg-icons-[\w-]{8}\.ttf$/.test(p)) ?? 'no font';
    expect(faces).toHaveLength(1);
    expect(faces[0]?.replace(/\s+/g, '')).toContain(`url(./${font.slice('assets/'.length)})format("truetype")`);
    expect(faces[0]).not.toContain('data:');
  });

  it('ships the cut icon font byte for byte', () => {
    const asset = assets.find((p) => p.endsWith('.ttf')) ?? '';
    const made = readFileSync(join(root, 'src/app/stylesheet/icons/rpg-icons.ttf'));
    expect(readFileSync(join(distDir, asset)).equals(made)).toBe(true);
  });
});
