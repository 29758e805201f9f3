// Builds a benchmark for Node with the client's own build settings, then runs it:
// `node bench/run.mjs` for the stream, `node bench/run.mjs markdownBench` for the chat's Markdown.
import { fileURLToPath, pathToFileURL } from 'node:url';
import { join } from 'node:path';
import { build } from 'vite';

// The store's development checks are off in what players run.
process.env.NODE_ENV ??= 'production';

const here = (path) => fileURLToPath(new URL(path, import.meta.url));
const outDir = here('../node_modules/.cache/morvendel-bench');
const bench = process.argv[2] ?? 'streamBench';

await build({
  configFile: here('../vite.config.ts'),
  mode: 'production',
  logLevel: 'warn',
  build: {
    ssr: here(`./${bench}.ts`),
    outDir,
    emptyOutDir: true,
    copyPublicDir: false,
  },
  ssr: { noExternal: true },
});

await import(pathToFileURL(join(outDir, `${bench}.js`)).href);
