// The source tree's import graph, read with the compiler's own scanner so that an import
// written inside a comment or a string is not taken for one.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import ts from 'typescript';

/** Each module, as a "/"-separated path relative to the tree, with the modules it imports. */
export type ImportGraph = ReadonlyMap<string, readonly string[]>;

const sourceName = /\.tsx?$/;
const endings = ['', '.ts', '.tsx', '/index.ts', '/index.tsx'];

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const full = join(dir, name);
    if (statSync(full).isDirectory()) return sourceFiles(full);
    return sourceName.test(name) && !name.endsWith('.d.ts') ? [full] : [];
  });
}

/** The file a relative specifier names, or nothing for a package, a stylesheet or a type declaration. */
function resolveSpecifier(from: string, specifier: string): string | undefined {
  if (!specifier.startsWith('.')) return undefined;
  const base = resolve(dirname(from), specifier);
  return endings.map((ending) => base + ending).find((path) => sourceName.test(path) && existsSync(path) && statSync(path).isFile());
}

/** Static, type-only and dynamic imports of every module under `root`. */
export function importGraph(root: string): ImportGraph {
  const name = (path: string): string => relative(root, path).split('\\').join('/');
  const graph = new Map<string, string[]>();
  for (const file of sourceFiles(root)) {
    const { importedFiles } = ts.preProcessFile(readFileSync(file, 'utf8'), true, true);
    const targets = importedFiles.flatMap(({ fileName }) => {
      const target = resolveSpecifier(file, fileName);
      return target ? [name(target)] : [];
    });
    graph.set(name(file), [...new Set(targets)]);
  }
  return graph;
}

/** The groups of modules that import each other in a loop (strongly connected, more than one module or a self-import). */
export function importLoops(graph: ImportGraph): string[][] {
  let next = 0;
  const index = new Map<string, number>();
  const low = new Map<string, number>();
  const stack: string[] = [];
  const onStack = new Set<string>();
  const loops: string[][] = [];
  const visit = (module: string): void => {
    index.set(module, next);
    low.set(module, next);
    next += 1;
    stack.push(module);
    onStack.add(module);
    for (const target of graph.get(module) ?? []) {
      if (!graph.has(target)) continue;
      if (!index.has(target)) {
        visit(target);
        low.set(module, Math.min(low.get(module)!, low.get(target)!));
      } else if (onStack.has(target)) {
        low.set(module, Math.min(low.get(module)!, index.get(target)!));
      }
    }
    if (low.get(module) !== index.get(module)) return;
    const group: string[] = [];
    let member: string;
    do {
      member = stack.pop()!;
      onStack.delete(member);
      group.push(member);
    } while (member !== module);
    if (group.length > 1 || graph.get(module)?.includes(module)) loops.push(group.sort());
  };
  for (const module of graph.keys()) if (!index.has(module)) visit(module);
  return loops;
}
