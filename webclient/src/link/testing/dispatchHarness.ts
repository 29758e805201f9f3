// A packet dispatch over a real store, framer and router, with the connection, the clock and
// the other parts of the client recorded.
import { createScoreboardPager } from '../../features/scoreboard/scoreboardPager';
import { heraldRename } from '../../features/players/heraldRename';
import { testStore } from '../../store/testing';
import { PacketFramer } from '../framer';
import { createLineRouter, type LineRouterDeps } from '../lineRouter';
import { createPacketDispatch, type PacketDispatchDeps } from '../packetDispatch';
import { fakeRouterDeps } from './fakeRouterDeps';

/** A call that the dispatch made to the connection or another part of the client. */
export type Call = readonly [name: string, ...args: unknown[]];

/** A packet as the server writes it. */
export const packet = (type: number, ...args: string[]): string => [type, ...args].join('\n') + '\n';

export interface HarnessOptions {
  readonly dispatch?: Partial<PacketDispatchDeps>;
  readonly router?: Partial<LineRouterDeps>;
  /** The clock; the fake timers' clock by default. */
  readonly now?: () => number;
}

export function dispatchHarness(options: HarnessOptions = {}) {
  const store = testStore();
  const calls: Call[] = [];
  const errors: unknown[][] = [];
  let batches = 0;
  const record =
    (name: string, answer?: unknown) =>
    (...args: unknown[]): never => {
      calls.push([name, ...args]);
      return answer as never;
    };
  const router = createLineRouter({
    ...fakeRouterDeps().deps,
    dispatch: store.dispatch,
    settings: () => store.getState().settings,
    drawAttention: () => {},
    ...options.router,
  });
  const pager = createScoreboardPager({ dispatch: store.dispatch, sendScoreboard: record('sendScoreboard') });
  const dispatch = createPacketDispatch({
    dispatch: store.dispatch,
    getState: store.getState,
    connection: {
      sendHandshake: record('sendHandshake'),
      sendPing: record('sendPing'),
      sendPong: record('sendPong'),
      sendPingRequest: record('sendPingRequest'),
      sendResponse: record('sendResponse'),
    },
    framer: new PacketFramer(() => {}),
    routeLine: router,
    now: options.now ?? (() => Date.now()),
    batch: (work) => {
      batches += 1;
      work();
    },
    console: { error: (...args: unknown[]) => void errors.push(args), debug: () => {} },
    drawAttention: record('drawAttention'),
    showStuckBanner: record('showStuckBanner'),
    resumeShutdown: () => false,
    resumeLeftRealm: record('resumeLeftRealm'),
    handleAccountSwitch: () => false,
    rememberLoginChoice: record('rememberLoginChoice'),
    answerLoginPrompt: record('answerLoginPrompt'),
    showScoreboard: (start, records) => pager.show(start, records),
    heraldRename,
    ...options.dispatch,
  });
  return {
    store,
    dispatch,
    calls,
    errors,
    batches: () => batches,
    /** Feeds chunks; answers the calls they caused. */
    feed(...chunks: string[]): Call[] {
      const from = calls.length;
      for (const chunk of chunks) dispatch.receiveGameData(chunk);
      return calls.slice(from);
    },
  };
}
