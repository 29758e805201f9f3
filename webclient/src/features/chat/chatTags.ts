// The reaction and mention tags.

// The patterns read lines whose trailing white space is already cut: a lazy group before
// `\s*$` would backtrack quadratically over a long run of blanks followed by more text.
// The whole reaction line, tag included, is matched without regard to case.
const reactLine = /^MORVENDEL_REACT:([a-z0-9]+):([a-z]+):(.*)$/is;
const mentionLine = /^MORVENDEL_MENTION:([^:]*):([0-9]+):(.*)$/s;

export function parseReactLine(line: string): { key: string; code: string; name: string } | undefined {
  const m = reactLine.exec(line.trimEnd());
  return m ? { key: m[1] as string, code: m[2] as string, name: m[3] as string } : undefined;
}

/** The sender of a mention (the other fields are not used). */
export function parseMentionLine(line: string): string | undefined {
  return mentionLine.exec(line.trimEnd())?.[1];
}
