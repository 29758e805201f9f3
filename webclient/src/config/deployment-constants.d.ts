/** Defined by the build (vite.config.ts) from context/deployment.json. */
declare const __MORVENDEL_DEPLOYMENT__: import('./deployment').Deployment;
/** Defined by the build: true for a build that the web site serves (MORVENDEL_WEB_BUILD=1). */
declare const __MORVENDEL_WEB_BUILD__: boolean;
