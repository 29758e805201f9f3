// One-time pages of the web site, as the line router reaches them. Until the passkey and
// one-time page work is built no address is accepted, so nothing is ever opened.

/** The address of a valid one-time page line, or nothing. */
export function parseOpenPageUrl(_line: string): string | undefined {
  return undefined;
}
