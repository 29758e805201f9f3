// What the player menus and the hero card do with a player.
import { sendChatText } from '../chat/chatSend';
import { openRavens } from '../ravens/ravensSlice';
import type { StoreDispatch } from '../../store/storeAction';

/** The window event that asks the duel dialog to open; its detail is the player's name. */
export const duelEvent = 'morvendel-duel';

export function askDuel(name: string): void {
  window.dispatchEvent(new CustomEvent<string>(duelEvent, { detail: name }));
}

export function sendRavenTo(dispatch: StoreDispatch, name: string): void {
  dispatch(openRavens(name));
}

export function blockPlayer(name: string): void {
  sendChatText(`/ignore ${name}`);
}

/** "/duel name", with " wager" when one is set. */
export function duelCommand(name: string, wager: number): string {
  return wager > 0 ? `/duel ${name} ${wager}` : `/duel ${name}`;
}

/** "/report name reason", trimmed as a whole. */
export function reportCommand(name: string, reason: string): string {
  return `/report ${name} ${reason}`.trim();
}
