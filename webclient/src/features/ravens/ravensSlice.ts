// Ravens (letters between players): the unread count, the inbox and Sent lists as they
// arrive line by line, and the state of the ravens dialog.
import { emptyGathering, lineGathering, type Gathering } from '../../store/gathering';
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';

export const RAVENS_UNREAD = 'RAVENS_UNREAD';
export const RAVEN_LINE = 'RAVEN_LINE';
export const RAVEN_END = 'RAVEN_END';
export const RAVENS_OPEN = 'RAVENS_OPEN';
export const RAVENS_CLOSE = 'RAVENS_CLOSE';
export const RAVEN_RESULT = 'RAVEN_RESULT';
export const RAVEN_CAPS = 'RAVEN_CAPS';
export const RAVEN_SENT_LINE = 'RAVEN_SENT_LINE';
export const RAVEN_SENT_END = 'RAVEN_SENT_END';
export const RAVENS_TAB = 'RAVENS_TAB';
export const RAVEN_GONE = 'RAVEN_GONE';

export interface InboxRaven {
  readonly id: number;
  /** Seconds since the epoch. */
  readonly time: number;
  readonly isNew: boolean;
  readonly from: string;
  readonly text: string;
}

export interface SentRaven {
  readonly id: number;
  readonly time: number;
  readonly to: string;
  readonly text: string;
  /** Seconds since the epoch when it was read, 0 while unread; present with read receipts. */
  readonly readAt?: number;
}

export type RavensTab = 'in' | 'sent';

/**
 * The most ravens one list keeps; later lines of the same list are dropped. A realm keeps a
 * few dozen ravens per character, and the lists draw every raven they hold, so a thousand is
 * far beyond any real list while a list that never ends stays drawable.
 */
export const ravenListLimit = 1000;

export interface RavensState {
  readonly unread: number;
  readonly list: readonly InboxRaven[];
  readonly buffer: Gathering<InboxRaven>;
  readonly loaded: boolean;
  readonly open: boolean;
  readonly to: string;
  readonly result: string;
  readonly caps: { readonly delete: boolean; readonly sent: boolean };
  readonly tab: RavensTab;
  readonly sent: readonly SentRaven[];
  readonly sentBuffer: Gathering<SentRaven>;
  readonly sentLoaded: boolean;
}

export const initialRavensState: RavensState = {
  unread: 0,
  list: [],
  buffer: emptyGathering,
  loaded: false,
  open: false,
  to: '',
  result: '',
  caps: { delete: false, sent: false },
  tab: 'in',
  sent: [],
  sentBuffer: emptyGathering,
  sentLoaded: false,
};

export const ravensUnread = plainAction(RAVENS_UNREAD, (unread: number) => ({ unread }));
export const ravenLine = plainAction(RAVEN_LINE, (raven: InboxRaven) => ({ raven }));
export const ravenEnd = plainAction(RAVEN_END);
/** Opens the ravens; `to` writes a new raven to that name (a blank asks for one). */
export const openRavens = plainAction(RAVENS_OPEN, (to?: string): { readonly to?: string } => (to === undefined ? {} : { to }));
export const closeRavens = plainAction(RAVENS_CLOSE);
export const ravenResult = plainAction(RAVEN_RESULT, (text: string) => ({ text }));
export const ravenCaps = plainAction(RAVEN_CAPS, (caps: string) => ({ caps }));
export const ravenSentLine = plainAction(RAVEN_SENT_LINE, (raven: SentRaven) => ({ raven }));
export const ravenSentEnd = plainAction(RAVEN_SENT_END);
export const ravensTab = plainAction(RAVENS_TAB, (tab: RavensTab) => ({ tab }));
export const ravenGone = plainAction(RAVEN_GONE, (id: number, sent: boolean) => ({ id, sent }));

const ravensCreators = [
  ravensUnread,
  ravenLine,
  ravenEnd,
  openRavens,
  closeRavens,
  ravenResult,
  ravenCaps,
  ravenSentLine,
  ravenSentEnd,
  ravensTab,
  ravenGone,
] as const;
export type RavensAction = ActionsOf<typeof ravensCreators>;
const ravensActions = sliceActions(...ravensCreators);

const inbox = lineGathering<InboxRaven, 'buffer', 'list', 'loaded'>({ buffer: 'buffer', list: 'list', loaded: 'loaded' }, ravenListLimit);
const sentList = lineGathering<SentRaven, 'sentBuffer', 'sent', 'sentLoaded'>(
  { buffer: 'sentBuffer', list: 'sent', loaded: 'sentLoaded' },
  ravenListLimit,
);

export function ravensReducer(state: RavensState = initialRavensState, action: ClientAction): RavensState {
  const a = ravensActions(action);
  switch (a?.type) {
    case RAVENS_UNREAD:
      return { ...state, unread: a.unread };
    case RAVEN_LINE:
      return inbox.line(state, a.raven);
    case RAVEN_END:
      return { ...inbox.end(state), unread: 0 };
    case RAVEN_SENT_LINE:
      return sentList.line(state, a.raven);
    case RAVEN_SENT_END:
      return sentList.end(state);
    case RAVEN_CAPS: {
      const words = a.caps.split(' ');
      return { ...state, caps: { delete: words.includes('delete'), sent: words.includes('sent') } };
    }
    case RAVENS_OPEN:
      return inbox.start({ ...state, open: true, to: a.to ?? '', result: '', tab: 'in' });
    case RAVENS_CLOSE:
      return { ...state, open: false, to: '' };
    case RAVENS_TAB:
      // Back on the inbox, a Sent list already taken stays shown.
      return a.tab === 'sent' ? sentList.start({ ...state, tab: a.tab }) : { ...state, tab: a.tab, sentBuffer: emptyGathering };
    case RAVEN_GONE:
      return a.sent
        ? { ...state, sent: state.sent.filter((raven) => raven.id !== a.id) }
        : { ...state, list: state.list.filter((raven) => raven.id !== a.id) };
    case RAVEN_RESULT:
      return { ...state, result: a.text };
    default:
      return state;
  }
}
