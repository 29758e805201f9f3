// The in-game realm tag: "MORVENDEL_REALM:" a digit 0 to 7, ":" and the realm's name.
import { realmNames } from './realms';

export interface RealmLine {
  /** The in-game realm index, 0 to 7. */
  readonly realm: number;
  readonly name: string;
}

// Read from the line with its trailing white space already cut, so that nothing backtracks over it.
const realmTag = /^MORVENDEL_REALM:([0-7]):(.*)$/s;

export function parseRealmLine(line: string): RealmLine | undefined {
  const m = realmTag.exec(line.trimEnd());
  if (!m) return undefined;
  const realm = Number(m[1]);
  const name = m[2] as string;
  return { realm, name: name === '' ? realmNames[realm] ?? '' : name };
}
