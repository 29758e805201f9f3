// Turns the server's packets into changes of the client store and the screen, and keeps two
// watches on the packet flow: the ping-request watch (flow packets that came far apart) and
// the stuck-choices watch (a character in the realm with nothing to choose).
import { clientConfig } from '../config/clientConfig';
import type { ButtonLabels } from '../features/answers/buttonsSlice';
import { setButtonsAction } from '../features/answers/buttonsSlice';
import { cardsEnabled } from '../features/cards/cardMessage';
import { storyBj, storyForge, type StoryCardState } from '../features/cards/storyCardSlice';
import { clearCharacter, updateCharacter } from '../features/character/characterSlice';
import { activateChat, addChatMessage, deactivateChat } from '../features/chat/chatSlice';
import { DialogType, dialogActions, type DialogState } from '../features/dialogs/dialogSlice';
import { encounterOnScreen } from '../features/encounters/parseEncounter';
import { addPlayer, removePlayer } from '../features/players/playersSlice';
import { clearMessages, type StoryMessages } from '../features/story/messagesSlice';
import type { LoginPrompt } from '../session/awayMode';
import type { Settings } from '../session/settings';
import { setResumeResetHook } from '../session/resumeMachine';
import { setSwitchResetHook } from '../session/signinKeyStore';
import type { StoreDispatch } from '../store/storeAction';
import { statPacketFields, type PacketFramer } from './framer';
import { readDecimalNumber } from './wireNumbers';

const c = clientConfig;

/**
 * The most lines an examine answer (after its title) or a scoreboard page opens its dialog with.
 * A scoreboard page holds fifty records and an examine answer about sixty lines; each line is a
 * row of its own, so a packet of thousands would be thousands of rows.
 */
export const dialogLineLimit = 200;

/** The connection's writers that the dispatch uses. */
export interface PacketWriters {
  sendHandshake(): unknown;
  sendPing(): void;
  sendPong(): void;
  sendPingRequest(gapMs: number): void;
  sendResponse(value: string | number): void;
}

/** The parts of the store's state that the dispatch reads. */
export interface DispatchView {
  readonly buttons: ButtonLabels;
  readonly compass: boolean;
  readonly messages: StoryMessages;
  readonly dialog: DialogState;
  readonly storyCard: StoryCardState;
  readonly chat: { readonly active: boolean };
  readonly settings: Settings;
}

export interface PacketDispatchDeps {
  readonly dispatch: StoreDispatch;
  getState(): DispatchView;
  readonly connection: PacketWriters;
  readonly framer: Pick<PacketFramer, 'push'>;
  /** Routes a story or dialog line; `cut` when it was past its limit and is only its first part. */
  routeLine(line: string, cut: boolean): void;
  now(): number;
  /** Runs the work as one update of the user interface. */
  batch(work: () => void): void;
  readonly console: Pick<Console, 'error' | 'debug'>;
  /** Asks for the user's attention, only when the page lacks the focus. */
  drawAttention(): void;
  showStuckBanner(show: boolean): void;
  /** The resume machine: true when the server's close is expected. */
  resumeShutdown(): boolean;
  /** The resume machine: the character left the realm. */
  resumeLeftRealm(): void;
  /** True when the end of the connection belongs to a pending account switch. */
  handleAccountSwitch(): boolean;
  rememberLoginChoice(answer: string | number): void;
  answerLoginPrompt(prompt: LoginPrompt): void;
  /** The scoreboard pager shows a page: its start as sent and the records. */
  showScoreboard(startText: string | undefined, records: readonly string[]): void;
  heraldRename(text: string): string;
}

/** The stuck-choices watch: since when the character has been in the realm without choices. */
export interface StuckWatch {
  /** Milliseconds since the epoch; 0 when not watching. */
  readonly since: number;
}

