// The in-game realm line as the line router reaches it. Until the realms are built no line
// is read as one.

export interface RealmLine {
  /** The in-game realm index, 0 to 7. */
  readonly realm: number;
  readonly name: string;
}

export function parseRealmLine(_line: string): RealmLine | undefined {
  return undefined;
}
