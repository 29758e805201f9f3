// The push ticket that the server gives the logged-in player.

const pushTicketLine = /^MORVENDEL_PUSHTOKEN:([0-9a-f]{64})\s*$/;

export function parsePushTicketLine(line: string): string | undefined {
  return pushTicketLine.exec(line)?.[1];
}
