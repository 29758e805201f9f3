// Router dependencies for tests: every hook claims nothing unless a case says otherwise, and
// every action and hook call is recorded in order.
import type { LineRouterDeps } from '../lineRouter';
import type { Settings } from '../../session/settings';

/** An action dispatched, or a hook called ({call, args}). */
export type RouterEffect = unknown;

export const routerNow = 1_700_000_000_000;

export function fakeRouterDeps(overrides: Partial<LineRouterDeps> = {}, settings: Settings = {}) {
  const effects: RouterEffect[] = [];
  const record =
    (call: string, answer?: unknown) =>
    (...args: unknown[]) => {
      effects.push({ call, args });
      return answer;
    };
  const deps: LineRouterDeps = {
    dispatch: (action) => {
      effects.push(action);
    },
    settings: () => settings,
    now: () => routerNow,
    currentRealm: () => 'main',
    drawAttention: record('drawAttention'),
    openExternal: record('openExternal'),
    webSiteBuild: false,
    readsRavenReceipts: true,
    resumeLine: record('resumeLine', false) as LineRouterDeps['resumeLine'],
    signinLine: record('signinLine', false) as LineRouterDeps['signinLine'],
    handleCardLine: () => false,
    feedStoryCard: () => false,
    parseOpenPageUrl: () => undefined,
    setStaffDevice: record('setStaffDevice'),
    parseRealmLine: () => undefined,
    setPushTicket: record('setPushTicket'),
    noteMention: record('noteMention'),
    parseSentRaven: () => undefined,
    markAwaySupported: record('markAwaySupported'),
    rememberCharacter: record('rememberCharacter'),
    parseEncounter: () => undefined,
    parseWeatherLine: () => undefined,
    parseFxLine: () => undefined,
    parseRealmGoal: () => undefined,
    parseRealmClockLine: () => undefined,
    ...overrides,
  };
  return { deps, effects };
}
