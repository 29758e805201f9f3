// The values by which the client introduces itself and its device to the realm.
import { versionWords } from '../config';
import type { BridgeStore } from '../bridge/bridgeStore';

const deviceIdPattern = /^[0-9a-f]{32}$/;
const passPattern = /^[0-9a-f]{64}$/;

/** The values carried by the handshake's extra lines; each may be missing. */
export interface HandshakeExtraValues {
  readonly resumePass: string | null;
  readonly deviceId: string | null;
  readonly signinKey: string | null;
}

/**
 * The in-band lines that follow the six handshake values, as the capability words of
 * `capabilities` ask for them; an empty line stands where a value is missing or malformed.
 */
export function handshakeExtraLines(capabilities: string, values: HandshakeExtraValues): string[] {
  const words = versionWords(capabilities);
  const lines: string[] = [];
  if (words.includes('resume')) {
    lines.push(values.resumePass ? `MORVENDEL_RESUME_WITH:${values.resumePass}` : '');
  }
  if (words.includes('device')) {
    const id = values.deviceId;
    lines.push(id !== null && deviceIdPattern.test(id) ? `MORVENDEL_DEVICE:${id}` : '');
  }
  if (words.includes('stay')) {
    const key = values.signinKey;
    lines.push(key !== null && passPattern.test(key) ? `MORVENDEL_SIGNIN_WITH:${key}` : '');
  }
  return lines;
}

/** The visitor number: the first six hexadecimal digits of the visitor id as one number. */
export function visitorNumber(visitorId: string): number {
  const digits = visitorId.slice(0, 6);
  return /^[0-9a-fA-F]{6}$/.test(digits) ? parseInt(digits, 16) : 0;
}

/** 16 bytes of the platform's cryptographic random source as 32 lower-case hexadecimal digits. */
export function newDeviceId(random: Pick<Crypto, 'getRandomValues'> = globalThis.crypto): string {
  const bytes = random.getRandomValues(new Uint8Array(16));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

/** Answers the device id kept in `store`, making and storing one when none valid is kept. */
export type DeviceIdSource = (store: BridgeStore | null) => string;

/** A device-id source whose new id is made once per page and then reused. */
export function createDeviceIdSource(makeId: () => string = newDeviceId): DeviceIdSource {
  let madeThisPage: string | null = null;
  return (store) => {
    try {
      const stored = store?.get('deviceId');
      if (typeof stored === 'string' && deviceIdPattern.test(stored)) return stored;
    } catch {
      // A damaged stored value counts as none.
    }
    madeThisPage ??= makeId();
    try {
      store?.set('deviceId', madeThisPage);
    } catch {
      // The id still serves this page when it cannot be kept.
    }
    return madeThisPage;
  };
}

/** The page's device id, given the bridge store (or nothing). */
export const getDeviceId: DeviceIdSource = createDeviceIdSource();

/** Answers the browser's visitor id: 32 lower-case hexadecimal digits. */
export type VisitorIdSource = () => Promise<string>;

/**
 * A visitor-id source over `compute`: the first request's promise is held and answered to
 * later callers; a failed one is dropped so that the next request computes afresh.
 */
export function createVisitorIdSource(compute: () => Promise<string>): VisitorIdSource {
  let held: Promise<string> | null = null;
  return () => {
    if (!held) {
      const attempt = compute();
      held = attempt;
      attempt.catch(() => {
        if (held === attempt) held = null;
      });
    }
    return held;
  };
}

/** Computes the visitor id with the browser-fingerprint library. */
async function fingerprintVisitorId(): Promise<string> {
  // The library loads with its first use, outside the script the first frame waits for.
  const { load } = await import('@fingerprintjs/fingerprintjs');
  const agent = await load();
  const result = await agent.get();
  return result.visitorId;
}

/** The page's visitor id. */
export const getVisitorId: VisitorIdSource = createVisitorIdSource(fingerprintVisitorId);
