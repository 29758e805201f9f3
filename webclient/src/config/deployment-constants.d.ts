/** Defined by the build (vite.config.ts) from context/deployment.json. */
declare const __MORVENDEL_DEPLOYMENT__: import('./deployment').Deployment;
