import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';
import { clientDeployment, loadDeployment } from './tools/deployment.ts';

/** The one file of deployment values, shared with the native build. */
const deploymentFile = fileURLToPath(new URL('../context/deployment.json', import.meta.url));

export default defineConfig(({ mode }) => {
  const deployment = loadDeployment(deploymentFile, process.env);
  const development = mode === 'development';
  // The development server listens where a development build of the program looks for the page.
  const devServer = deployment.devAddress ? new URL(deployment.devAddress) : undefined;
  return {
    // Every file is asked for relative to the page, which the program serves from its own origin.
    base: './',
    define: {
      __MORVENDEL_DEPLOYMENT__: JSON.stringify(clientDeployment(deployment, development)),
      // A build for the web site announces itself as one and offers push alerts.
      __MORVENDEL_WEB_BUILD__: JSON.stringify(process.env.MORVENDEL_WEB_BUILD === '1'),
    },
    oxc: {
      jsx: { runtime: 'automatic' },
    },
    server: devServer ? { host: devServer.hostname, port: Number(devServer.port), strictPort: true } : {},
    build: {
      // `dist` for the program as players get it; the test build names its own folder.
      outDir: process.env.MORVENDEL_OUT_DIR || 'dist',
      emptyOutDir: true,
      assetsDir: 'assets',
      // Fonts and images stay files of their own, never data URIs.
      assetsInlineLimit: 0,
      modulePreload: { polyfill: false },
    },
    test: {
      include: ['src/**/*.test.ts', 'tests/**/*.test.ts'],
      environment: 'node',
    },
  };
});
