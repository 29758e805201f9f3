// The passkey request and the authenticator setup address.
import type { PasskeyRequest } from '../features/dialogs/dialogSlice';

const passkeyLine = /^MORVENDEL_PASSKEY:(register|verify|login):([0-9a-f]{64})\s*$/;
const mfaSetupTag = 'MORVENDEL_MFA_SETUP:';

export function parsePasskeyLine(line: string): PasskeyRequest | undefined {
  const m = passkeyLine.exec(line);
  return m ? { purpose: m[1] as PasskeyRequest['purpose'], ticket: m[2] as string } : undefined;
}

/** The setup address of an authenticator line, only when it is a TOTP address. */
export function parseMfaSetupLine(line: string): string | undefined {
  if (!line.startsWith(mfaSetupTag)) return undefined;
  const address = line.slice(mfaSetupTag.length).trim();
  return address.startsWith('otpauth://totp/') ? address : undefined;
}
