// The web client's layers: the app root on top, styles over features, a shared kit below the
// features, and the desktop bridge reached only through bridge/.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { importGraph, importLoops } from './importGraph';

const srcRoot = fileURLToPath(new URL('../src', import.meta.url));
const graph = importGraph(srcRoot);
const isTest = (module: string): boolean => /\.test\.tsx?$/.test(module);
const folder = (module: string): string => module.split('/')[0] ?? '';
const styleOf = (module: string): string | undefined => /^styles\/([^/]+)\//.exec(module)?.[1];

/** Every import of the shipped modules, tests left out. */
const edges = [...graph].flatMap(([from, targets]) => (isTest(from) ? [] : targets.map((to) => ({ from, to }))));

describe('the import graph', () => {
  it('finds loops, and only loops, in a small graph', () => {
    const small = new Map([
      ['a.ts', ['b.ts']],
      ['b.ts', ['c.ts']],
      ['c.ts', ['a.ts', 'd.ts']],
      ['d.ts', ['e.ts']],
      ['e.ts', []],
      ['self.ts', ['self.ts']],
    ]);
    expect(importLoops(small)).toEqual([['a.ts', 'b.ts', 'c.ts'], ['self.ts']]);
  });

  it('reads static, type-only, re-exported and dynamic imports, and none written in a comment or text', () => {
    const dir = mkdtempSync(join(tmpdir(), 'import-graph-'));
    try {
      mkdirSync(join(dir, 'kit'));
      const files: Record<string, string> = {
        'main.tsx': [
          "import { b } from './b';",
          "import type { C } from './c.ts';",
          "export { d } from './kit';",
          "// import { e } from './e';",
          "const text = \"import('./e')\";",
          "const late = () => import('./kit/f');",
          "import 'react';",
          "import './look.css';",
        ].join('\n'),
        'b.ts': 'export const b = 1;',
        'c.ts': 'export type C = 1;',
        'kit/index.ts': 'export const d = 1;',
        'e.ts': 'export const e = 1;',
        'kit/f.tsx': 'export const f = 1;',
      };
      for (const [name, text] of Object.entries(files)) writeFileSync(join(dir, name), text);
      expect([...(importGraph(dir).get('main.tsx') ?? [])].sort()).toEqual(['b.ts', 'c.ts', 'kit/f.tsx', 'kit/index.ts']);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe('the web client', () => {
  it('has no modules that import each other in a loop', () => {
    expect(importLoops(graph)).toEqual([]);
  });

  it.each([
    ['a feature imports no style', (from: string, to: string) => folder(from) === 'features' && folder(to) === 'styles'],
    ['only the app root imports app/', (from: string, to: string) => folder(to) === 'app' && folder(from) !== 'app' && from !== 'main.tsx'],
    ['the shared kit imports no feature, style or app module', (from: string, to: string) =>
      folder(from) === 'shared' && ['features', 'styles', 'app'].includes(folder(to))],
    ['a style reaches into no other style', (from: string, to: string) => {
      const style = styleOf(from);
      return style !== undefined && styleOf(to) !== undefined && styleOf(to) !== style;
    }],
  ])('%s', (_rule, breaks) => {
    expect(edges.filter(({ from, to }) => breaks(from, to)).map(({ from, to }) => `${from} -> ${to}`)).toEqual([]);
  });

  it("reaches the window's desktop bridge only through bridge/", () => {
    const reaching = [...graph.keys()].filter(
      (module) => !isTest(module) && folder(module) !== 'bridge' && /\bwindow\.electron\b/.test(readFileSync(join(srcRoot, module), 'utf8')),
    );
    expect(reaching).toEqual([]);
  });

  it('reads the store through its typed selector hook only', () => {
    const untyped = [...graph.keys()].filter(
      (module) => module !== 'store/useClientSelector.ts' && /\buseSelector\b/.test(readFileSync(join(srcRoot, module), 'utf8')),
    );
    expect(untyped).toEqual([]);
  });
});