/** What the stuck-choices watch looks at. */
export interface StuckView {
  readonly buttons: ButtonLabels;
  readonly compass: boolean;
  /** A dialog is open. */
  readonly dialog: boolean;
  /** An encounter, a blackjack table, a forge or a death card is drawn. */
  readonly overlay: boolean;
  /** The character is in the realm (chat is active). */
  readonly inRealm: boolean;
}

/** How long a character may be in the realm without choices before the banner shows. */
export const stuckLimitMs = 45_000;

/** The watch's next record, and whether the banner is due. */
export function nextStuckState(watch: StuckWatch, view: StuckView, now: number): { watch: StuckWatch; due: boolean } {
  const hasChoices =
    view.compass || view.dialog || view.overlay || view.buttons.some((label) => label.trim() !== '');
  if (!view.inRealm || hasChoices) return { watch: { since: 0 }, due: false };
  const since = watch.since === 0 ? now : watch.since;
  return { watch: { since }, due: now - since >= stuckLimitMs };
}

/**
 * What the watch sees. A game screen counts only while it is drawn: a stale encounter, table or
 * forge that no screen shows (another style, cards switched off, its buttons gone) must not
 * hide a character left with nothing to choose.
 */
export function stuckViewOf(state: DispatchView, now: number): StuckView {
  const { dialog, storyCard } = state;
  const gameScreens = cardsEnabled(state.settings);
  return {
    buttons: state.buttons,
    compass: state.compass,
    dialog: dialog.type !== undefined,
    overlay:
      encounterOnScreen(dialog.encounter, { buttons: state.buttons, dialogType: dialog.type }, now) ||
      (gameScreens && (storyCard.bj !== undefined || storyCard.forge !== undefined)) ||
      storyCard.death !== undefined,
    inRealm: state.chat.active,
  };
}

/** Takes down the blackjack table and the forge: the story they followed has started afresh. */
export function clearGameTables(dispatch: StoreDispatch): void {
  dispatch(storyBj());
  dispatch(storyForge());
}

/** A line read as a number (white space around it ignored); not-a-number when it is none. */
export function readNumber(line: string): number {
  return readDecimalNumber(line) ?? Number.NaN;
}

/** The prompt packets and the dialog each opens. */
const promptDialogs: ReadonlyMap<number, DialogType> = new Map<number, DialogType>([
  [c.STRING_DIALOG_PACKET, DialogType.String],
  [c.PASSWORD_DIALOG_PACKET, DialogType.Password],
  [c.COORDINATES_DIALOG_PACKET, DialogType.Coordinates],
  [c.PLAYER_DIALOG_PACKET, DialogType.Player],
]);

/** Lines of the story that a login button set is shown with. */
const loginScreenLines = 6;

export interface PacketDispatch {
  receiveGameData(chunk: string): void;
  /** Handles one packet; `cut` when one of its argument lines is only the first part of a longer line. */
  handlePacket(type: number, args: readonly string[], cut?: boolean): void;
  setButtons(labels: readonly (string | undefined)[], compass?: boolean): void;
  answerButton(value: string | number): void;
  showErrorDialog(message: string): void;
  handleConnectionClosed(): void;
  checkStuckChoices(): void;
  clearStuckWatch(): void;
  notePacketGap(): void;
  /** The stuck-choices watch's current record. */
  stuckWatch(): StuckWatch;
}

