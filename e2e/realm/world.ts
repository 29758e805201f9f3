// What the realm tells the client about the world: the sky, the realm clock and weekly goal,
// the realm and isle, signposts, where the character stands, the walking questions, and the
// character itself entering the realm.
import type { RealmSession } from './fakeRealm.ts';

/** A named weather ("snow", "storm", ...) or a custom one with its spec. */
export function sendWeather(session: RealmSession, name: string, strength?: number, spec?: object): void {
  const parts = [`MORVENDEL_WEATHER:${name}`];
  if (strength !== undefined || spec !== undefined) parts.push(strength === undefined ? '' : String(strength));
  if (spec !== undefined) parts.push(JSON.stringify(spec));
  session.writeLine(parts.join(':'));
}

/** A one-off effect: lightning, flash, shake, fireworks, tint or burst, with its fields. */
export function sendFx(session: RealmSession, kind: string, ...fields: Array<string | number | object>): void {
  const text = fields.map((field) => (typeof field === 'object' ? JSON.stringify(field) : String(field)));
  session.writeLine(['MORVENDEL_FX', kind, ...text].join(':'));
}

/** The realm clock's lines as the server writes them after a time report. */
export function sendRealmClock(
  session: RealmSession,
  clock: { time: string; night?: boolean; season: string; date?: string; effects?: string[]; event?: [string, string] },
): void {
  session.writeLine(`Realm time: ${clock.time} (${clock.night ? 'Night' : 'Day'}), ${clock.season}.`);
  if (clock.date) session.writeLine(`Realm date: ${clock.date}.`);
  if (clock.effects) session.writeLine(`Season effects: ${clock.effects.join('; ')}.`);
  if (clock.event) session.writeLine(`Season event: ${clock.event[0]}; ${clock.event[1]} total.`);
}

export function sendRealmGoal(
  session: RealmSession,
  goal: { progress: number; target: number; ends: number; bonusUntil?: number; top?: Array<[string, number]> },
): void {
  const top = (goal.top ?? []).map(([name, kills]) => `${name}=${kills}`).join(',');
  session.writeLine(`MORVENDEL_GOAL:${goal.progress}:${goal.target}:${goal.ends}:${goal.bonusUntil ?? 0}:${top}`);
}

/** The in-game realm (0 to 7) and its name ("" lets the client name it). */
export function sendRealm(session: RealmSession, index: number, name = ''): void {
  session.writeLine(`MORVENDEL_REALM:${index}:${name}`);
}

/** The isle goods: mithril, lembas, athelas, phial and coats. */
export function sendIsleGoods(session: RealmSession, goods: [number, number, number, number, number]): void {
  session.writeLine(`MORVENDEL_ISLE:${goods.join(',')}`);
}

export function sendSignpost(session: RealmSession, sign: { id: number; x: number; y: number; author: string; text: string }): void {
  session.writeLine(`MORVENDEL_SIGN:${sign.id}:${sign.x}:${sign.y}:${sign.author}:${sign.text}`);
}

export function removeSignpost(session: RealmSession, id: number): void {
  session.writeLine(`MORVENDEL_SIGN_REMOVE:${id}`);
}

/** Where the character stands (the location packet). */
export function sendLocation(session: RealmSession, x: number, y: number, place: string): void {
  session.sendPacket(41, String(x), String(y), place);
}

/** The answer buttons of an ordinary turn, Move To among them. */
export function sendWalkingButtons(session: RealmSession, labels: string[] = ['Attack', 'Move To', '', '', '', '', '', 'Rest']): void {
  session.sendPacket(20, ...labels);
}

/** The question the server asks after Move To. */
export function askCoordinates(session: RealmSession, prompt = 'Where do you want to go?'): void {
  session.sendPacket(23, prompt);
}

/** Sends a character into the realm: name, level, place, the four bars and some treasure. */
export function enterRealm(session: RealmSession): void {
  session.sendPacket(31);
  session.sendPacket(40, 'Thalion');
  session.sendPacket(49, '42');
  session.sendPacket(41, '120', '-45', 'The Old Forest');
  session.sendPacket(42, '70', '100', '0');
  session.sendPacket(43, '30', '40');
  session.sendPacket(44, '22', '25');
  session.sendPacket(48, '5', '20');
  session.sendPacket(50, '12345');
  session.sendPacket(51, '17');
  session.sendPacket(63, '250000');
  session.sendPacket(54, 'Yes');
}
