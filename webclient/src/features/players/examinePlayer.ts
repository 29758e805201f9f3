// Asks the realm to examine a player; the answer opens the examine dialog.
import { gameConnection } from '../../link/gameConnection';

export function examinePlayer(name: string): void {
  gameConnection.sendExamine(name);
}
