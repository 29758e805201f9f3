// Push alerts as the line router reaches them. This build offers no push alerts; the ticket
// that the server gives the logged-in player is only kept.

let pushTicket = '';

/** Keeps the ticket under which alerts would be registered. */
export function setPushTicket(ticket: string): void {
  pushTicket = ticket;
}

/** The ticket last given, or the empty text. */
export function currentPushTicket(): string {
  return pushTicket;
}
