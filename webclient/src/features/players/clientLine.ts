// The line that tells which kind of client a player uses. The name runs to the last colon
// that is followed only by the kind, so a name may hold colons.

// Read from the line with its trailing white space already cut, so that nothing backtracks over it.
const clientLine = /^MORVENDEL_CLIENT:(.*):([a-z]+)$/s;

export function parseClientLine(line: string): { name: string; client: string } | undefined {
  const m = clientLine.exec(line.trimEnd());
  return m ? { name: m[1] as string, client: m[2] as string } : undefined;
}
