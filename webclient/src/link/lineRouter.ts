// Routes every story and dialog line: in-band tags go to the feature that owns them, in a
// fixed order where the first step that takes a line ends its routing; a line that nobody
// takes is a story line.
import { readsRavenReceipts, isWebSiteBuild } from '../config/capabilities';
import type { ServerRealm } from '../config/enums';
import { parsePushTicketLine } from '../features/alerts/pushTicketLine';
import { setPushTicket } from '../features/alerts/pushAlerts';
import { feedStoryCard, handleCardLine } from '../features/cards/cardFeed';
import { plainStoryLine } from '../features/cards/cardMessage';
import { updateCharacter } from '../features/character/characterSlice';
import { parseIsleLine } from '../features/character/isleLine';
import { addReaction } from '../features/chat/chatSlice';
import { parseMentionLine, parseReactLine } from '../features/chat/chatTags';
import { noteMention } from '../features/chat/mentions';
import { parseRealmClockLine, parseRealmGoal } from '../features/clock/clockLines';
import { resetRealmClock, updateRealmClock, type RealmClockState } from '../features/clock/realmClockSlice';
import { updateRealmGoal, type RealmGoalState } from '../features/clock/realmGoalSlice';
import {
  deedsNoteTag,
  ordersTag,
  parseBannersLine,
  parseDeedLine,
  parseDeedsEndLine,
  parseDeedsNoteLine,
  parseListTag,
  titlesTag,
  bannersTag,
} from '../features/deeds/deedLines';
import { deedCard, deedEnd, deedNote, deedTitles, orderBanners, orderTags } from '../features/deeds/deedsSlice';
import { dialogActions } from '../features/dialogs/dialogSlice';
import type { Encounter } from '../features/encounters/encounter';
import { parseEncounter } from '../features/encounters/parseEncounter';
import { parseSignLine, parseSignRemoveLine } from '../features/maps/signLines';
import { signAdd, signRemove } from '../features/maps/signpostsSlice';
import { parseClientLine } from '../features/players/clientLine';
import { setPlayerClient } from '../features/players/playersSlice';
import {
  isRavenEndLine,
  isRavenSentEndLine,
  parseRavenCapsLine,
  parseRavenLine,
  parseRavenResultLine,
  parseRavensLine,
} from '../features/ravens/ravenLines';
import {
  ravenCaps,
  ravenEnd,
  ravenLine,
  ravenResult,
  ravenSentEnd,
  ravenSentLine,
  ravensUnread,
  type SentRaven,
} from '../features/ravens/ravensSlice';
import { parseSentRaven } from '../features/ravens/sentRaven';
import { parseRealmLine, type RealmLine } from '../features/realms/realmLine';
import { parseRiddleLine, parseSmokeLine } from '../features/riddles/riddleLines';
import { addMessage } from '../features/story/messagesSlice';
import { playFx, setWeather } from '../features/weather/seasonSlice';
import type { Weather, WeatherEffect } from '../features/weather/weather';
import { parseFxLine, parseWeatherLine } from '../features/weather/weather';
import { isAwaySignedOutLine, isAwaySupportedLine } from '../session/awayLines';
import { markAwaySupported, rememberCharacter } from '../session/awayMode';
import { parseMfaSetupLine, parsePasskeyLine } from '../session/passkeyLines';
import { parseOpenPageUrl } from '../session/passkeys';
import { resumeMachine } from '../session/resumeMachine';
import { setStaffDevice } from '../session/settings';
import { signinKeyStore } from '../session/signinKeyStore';
import { parseStaffLine } from '../session/staffLine';
import type { Settings } from '../session/settings';
import type { StoreDispatch } from '../store/storeAction';
import { isTagLine } from './realmLineText';
import { unreadableLine, type UnreadableLine } from './wireNumbers';

