// The card feed: turns the realm's card tags and the story lines between them into story cards
// in the story list, and keeps the gambler's table and the smith's forge up to date. Its state
// lives as long as the page: ids never repeat, across connections and clears.
import { clientStore, type ClientState } from '../../store/clientStore';
import type { StoreDispatch } from '../../store/storeAction';
import { isTableTalk, parseTableLine } from '../blackjack/tableLine';
import {
  addMessage,
  takeBackKillLinesAction,
  updateStoryCard,
  cardMessageKey,
  type StoryMessages,
} from '../story/messagesSlice';
import { cardsEnabled, decodeCardMessage, encodeCardMessage, withCardLine } from './cardMessage';
import { parseCardTag, type CardTag } from './cardTags';
import { isKillLine, withoutKillLines } from './fightLines';
import type { StoryCard } from './storyCard';
import { storyBj, storyCardDeath, storyCardOpen, storyForge } from './storyCardSlice';

/**
 * The most lines one card keeps: its first, which may name the card and choose its emblem, and
 * the newest; the oldest after the first go. A fight shows its last eight lines and folds the
 * earlier ones away, and no card of the realm tells more than a few dozen.
 */
export const cardLineLimit = 100;

/**
 * The most characters of one line of a card, and of all its lines together (the oldest after the
 * first go first). Every line puts the card's entry again and draws the card again: each line is
 * encoded once and the entry put together from them, and these bound what the rest costs. A
 * realm's card line is a sentence or two, and a card of a few dozen lines holds a few thousand
 * characters.
 */
export const cardLineLength = 2000;
export const cardTextLimit = 16 * 1024;

/** A story line as a card keeps it: without its trailing blanks, cut to the line length. */
function cardLineText(line: string): string {
  const text = line.trimEnd();
  if (text.length <= cardLineLength) return text;
  const cut = text.slice(0, cardLineLength);
  // Never half a surrogate pair.
  return /[\uD800-\uDBFF]$/.test(cut) ? cut.slice(0, -1) : cut;
}

export interface CardFeedDeps {
  readonly dispatch: StoreDispatch;
  getState(): Pick<ClientState, 'messages' | 'storyCard' | 'settings'>;
}

export interface CardFeed {
  /** Table, forge and card tags: whether the line was one (and so consumed). */
  handleCardLine(line: string): boolean;
  /** A plain story line: whether it went into the open card or the table (or was dropped). */
  feedStoryCard(line: string): boolean;
  /** The player shared the card. */
  markCardShared(card: StoryCard): void;
  /** A new connection began: the twin line of the last one-line card will not come. */
  newConnection(): void;
}

