import { describe, expect, it } from 'vitest';
import { clientConfig } from './clientConfig';
import { mainRealmHost, testRealmHost } from './deployment';
import { EquipmentIcons, ServerRealm, UiStyle } from './enums';

/** Every server packet number, by name. */
const serverPackets: [string, number][] = [
  ['HANDSHAKE_PACKET', 2],
  ['CLOSE_CONNECTION_PACKET', 3],
  ['PING_PACKET', 4],
  ['ADD_PLAYER_PACKET', 5],
  ['REMOVE_PLAYER_PACKET', 6],
  ['SHUTDOWN_PACKET', 7],
  ['ERROR_PACKET', 8],
  ['CLEAR_PACKET', 10],
  ['WRITE_LINE_PACKET', 11],
  ['BUTTONS_PACKET', 20],
  ['FULL_BUTTONS_PACKET', 21],
  ['STRING_DIALOG_PACKET', 22],
  ['COORDINATES_DIALOG_PACKET', 23],
  ['PLAYER_DIALOG_PACKET', 24],
  ['PASSWORD_DIALOG_PACKET', 25],
  ['SCOREBOARD_DIALOG_PACKET', 26],
  ['DIALOG_PACKET', 27],
  ['CHAT_PACKET', 30],
  ['ACTIVATE_CHAT_PACKET', 31],
  ['DEACTIVATE_CHAT_PACKET', 32],
  ['PLAYER_INFO_PACKET', 33],
  ['CONNECTION_DETAIL_PACKET', 34],
  ['OPEN_EXAMINE_PACKET', 35],
  ['NAME_PACKET', 40],
  ['LOCATION_PACKET', 41],
  ['ENERGY_PACKET', 42],
  ['STRENGTH_PACKET', 43],
  ['SPEED_PACKET', 44],
  ['SHIELD_PACKET', 45],
  ['SWORD_PACKET', 46],
  ['QUICKSILVER_PACKET', 47],
  ['MANA_PACKET', 48],
  ['LEVEL_PACKET', 49],
  ['GOLD_PACKET', 50],
  ['GEMS_PACKET', 51],
  ['CLOAK_PACKET', 52],
  ['BLESSING_PACKET', 53],
  ['CROWN_PACKET', 54],
  ['PALANTIR_PACKET', 55],
  ['RING_PACKET', 56],
  ['VIRGIN_PACKET', 57],
  ['TIMED_PING_PACKET', 58],
  ['AMULETS_PACKET', 59],
  ['CHARMS_PACKET', 60],
  ['TOKENS_PACKET', 61],
  ['STAFF_PACKET', 62],
  ['EXP_PACKET', 63],
  ['POISON_PACKET', 74],
  ['SIN_PACKET', 75],
  ['QUEST_PACKET', 76],
];

/** Every client packet code, by name: one digit and a NUL. */
const clientPackets: [string, string][] = [
  ['C_RESPONSE_PACKET', '1\u0000'],
  ['C_CANCEL_PACKET', '2\u0000'],
  ['C_PING_PACKET', '3\u0000'],
  ['C_CHAT_PACKET', '4\u0000'],
  ['C_EXAMINE_PACKET', '5\u0000'],
  ['C_ERROR_PACKET', '6\u0000'],
  ['C_SCOREBOARD_PACKET', '7\u0000'],
  ['C_PONG_PACKET', '8\u0000'],
  ['C_PING_REQUEST_PACKET', '9\u0000'],
];

const config = clientConfig as unknown as Record<string, unknown>;

describe('clientConfig', () => {
  it('has its members in order: settings, server packets, client packets', () => {
    expect(Object.keys(clientConfig)).toEqual([
      'realm',
      'PORT',
      'clientVersion',
      'betaClientName',
      'betaVersion',
      'pingTimeout',
      'buttonPressDelay',
      ...serverPackets.map(([name]) => name),
      ...clientPackets.map(([name]) => name),
    ]);
  });

  it('names the realm servers from the deployment values, test first', () => {
    expect(clientConfig.realm).toEqual({ test: testRealmHost, main: mainRealmHost });
    expect(Object.keys(clientConfig.realm)).toEqual(['test', 'main']);
  });

  it('has the fixed settings', () => {
    expect(clientConfig.PORT).toBe(43302);
    expect(clientConfig.betaClientName).toBe('BETA');
    expect(clientConfig.betaVersion).toBe('1.010');
    expect(clientConfig.pingTimeout).toBe(5000);
    expect(clientConfig.buttonPressDelay).toBe(100);
  });

  it('announces the build word and the thirty-one capability words', () => {
    expect(clientConfig.clientVersion).toBe(
      'desktop-1.6.19 passkeys goal riddles smoke away encounters cards open ravenread mentions signs deeds react realms isle clients valinor andros tolfalas rhun orders share resume device stay status westisles numenor weather banners switch',
    );
    expect(clientConfig.clientVersion).toHaveLength(235);
    const words = clientConfig.clientVersion.split(' ');
    expect(words[0]).toBe('desktop-1.6.19');
    expect(new Set(words.slice(1)).size).toBe(31);
  });

  it.each(serverPackets)('numbers %s %i', (name, number) => {
    expect(config[name]).toBe(number);
  });

  it('has fifty distinct server packet numbers and no others', () => {
    const names = Object.keys(clientConfig).filter((k) => k.endsWith('_PACKET') && !k.startsWith('C_'));
    expect(names).toHaveLength(50);
    expect(new Set(names.map((k) => config[k])).size).toBe(50);
  });

  it('leaves the unused numbers unnamed', () => {
    const used = new Set(serverPackets.map(([, n]) => n));
    const unused = [0, 1, 9, 12, 13, 14, 15, 16, 17, 18, 19, 28, 29, 36, 37, 38, 39, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 77, 78, 100];
    expect(unused.filter((n) => used.has(n))).toEqual([]);
    expect(Math.max(...used)).toBe(76);
  });

  it.each(clientPackets)('codes %s as %j', (name, code) => {
    expect(config[name]).toBe(code);
    expect(config[name]).toHaveLength(2);
  });

  it('is read-only', () => {
    expect(Object.isFrozen(clientConfig)).toBe(true);
    expect(Object.isFrozen(clientConfig.realm)).toBe(true);
  });
});

describe('the enumerations', () => {
  it('UiStyle', () => {
    expect(UiStyle).toEqual({ Modern: 'modern', Legacy: 'legacy', Terminal: 'terminal', Java: 'java', Original: 'original' });
  });

  it('EquipmentIcons', () => {
    expect(EquipmentIcons).toEqual({ Modern: 'modern', Classic: 'classic' });
  });

  it('ServerRealm', () => {
    expect(ServerRealm).toEqual({ Main: 'main', Test: 'test' });
  });
});