/** What the router reads, calls and changes. */
export interface LineRouterDeps {
  readonly dispatch: StoreDispatch;
  /** The settings, for the style (clock lines are also shown in the Legacy style). */
  settings(): Settings;
  now(): number;
  /** The realm of the current connection. */
  currentRealm(): ServerRealm | null;
  /** Asks for the user's attention, only when the page lacks the focus. */
  drawAttention(): void;
  /** Opens an address in the system browser. */
  openExternal(address: string): unknown;
  /** The client is served from the web site (one-time pages open inside the page). */
  readonly webSiteBuild: boolean;
  /** Sent-raven lines end in a read time. */
  readonly readsRavenReceipts: boolean;
  resumeLine(line: string): boolean;
  signinLine(line: string, realm: ServerRealm | null): boolean;
  handleCardLine(line: string): boolean;
  feedStoryCard(line: string): boolean;
  parseOpenPageUrl(line: string): string | undefined;
  setStaffDevice(flag: boolean): void;
  parseRealmLine(line: string): RealmLine | undefined;
  setPushTicket(ticket: string): void;
  noteMention(sender: string): void;
  parseSentRaven(line: string, withReadTime: boolean): SentRaven | UnreadableLine | undefined;
  markAwaySupported(): void;
  rememberCharacter(): void;
  parseEncounter(line: string, now: number): Encounter | undefined;
  parseWeatherLine(line: string): Weather | undefined;
  parseFxLine(line: string, now: number): WeatherEffect | undefined;
  parseRealmGoal(line: string): RealmGoalState | UnreadableLine | undefined;
  parseRealmClockLine(line: string): RealmClockState | 'reset' | undefined;
}

/** The features' own parsers and hooks, as the page uses them. */
export const featureLineHooks = {
  webSiteBuild: isWebSiteBuild(),
  // Read once, when the client starts.
  readsRavenReceipts: readsRavenReceipts(),
  resumeLine: (line: string) => resumeMachine.line(line),
  signinLine: (line: string, realm: ServerRealm | null) => signinKeyStore.line(line, realm),
  handleCardLine,
  feedStoryCard,
  parseOpenPageUrl,
  setStaffDevice: (flag: boolean) => setStaffDevice(flag),
  parseRealmLine,
  setPushTicket,
  noteMention,
  parseSentRaven,
  markAwaySupported,
  rememberCharacter,
  parseEncounter,
  parseWeatherLine,
  parseFxLine,
  parseRealmGoal,
  parseRealmClockLine,
} satisfies Partial<LineRouterDeps>;

/** One step of the routing: true when it took the line. */
type RouteStep = (line: string) => boolean;

const beginsAny = (line: string, ...tags: string[]): boolean => tags.some((tag) => line.startsWith(tag));

const openPageTag = 'MORVENDEL_OPEN:';
const fxTag = 'MORVENDEL_FX:';

/** Routes one line; `cut` when it was past its limit and is only its first part. */
export type RouteLine = (line: string, cut?: boolean) => void;