export function createPacketDispatch(deps: PacketDispatchDeps): PacketDispatch {
  const { dispatch, connection } = deps;
  /** The time of the previous flow packet; unset until the first one. */
  let previousFlow: number | undefined;
  let watch: StuckWatch = { since: 0 };

  const openDialog = (type: DialogType, data: DialogState['data'] & {}): void => {
    dispatch(dialogActions.setCurrent({ type, data }));
  };
  const openNotice = (type: DialogType): void => {
    dispatch(dialogActions.setCurrent({ type, data: null }));
  };

  const self: PacketDispatch = {
    receiveGameData(chunk) {
      const packets = deps.framer.push(chunk);
      if (packets.length === 0) return;
      deps.batch(() => {
        for (const packet of packets) {
          try {
            self.handlePacket(packet.type, packet.args, packet.cut);
          } catch (error) {
            deps.console.error(`Error handling packet ${packet.type}:`, error);
          }
        }
      });
    },

    handlePacket(type, args, cut = false) {
      const arg = (index: number): string => args[index] ?? '';
      const field = statPacketFields.get(type);
      if (field !== undefined) {
        dispatch(updateCharacter({ [field]: arg(0) }));
        return;
      }
      const prompt = promptDialogs.get(type);
      if (prompt !== undefined) {
        self.notePacketGap();
        openDialog(prompt, arg(0));
        self.clearStuckWatch();
        if (prompt === DialogType.String || prompt === DialogType.Password) {
          deps.answerLoginPrompt({ kind: prompt, text: arg(0) });
        }
        return;
      }
      switch (type) {
        case c.HANDSHAKE_PACKET: {
          // A new connection: a table or forge of the last one would wait for an end forever.
          clearGameTables(dispatch);
          dispatch(dialogActions.dropPendingRequests());
          const answered = connection.sendHandshake();
          if (answered instanceof Promise) {
            answered.catch((error: unknown) => deps.console.error(`Error handling packet ${type}:`, error));
          }
          return;
        }
        case c.PING_PACKET:
          connection.sendPing();
          return;
        case c.TIMED_PING_PACKET:
          connection.sendPong();
          self.checkStuckChoices();
          return;
        case c.ADD_PLAYER_PACKET:
          deps.console.debug('Add Player', arg(0), arg(1));
          dispatch(addPlayer(arg(0), arg(1)));
          return;
        case c.REMOVE_PLAYER_PACKET:
          deps.console.debug('Remove Player', arg(0));
          dispatch(removePlayer(arg(0)));
          return;
        case c.WRITE_LINE_PACKET:
          self.notePacketGap();
          deps.routeLine(arg(0), cut);
          return;
        case c.DIALOG_PACKET:
          deps.routeLine(arg(0), cut);
          return;
        case c.CLEAR_PACKET:
          self.notePacketGap();
          dispatch(clearMessages());
          clearGameTables(dispatch);
          return;
        case c.BUTTONS_PACKET:
          self.notePacketGap();
          self.setButtons(args, false);
          return;
        case c.FULL_BUTTONS_PACKET:
          self.notePacketGap();
          self.setButtons(args, true);
          return;
        case c.SCOREBOARD_DIALOG_PACKET:
          deps.showScoreboard(args[0], args.slice(2, 2 + dialogLineLimit));
          return;
        case c.CHAT_PACKET:
          dispatch(addChatMessage(arg(0)));
          return;
        case c.ACTIVATE_CHAT_PACKET:
          dispatch(activateChat());
          return;
        case c.DEACTIVATE_CHAT_PACKET:
          dispatch(deactivateChat());
          deps.resumeLeftRealm();
          return;
        case c.PLAYER_INFO_PACKET:
          openDialog(DialogType.PlayerInfo, [deps.heraldRename(arg(0)), ...args.slice(1)]);
          return;
        case c.OPEN_EXAMINE_PACKET: {
          const [first, ...rest] = args.slice(1, 2 + dialogLineLimit);
          openDialog(DialogType.Examine, first === undefined ? [] : [deps.heraldRename(first), ...rest]);
          return;
        }
        case c.CONNECTION_DETAIL_PACKET:
          openDialog(DialogType.ConnectionDetails, args.slice());
          return;
        case c.ERROR_PACKET:
          self.showErrorDialog(arg(0));
          return;
        case c.NAME_PACKET:
          dispatch(updateCharacter({ name: arg(0) }));
          return;
        case c.LOCATION_PACKET:
          dispatch(updateCharacter({ x: arg(0), y: arg(1), location: arg(2) }));
          return;
        case c.ENERGY_PACKET:
          dispatch(updateCharacter({ energy: arg(0), maxEnergy: arg(1), forceField: readNumber(arg(2)) }));
          return;
        case c.STRENGTH_PACKET:
          dispatch(updateCharacter({ strength: arg(0), maxStrength: arg(1) }));
          return;
        case c.SPEED_PACKET:
          dispatch(updateCharacter({ quickness: arg(0), maxQuickness: arg(1) }));
          return;
        case c.MANA_PACKET:
          dispatch(updateCharacter({ mana: arg(0), maxMana: arg(1) }));
          return;
        case c.SHUTDOWN_PACKET:
        case c.CLOSE_CONNECTION_PACKET:
          self.handleConnectionClosed();
          return;
        default:
          // The framer hands on only numbers that name a packet.
          return;
      }
    },

    setButtons(labels, compass = false) {
      const buttons = Array.from({ length: 8 }, (_, index) => labels[index] ?? '');
      dispatch(setButtonsAction(buttons, compass));
      self.clearStuckWatch();
      const story = deps.getState().messages;
      deps.answerLoginPrompt({
        kind: 'buttons',
        labels: buttons,
        screen: story.slice(-loginScreenLines).join('\n'),
      });
    },

    answerButton(value) {
      deps.rememberLoginChoice(value);
      connection.sendResponse(value);
    },

    showErrorDialog(message) {
      deps.drawAttention();
      openDialog(DialogType.Error, message);
    },

    handleConnectionClosed() {
      if (deps.resumeShutdown()) return;
      if (deps.handleAccountSwitch()) return;
      deps.drawAttention();
      dispatch(clearCharacter());
      dispatch(dialogActions.dropPendingRequests());
      openNotice(DialogType.ConnectionClosed);
    },

    checkStuckChoices() {
      const now = deps.now();
      const next = nextStuckState(watch, stuckViewOf(deps.getState(), now), now);
      watch = next.watch;
      if (next.due) deps.showStuckBanner(true);
    },

    clearStuckWatch() {
      watch = { since: 0 };
      deps.showStuckBanner(false);
    },

    notePacketGap() {
      const now = deps.now();
      if (previousFlow !== undefined && now - previousFlow >= c.pingTimeout) {
        connection.sendPingRequest(now - previousFlow);
      }
      previousFlow = now;
    },

    stuckWatch: () => watch,
  };
  return self;
}

