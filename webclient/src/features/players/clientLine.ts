// The line that tells which kind of client a player uses. The name runs to the last colon
// that is followed only by the kind, so a name may hold colons.

const clientLine = /^MORVENDEL_CLIENT:(.*):([a-z]+)\s*$/s;

export function parseClientLine(line: string): { name: string; client: string } | undefined {
  const m = clientLine.exec(line);
  return m ? { name: m[1] as string, client: m[2] as string } : undefined;
}