export function createCardFeed(resolveDeps: () => CardFeedDeps): CardFeed {
  let open: StoryCard | null = null;
  // A re-opened card has no entry until its first line comes; it is not re-opened again meanwhile.
  let openAwaitsEntry = false;
  let lastEnded: StoryCard | null = null;
  let nextId = 1;
  let latestShare: StoryCard | null = null;
  // A one-line card comes with the same text as a plain line right after it. The twin is the
  // very next line, and only while nothing else has touched the story: the story list the
  // card left behind is kept to tell.
  let twinExpected: StoryMessages | null = null;
  let swallowThisLine = false;

  const deps = resolveDeps;
  const story = (): StoryMessages => deps().getState().messages;
  const enabled = (): boolean => cardsEnabled(deps().getState().settings);
  const newId = (): number => nextId++;

  const hasCardMessage = (id: number): boolean => {
    const key = cardMessageKey(id);
    // From the end: the card asked about is nearly always the newest entry.
    const list = story();
    for (let at = list.length - 1; at >= 0; at -= 1) if ((list[at] as string).startsWith(key)) return true;
    return false;
  };

  const putCardMessage = (card: StoryCard): void => {
    const message = encodeCardMessage(card);
    if (hasCardMessage(card.id)) deps().dispatch(updateStoryCard(card.id, message));
    else deps().dispatch(addMessage(message));
  };

  const rewriteIfShown = (card: StoryCard): void => {
    if (hasCardMessage(card.id)) deps().dispatch(updateStoryCard(card.id, encodeCardMessage(card)));
  };

  const setOpen = (card: StoryCard | null): void => {
    open = card;
    openAwaitsEntry = false;
    deps().dispatch(storyCardOpen(card?.id));
  };

  /** Only the latest offered card keeps its Share button. */
  const offerShare = (card: StoryCard): void => {
    const previous = latestShare;
    latestShare = card;
    if (!previous || previous.id === card.id || previous.shared === true) return;
    const key = cardMessageKey(previous.id);
    const entry = story().find((message) => message.startsWith(key));
    const shown = entry !== undefined ? decodeCardMessage(entry) : undefined;
    if (shown && shown.share === true && shown.shared !== true) {
      deps().dispatch(updateStoryCard(shown.id, encodeCardMessage({ ...shown, share: false })));
    }
  };

  /** A fight card told of the kill that the victory card tells again. */
  const takeBackFromFight = (card: StoryCard | null): StoryCard | null => {
    if (!card || card.kind !== 'fight' || !card.lines.some(isKillLine)) return card;
    const shortened = { ...card, lines: withoutKillLines(card.lines) };
    rewriteIfShown(shortened);
    return shortened;
  };

  const begin = (tag: Extract<CardTag, { type: 'begin' }>): void => {
    if (tag.kind === 'victory') {
      deps().dispatch(takeBackKillLinesAction());
      const wasOpen = open;
      open = takeBackFromFight(open);
      if (lastEnded && lastEnded.id !== wasOpen?.id) lastEnded = takeBackFromFight(lastEnded);
    }
    const card: StoryCard = {
      id: newId(),
      kind: tag.kind,
      emblem: tag.emblem,
      title: tag.title,
      sub: '',
      lines: [],
      chips: [],
      extra: '',
    };
    setOpen(card);
    deps().dispatch(addMessage(encodeCardMessage(card)));
  };

  const end = (tag: Extract<CardTag, { type: 'end' }>): void => {
    const { forge } = deps().getState().storyCard;
    if (forge && forge.phase !== 'done') deps().dispatch(storyForge({ ...forge, phase: 'done', chips: tag.chips }));
    const card = open;
    setOpen(null);
    if (!card) return;
    const inList = hasCardMessage(card.id);
    const ended: StoryCard = {
      ...card,
      lines: card.kind === 'fight' && !inList ? [] : card.lines,
      chips: tag.chips,
      ...(tag.level !== undefined ? { level: tag.level } : {}),
      ...(tag.percent !== undefined ? { percent: tag.percent } : {}),
      ...(tag.share ? { share: true } : {}),
    };
    if (tag.share) offerShare(ended);
    if (inList || ended.chips.length > 0 || ended.lines.length > 0) putCardMessage(ended);
    lastEnded = ended;
  };

  const oneLine = (tag: Extract<CardTag, { type: 'one' }>): void => {
    const card: StoryCard = {
      id: newId(),
      kind: tag.kind,
      emblem: tag.emblem,
      title: tag.title,
      sub: tag.sub,
      lines: [],
      chips: tag.chips,
      extra: tag.extra,
      ...(tag.share ? { share: true } : {}),
    };
    if (tag.share) offerShare(card);
    if (card.kind === 'death') deps().dispatch(storyCardDeath(card));
    else deps().dispatch(addMessage(encodeCardMessage(card)));
    twinExpected = story();
  };

  const tableLine = (line: string): boolean => {
    const table = parseTableLine(line);
    if (!table) return false;
    const { dispatch } = deps();
    if (!enabled()) {
      dispatch(storyBj());
      dispatch(storyForge());
    } else if (table.type === 'bj') {
      const talk = deps().getState().storyCard.bj?.talk ?? '';
      dispatch(storyBj({ ...table.state, talk }));
    } else if (table.type === 'bj-end') {
      dispatch(storyBj());
    } else {
      dispatch(storyForge({ pieces: table.pieces, phase: 'offer', chips: [] }));
    }
    return true;
  };

  return {
    handleCardLine(line) {
      // Whatever this line is, it is the very next one: a later line is never the twin.
      swallowThisLine = twinExpected !== null && twinExpected === story();
      twinExpected = null;
      if (tableLine(line)) return true;
      const tag = parseCardTag(line);
      if (!tag) return false;
      if (!enabled()) {
        if (open) setOpen(null);
        else if (deps().getState().storyCard.openId !== undefined) deps().dispatch(storyCardOpen());
        swallowThisLine = false;
        return true;
      }
      if (tag.type === 'begin') begin(tag);
      else if (tag.type === 'end') end(tag);
      else oneLine(tag);
      return true;
    },

    feedStoryCard(line) {
      const swallow = swallowThisLine;
      swallowThisLine = false;
      if (!enabled()) return false;
      const { bj } = deps().getState().storyCard;
      if (bj) {
        if (!isTableTalk(line)) deps().dispatch(storyBj({ ...bj, talk: line.trim() }));
        return true;
      }
      if (swallow) return true;
      if (!open) return false;
      if (!openAwaitsEntry && !hasCardMessage(open.id)) {
        // Cleared away or pushed out of the story: the card goes on under a new id.
        setOpen({ ...open, id: newId(), lines: [], chips: [] });
        openAwaitsEntry = true;
      }
      if (line.trim() === '' && open.lines.length === 0) return true;
      open = { ...open, lines: withCardLine(open.lines, cardLineText(line), cardLineLimit, cardTextLimit) };
      openAwaitsEntry = false;
      putCardMessage(open);
      return true;
    },

    markCardShared(card) {
      const shared: StoryCard = { ...card, shared: true };
      if (latestShare?.id === card.id) latestShare = shared;
      rewriteIfShown(shared);
    },

    newConnection() {
      twinExpected = null;
      swallowThisLine = false;
    },
  };
}

/** The page's card feed, over the page's store. */
export const pageCardFeed: CardFeed = createCardFeed(() => {
  const store = clientStore();
  return { dispatch: store.dispatch, getState: store.getState };
});

export const handleCardLine = (line: string): boolean => pageCardFeed.handleCardLine(line);
export const feedStoryCard = (line: string): boolean => pageCardFeed.feedStoryCard(line);
export const markCardShared = (card: StoryCard): void => pageCardFeed.markCardShared(card);
