// @vitest-environment jsdom
import { describe, expect, it, vi } from 'vitest';
import { clientConfig as c } from '../config/clientConfig';
import { scoreboardPager } from '../features/scoreboard/scoreboardPager';
import { runResumeReset } from '../session/resumeMachine';
import { runSwitchReset } from '../session/signinKeyStore';
import { testStore } from '../store/testing';
import { PacketFramer } from './framer';
import { answerButton, receiveGameData } from './packetDispatch';
import { stuckBannerId } from './stuckBanner';
import { packet } from './testing/dispatchHarness';
import { wirePageLink } from './wirePageLink';

function wired() {
  const store = testStore();
  const framer = new PacketFramer(() => {});
  const connection = {
    sendHandshake: vi.fn(),
    sendPing: vi.fn(),
    sendPong: vi.fn(),
    sendPingRequest: vi.fn(),
    sendResponse: vi.fn(),
    sendScoreboard: vi.fn(),
    realm: () => 'main' as const,
  };
  let now = 1_700_000_000_000;
  wirePageLink({
    store,
    connection,
    framer,
    drawAttention: vi.fn(),
    openExternal: vi.fn(),
    page: document,
    console: { error: vi.fn(), debug: vi.fn() },
    now: () => now,
  });
  return { store, framer, connection, advance: (ms: number) => void (now += ms) };
}

describe('the page link', () => {
  it('sends packets from the page data function through router and dispatch into the store', () => {
    const { store, connection } = wired();
    receiveGameData(packet(c.HANDSHAKE_PACKET) + packet(c.WRITE_LINE_PACKET, 'Welcome.') + packet(c.WRITE_LINE_PACKET, 'MORVENDEL_RAVENS:2'));
    expect(connection.sendHandshake).toHaveBeenCalledTimes(1);
    expect(store.getState().messages).toEqual(['Welcome.']);
    expect(store.getState().ravens.unread).toBe(2);
    answerButton(4);
    expect(connection.sendResponse).toHaveBeenCalledWith(4);
  });

  it('pages the scoreboard through the connection', () => {
    const { store, connection } = wired();
    receiveGameData(packet(c.SCOREBOARD_DIALOG_PACKET, '100', '1', 'Ann 300'));
    expect(store.getState().dialog.data).toEqual({ records: ['Ann 300'], start: 100 });
    scoreboardPager.prev();
    scoreboardPager.next();
    expect(connection.sendScoreboard.mock.calls).toEqual([[50], [150]]);
  });

  it.each([
    ['a resume reconnection', runResumeReset],
    ['an account switch', runSwitchReset],
  ])('empties the framer before %s', (_name, reset) => {
    const { framer } = wired();
    receiveGameData('20\nhalf a set of buttons\n');
    expect(framer.lines.length).toBeGreaterThan(0);
    reset();
    expect(framer.lines).toEqual([]);
    expect(framer.partial).toBe('');
  });

  it('draws the stuck banner on the page', () => {
    const { advance } = wired();
    receiveGameData(packet(c.ACTIVATE_CHAT_PACKET) + packet(c.TIMED_PING_PACKET));
    advance(45_000);
    receiveGameData(packet(c.TIMED_PING_PACKET));
    expect(document.getElementById(stuckBannerId)).not.toBeNull();
    receiveGameData(packet(c.BUTTONS_PACKET, 'Go', '', '', '', '', '', '', ''));
    expect(document.getElementById(stuckBannerId)).toBeNull();
  });
});