let pageDispatch: PacketDispatch | null = null;

/**
 * Gives the page's dispatch its dependencies; the page's start-up calls it once. The resume
 * machine's reconnection and the account switch each empty the framer first, since the stream
 * starts afresh after them.
 */
export function wirePacketDispatch(deps: PacketDispatchDeps & { readonly framer: PacketFramer }): void {
  pageDispatch = createPacketDispatch(deps);
  setResumeResetHook(() => deps.framer.reset());
  setSwitchResetHook(() => deps.framer.reset());
}

function page(): PacketDispatch {
  if (!pageDispatch) throw new Error('The packet dispatch is used before the page wired it.');
  return pageDispatch;
}

/** The connection's data function: handles every packet that the chunk completes. */
export const receiveGameData = (chunk: string): void => page().receiveGameData(chunk);
export const handlePacket = (type: number, args: readonly string[], cut?: boolean): void =>
  page().handlePacket(type, args, cut);
/** Shows a new set of answers (up to eight labels; the compass off unless asked for). */
export const setButtons = (labels: readonly (string | undefined)[], compass = false): void =>
  page().setButtons(labels, compass);
/** The one writer of a player's answer: a button 0-7, a compass 8-16, or a prompt's text. */
export const answerButton = (value: string | number): void => page().answerButton(value);
export const showErrorDialog = (message: string): void => page().showErrorDialog(message);
export const handleConnectionClosed = (): void => page().handleConnectionClosed();
export const checkStuckChoices = (): void => page().checkStuckChoices();
export const clearStuckWatch = (): void => page().clearStuckWatch();
export const notePacketGap = (): void => page().notePacketGap();
