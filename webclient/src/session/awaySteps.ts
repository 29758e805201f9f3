// Away mode's decisions as plain functions: whether this is a phone or tablet, and what to
// tell the realm when the page goes into the background and comes back.

export interface AwayState {
  /** The server has said that away mode is available. */
  readonly supported: boolean;
  /** `/afk background` was sent and `/back` not yet. */
  readonly sentBackground: boolean;
}

export const initialAwayState: AwayState = Object.freeze({ supported: false, sentBackground: false });

/** The next state, and the chat text to send when there is one. */
export interface AwayStep {
  readonly state: AwayState;
  readonly send?: string;
}

const mobileWords = /iPhone|iPad|iPod|Android|Mobile/i;

/** A phone or tablet, by its user agent; an iPad that calls itself a Mac shows by its touch points. */
export function isMobileDevice(userAgent: string, platform: string, maxTouchPoints: number): boolean {
  if (mobileWords.test(userAgent)) return true;
  return /Mac/i.test(platform) && maxTouchPoints > 1;
}

export function awayOnHidden(state: AwayState, mobile: boolean, inRealm: boolean): AwayStep {
  if (mobile && state.supported && inRealm && !state.sentBackground) {
    return { state: { ...state, sentBackground: true }, send: '/afk background' };
  }
  return { state };
}

export function awayOnVisible(state: AwayState, alive: boolean): AwayStep {
  const next = { ...state, sentBackground: false };
  return state.sentBackground && alive ? { state: next, send: '/back' } : { state: next };
}