export function createLineRouter(deps: LineRouterDeps): RouteLine {
  const { dispatch } = deps;

  /**
   * A step that takes the line when the parser answers, and then acts on the answer; a line of
   * the tag's form that the parser cannot read is taken and dropped.
   */
  const when =
    <T>(parse: (line: string) => T | UnreadableLine | undefined, act: (value: T) => void): RouteStep =>
    (line) => {
      const value = parse(line);
      if (value === undefined) return false;
      if (value !== unreadableLine) act(value as T);
      return true;
    };

  /** A step that takes every line with the beginning, whatever follows it. */
  const always =
    (begins: (line: string) => boolean, act: (line: string) => void): RouteStep =>
    (line) => {
      if (!begins(line)) return false;
      act(line);
      return true;
    };

  const exactly =
    (test: (line: string) => boolean, act: () => void): RouteStep =>
    (line) => {
      if (!test(line)) return false;
      act();
      return true;
    };

  const showStory = (line: string): void => {
    deps.drawAttention();
    if (!deps.feedStoryCard(line)) dispatch(addMessage(plainStoryLine(line)));
  };

  const openPage = (line: string): void => {
    const address = deps.parseOpenPageUrl(line);
    if (address === undefined) return;
    if (deps.webSiteBuild) {
      dispatch(dialogActions.setOpenPage(address));
      return;
    }
    // The bridge reports a failure of the browser itself.
    Promise.resolve()
      .then(() => deps.openExternal(address))
      .catch(() => {});
  };

  const steps: readonly RouteStep[] = [
    /* 1 */ always((l) => beginsAny(l, 'MORVENDEL_RESUME', 'MORVENDEL_RESTARTING'), (l) => void deps.resumeLine(l)),
    /* 2 */ always((l) => l.startsWith('MORVENDEL_SIGNIN'), (l) => void deps.signinLine(l, deps.currentRealm())),
    /* 3 */ (l) => deps.handleCardLine(l),
    /* 4 */ always((l) => l.startsWith(openPageTag), openPage),
    /* 5 */ when(parsePasskeyLine, (request) => dispatch(dialogActions.setPasskeyRequest(request))),
    /* 6 */ when(parseMfaSetupLine, (address) => dispatch(dialogActions.setMfaSetupUri(address))),
    /* 7 */ when(parseIsleLine, (goods) => dispatch(updateCharacter(goods))),
    /* 8 */ when(parseClientLine, ({ name, client }) => dispatch(setPlayerClient(name, client))),
    /* 9 */ when(parseStaffLine, (staff) => deps.setStaffDevice(staff)),
    /* 10 */ when(deps.parseRealmLine, ({ realm, name }) => dispatch(updateCharacter({ realm, realmName: name }))),
    /* 11 */ when(parsePushTicketLine, (ticket) => deps.setPushTicket(ticket)),
    /* 12 */ when(parseReactLine, (reaction) => dispatch(addReaction(reaction.key, reaction.code, reaction.name))),
    /* 13 */ when((l) => parseListTag(l, ordersTag), (orders) => dispatch(orderTags(orders))),
    /* 14 */ when(parseBannersLine, (banners) => dispatch(orderBanners(banners))),
    /* 15 */ when((l) => parseListTag(l, titlesTag), (titles) => dispatch(deedTitles(titles))),
    /* 16 */ when(parseDeedLine, (card) => dispatch(deedCard(card))),
    /* 17 */ when(parseDeedsNoteLine, (note) => dispatch(deedNote(note))),
    /* 18 */ when(parseDeedsEndLine, ({ bonus, wearing }) => dispatch(deedEnd(bonus, wearing))),
    /* 19 */ when(parseSignLine, (sign) => dispatch(signAdd(sign))),
    /* 20 */ when(parseSignRemoveLine, (id) => dispatch(signRemove(id))),
    /* 21 */ when(parseRavensLine, (unread) => dispatch(ravensUnread(unread))),
    /* 22 */ when(parseRavenLine, (raven) => dispatch(ravenLine(raven))),
    /* 23 */ when(parseRavenResultLine, (text) => dispatch(ravenResult(text))),
    /* 24 */ exactly(isRavenEndLine, () => dispatch(ravenEnd())),
    /* 25 */ when(parseMentionLine, (sender) => deps.noteMention(sender)),
    /* 26 */ when(parseRavenCapsLine, (caps) => dispatch(ravenCaps(caps))),
    /* 27 */ when(
      (l) => deps.parseSentRaven(l, deps.readsRavenReceipts),
      (raven) => dispatch(ravenSentLine(raven)),
    ),
    /* 28 */ exactly(isRavenSentEndLine, () => dispatch(ravenSentEnd())),
    /* 29 */ exactly(isAwaySupportedLine, () => deps.markAwaySupported()),
    /* 30 */ exactly(isAwaySignedOutLine, () => deps.rememberCharacter()),
    /* 31 */ when((l) => parseRiddleLine(l, deps.now()), (riddle) => dispatch(dialogActions.setRiddle(riddle))),
    /* 32 */ when((l) => parseSmokeLine(l, deps.now()), (smoke) => dispatch(dialogActions.setSmoke(smoke))),
    /* 33 */ when((l) => deps.parseEncounter(l, deps.now()), (encounter) => dispatch(dialogActions.setEncounter(encounter))),
    /* 34 */ when(deps.parseWeatherLine, (weather) => dispatch(setWeather(weather))),
    /* 35 */ always(
      (l) => l.startsWith(fxTag),
      (l) => {
        const fx = deps.parseFxLine(l, deps.now());
        if (fx !== undefined) dispatch(playFx(fx));
      },
    ),
    /* 36 */ when(deps.parseRealmGoal, (data) => dispatch(updateRealmGoal(data))),
    /* 37 */ (l) => {
      const clock = deps.parseRealmClockLine(l);
      if (clock === undefined) return false;
      dispatch(clock === 'reset' ? resetRealmClock() : updateRealmClock(clock));
      // The Legacy style also shows the clock lines in the story.
      return deps.settings().uiStyle !== 'legacy';
    },
    /* 38 */ (l) => {
      showStory(l);
      return true;
    },
  ];

  return function routeLine(line: string, cut = false): void {
    // What is left of a cut tag is no tag the realm sent: read as whole, a list cut short would
    // replace a whole map with its first entries. The framer has warned of the cut.
    if (cut && isTagLine(line)) return;
    for (const step of steps) {
      if (step(line)) return;
    }
  };
}

let pageRouter: RouteLine | null = null;

/** Gives the page's router its dependencies; the page's start-up calls it once. */
export function wireLineRouter(deps: LineRouterDeps): void {
  pageRouter = createLineRouter(deps);
}

/** Routes one line through the page's router. */
export function routeLine(line: string, cut = false): void {
  if (!pageRouter) throw new Error('The line router is used before the page wired it.');
  pageRouter(line, cut);
}
