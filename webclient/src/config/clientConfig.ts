// The client's fixed vocabulary of the game protocol: realm servers, game port, handshake
// texts, timing values, every server packet number and every client packet code.
import { mainRealmHost, testRealmHost } from './deployment';
import type { ServerRealm } from './enums';

/** The capabilities every build of this client announces. */
const capabilityWords =
  'passkeys goal riddles smoke away encounters cards open ravenread mentions signs deeds react realms isle clients valinor andros tolfalas rhun orders share resume device stay status westisles numenor weather banners switch';

export const clientConfig = Object.freeze({
  /** Host name of each realm's game server. */
  realm: Object.freeze({
    test: testRealmHost,
    main: mainRealmHost,
  } satisfies Record<ServerRealm, string>),
  /** The game port; every connection target carries it. */
  PORT: 43302,
  /**
   * The build word, then the capability words; sent whole as the third handshake answer. A build
   * for the web site says so in its build word and also offers push alerts.
   */
  clientVersion: __MORVENDEL_WEB_BUILD__ ? `web-1.6.19 ${capabilityWords} push` : `desktop-1.6.19 ${capabilityWords}`,
  /** The first handshake answer. */
  betaClientName: 'BETA',
  /** The second handshake answer (a text, not a number). */
  betaVersion: '1.010',
  /** Milliseconds between two flow packets after which the client sends a ping request. */
  pingTimeout: 5000,
  /** Milliseconds: at most one keyboard press of an answer button per interval (Legacy style). */
  buttonPressDelay: 100,

  // Server packets: the number on the line that opens each packet.
  HANDSHAKE_PACKET: 2,
  CLOSE_CONNECTION_PACKET: 3,
  PING_PACKET: 4,
  ADD_PLAYER_PACKET: 5,
  REMOVE_PLAYER_PACKET: 6,
  SHUTDOWN_PACKET: 7,
  ERROR_PACKET: 8,
  CLEAR_PACKET: 10,
  WRITE_LINE_PACKET: 11,
  BUTTONS_PACKET: 20,
  FULL_BUTTONS_PACKET: 21,
  STRING_DIALOG_PACKET: 22,
  COORDINATES_DIALOG_PACKET: 23,
  PLAYER_DIALOG_PACKET: 24,
  PASSWORD_DIALOG_PACKET: 25,
  SCOREBOARD_DIALOG_PACKET: 26,
  DIALOG_PACKET: 27,
  CHAT_PACKET: 30,
  ACTIVATE_CHAT_PACKET: 31,
  DEACTIVATE_CHAT_PACKET: 32,
  PLAYER_INFO_PACKET: 33,
  CONNECTION_DETAIL_PACKET: 34,
  OPEN_EXAMINE_PACKET: 35,
  NAME_PACKET: 40,
  LOCATION_PACKET: 41,
  ENERGY_PACKET: 42,
  STRENGTH_PACKET: 43,
  SPEED_PACKET: 44,
  SHIELD_PACKET: 45,
  SWORD_PACKET: 46,
  QUICKSILVER_PACKET: 47,
  MANA_PACKET: 48,
  LEVEL_PACKET: 49,
  GOLD_PACKET: 50,
  GEMS_PACKET: 51,
  CLOAK_PACKET: 52,
  BLESSING_PACKET: 53,
  CROWN_PACKET: 54,
  PALANTIR_PACKET: 55,
  RING_PACKET: 56,
  VIRGIN_PACKET: 57,
  TIMED_PING_PACKET: 58,
  AMULETS_PACKET: 59,
  CHARMS_PACKET: 60,
  TOKENS_PACKET: 61,
  STAFF_PACKET: 62,
  EXP_PACKET: 63,
  POISON_PACKET: 74,
  SIN_PACKET: 75,
  QUEST_PACKET: 76,

  // Client packets: one decimal digit and a NUL; a carried value follows with its own NUL.
  /** A response: a button index 0 to 7, a compass index 8 to 16, a dialog or handshake answer. */
  C_RESPONSE_PACKET: '1\0',
  /** The open dialog was cancelled. */
  C_CANCEL_PACKET: '2\0',
  /** The answer to PING_PACKET. */
  C_PING_PACKET: '3\0',
  /** A chat line or slash command. */
  C_CHAT_PACKET: '4\0',
  /** A player's name to examine. */
  C_EXAMINE_PACKET: '5\0',
  /** Defined; the client never sends it. */
  C_ERROR_PACKET: '6\0',
  /** The first record of the scoreboard page wanted. */
  C_SCOREBOARD_PACKET: '7\0',
  /** The answer to TIMED_PING_PACKET. */
  C_PONG_PACKET: '8\0',
  /** Followed at once by a C_RESPONSE_PACKET with the measured gap. */
  C_PING_REQUEST_PACKET: '9\0',
} as const);

export type ClientConfig = typeof clientConfig;

/** The name of a member that holds a server packet number. */
export type ServerPacketName = {
  [K in keyof ClientConfig]: K extends `C_${string}` ? never : K extends `${string}_PACKET` ? K : never;
}[keyof ClientConfig];

/** The name of a member that holds a client packet code. */
export type ClientPacketName = Extract<keyof ClientConfig, `C_${string}_PACKET`>;

/** A server packet number. */
export type ServerPacketNumber = ClientConfig[ServerPacketName];
