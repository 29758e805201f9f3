// The page: its head in order, its body, and no inline script or style.
import { existsSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const source = fileURLToPath(new URL('../index.html', import.meta.url));
const builtPages = ['dist', 'dist-test']
  .map((dir) => fileURLToPath(new URL(`../${dir}/index.html`, import.meta.url)))
  .filter((file) => existsSync(file));

/** The opening tags of the head, in order, without their closing "/>" or ">". */
function headTags(page: string): string[] {
  const head = /<head>([\s\S]*)<\/head>/.exec(page)?.[1] ?? '';
  return [...head.matchAll(/<(meta|link|script|title)\b([^>]*?)\s*\/?>/g)].map((m) => `<${String(m[1])}${String(m[2])}`);
}

const commonHead = [
  '<meta charset="UTF-8"',
  '<link rel="icon" href="./favicon.ico"',
  '<link rel="icon" type="image/png" sizes="32x32" href="./icons/favicon-32.png"',
  '<link rel="icon" type="image/png" sizes="16x16" href="./icons/favicon-16.png"',
  '<link rel="manifest" href="./manifest.json"',
  '<meta name="viewport" content="width=device-width, initial-scale=1.0"',
  '<meta name="theme-color" content="#151a28"',
  '<link rel="apple-touch-icon" href="./icons/apple-touch-icon.png"',
  '<meta name="apple-mobile-web-app-capable" content="yes"',
  '<meta name="mobile-web-app-capable" content="yes"',
  '<meta name="apple-mobile-web-app-title" content="Morvendel"',
  '<meta name="apple-mobile-web-app-status-bar-style" content="black"',
  '<title',
  expect.stringMatching(/^<meta name="description" content="[^"]+"$/),
];

/** The module preloads that the build puts between the first script and the stylesheet. */
function preloads(file: string): unknown[] {
  const count = (readFileSync(file, 'utf8').match(/<link rel="modulepreload"/g) ?? []).length;
  return Array.from({ length: count }, () => expect.stringMatching(/^<link rel="modulepreload" crossorigin href="\.\/assets\/[\w.-]+\.js"$/));
}

const pages = [
  { name: 'source page', file: source, tail: ['<script type="module" src="./src/main.tsx"'] },
  ...builtPages.map((file) => ({
    name: file,
    file,
    tail: [
      expect.stringMatching(/^<script type="module" crossorigin src="\.\/assets\/index-[\w-]{8}\.js"$/),
      // The code the first script shares with what loads later.
      ...preloads(file),
      expect.stringMatching(/^<link rel="stylesheet" crossorigin href="\.\/assets\/index-[\w-]{8}\.css"$/),
    ],
  })),
];

describe.each(pages)('the $name', ({ file, tail }) => {
  it('has the head in order, the notice and the root', () => {
    const page = readFileSync(file, 'utf8');
    expect(page.startsWith('<!DOCTYPE html>\n<html lang="en">\n')).toBe(true);
    expect(page).not.toContain('\r');
    expect(headTags(page)).toEqual([...commonHead, ...tail]);
    expect(page).toContain('<title>Play Morvendel · free online fantasy RPG</title>');
    const body = /<body>([\s\S]*)<\/body>/.exec(page)?.[1]?.trim();
    expect(body).toBe(
      '<noscript>You need to enable JavaScript to run the Morvendel client.</noscript>\n    <div id="root"></div>',
    );
  });

  it('has no inline script or style', () => {
    const page = readFileSync(file, 'utf8');
    expect(page).not.toMatch(/<style/i);
    expect(page).not.toMatch(/\sstyle=/i);
    expect(page).not.toMatch(/\son[a-z]+=/i);
    for (const script of page.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/gi)) {
      expect(script[1]).toMatch(/\ssrc="/);
      expect(script[2]).toBe('');
    }
  });
});
