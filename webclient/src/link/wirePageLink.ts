// Wires the page's line router, packet dispatch and scoreboard pager to the page's store,
// connection and framer, and to the parts of the client they hand work to. The page's
// start-up calls it once, after the store and the connection exist.
import { pageCardFeed } from '../features/cards/cardFeed';
import { heraldRename } from '../features/players/heraldRename';
import { scoreboardPager, wireScoreboardPager } from '../features/scoreboard/scoreboardPager';
import { answerLoginPrompt, continueCharacter, rememberLoginChoice } from '../session/awayMode';
import { resumeMachine } from '../session/resumeMachine';
import { handleAccountSwitch } from '../session/signinKeyStore';
import type { ClientStore } from '../store/clientStore';
import type { PacketFramer } from './framer';
import { featureLineHooks, routeLine, wireLineRouter } from './lineRouter';
import { wirePacketDispatch, type PacketWriters } from './packetDispatch';
import { showStuckBanner } from './stuckBanner';
import type { ServerRealm } from '../config/enums';

export interface PageLinkDeps {
  readonly store: ClientStore;
  readonly connection: PacketWriters & {
    realm(): ServerRealm | null;
    sendScoreboard(first: number): void;
  };
  readonly framer: PacketFramer;
  /** The update hook's attention request (only when the page lacks the focus). */
  drawAttention(): void;
  /** The bridge's way to the system browser. */
  openExternal(address: string): unknown;
  readonly page: Document;
  readonly console: Pick<Console, 'error' | 'debug'>;
  now(): number;
}

export function wirePageLink(deps: PageLinkDeps): void {
  const { store, connection } = deps;
  wireScoreboardPager({ dispatch: store.dispatch, sendScoreboard: (first) => connection.sendScoreboard(first) });
  wireLineRouter({
    ...featureLineHooks,
    dispatch: store.dispatch,
    settings: () => store.getState().settings,
    now: deps.now,
    currentRealm: () => connection.realm(),
    drawAttention: deps.drawAttention,
    openExternal: deps.openExternal,
  });
  wirePacketDispatch({
    dispatch: store.dispatch,
    getState: store.getState,
    connection: {
      ...connection,
      // A new connection never brings the twin line of the last connection's one-line card.
      sendHandshake: () => {
        pageCardFeed.newConnection();
        return connection.sendHandshake();
      },
    },
    framer: deps.framer,
    routeLine,
    now: deps.now,
    batch: (work) => store.notifyBatch(work),
    console: deps.console,
    drawAttention: deps.drawAttention,
    showStuckBanner: (show) => showStuckBanner(show, deps.page, continueCharacter),
    resumeShutdown: () => resumeMachine.shutdown(),
    resumeLeftRealm: () => resumeMachine.leftRealm(),
    handleAccountSwitch,
    rememberLoginChoice,
    answerLoginPrompt,
    showScoreboard: (startText, records) => scoreboardPager.show(startText, records),
    heraldRename,
  });
}
