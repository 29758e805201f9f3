// The server's away-mode lines.

const awaySupported = /^MORVENDEL_AWAY:1\s*$/;
const awaySignedOut = /^MORVENDEL_AWAY_SIGNED_OUT\s*$/;

export const isAwaySupportedLine = (line: string): boolean => awaySupported.test(line);
export const isAwaySignedOutLine = (line: string): boolean => awaySignedOut.test(line);
