// Deeds and titles: the titles, orders and banner colours of the realm, and the ledger of
// deeds as it arrives line by line.
import { emptyGathering, lineGathering, type Gathering } from '../../store/gathering';
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';
import { serverKeyedRecord, type ServerKeyedRecord } from '../../store/serverKeyedRecord';

export const DEED_TITLES = 'DEED_TITLES';
export const ORDER_TAGS = 'ORDER_TAGS';
export const ORDER_BANNERS = 'ORDER_BANNERS';
export const DEED_CARD = 'DEED_CARD';
export const DEED_END = 'DEED_END';
export const DEEDS_OPEN = 'DEEDS_OPEN';
export const DEEDS_CLOSE = 'DEEDS_CLOSE';
export const DEED_NOTE = 'DEED_NOTE';
export const DEEDS_TIMEOUT = 'DEEDS_TIMEOUT';

export const deedsTimeoutNote = 'The ledger of deeds did not answer. Close this and try again in a moment.';

export interface DeedCard {
  /** The deed's number, which wearing it as a title names. */
  readonly num: number;
  readonly tier: number;
  readonly maxTier: number;
  readonly progress: number;
  readonly next: number;
  readonly name: string;
}

/**
 * The most deeds the ledger keeps; later lines of the same ledger are dropped. A realm has some
 * dozens of deeds and the ledger draws each as a card, so a thousand is far beyond any realm.
 */
export const deedLedgerLimit = 1000;

export interface DeedBonus {
  readonly xp: number;
  readonly gold: number;
  readonly gear: number;
}

export interface DeedsState {
  /** Character name to the title worn. */
  readonly titles: ServerKeyedRecord<string>;
  /** Character name to order tag. */
  readonly orders: ServerKeyedRecord<string>;
  /** Order tag to banner colour. */
  readonly banners: ServerKeyedRecord<string>;
  readonly cards: readonly DeedCard[];
  readonly buffer: Gathering<DeedCard>;
  readonly loaded: boolean;
  readonly bonus: DeedBonus;
  readonly wearing: string;
  readonly open: boolean;
  readonly note: string;
}

export const initialDeedsState: DeedsState = {
  titles: serverKeyedRecord(),
  orders: serverKeyedRecord(),
  banners: serverKeyedRecord(),
  cards: [],
  buffer: emptyGathering,
  loaded: false,
  bonus: { xp: 0, gold: 0, gear: 0 },
  wearing: '',
  open: false,
  note: '',
};

export const deedTitles = plainAction(DEED_TITLES, (titles: ServerKeyedRecord<string>) => ({ titles }));
export const orderTags = plainAction(ORDER_TAGS, (orders: ServerKeyedRecord<string>) => ({ orders }));
export const orderBanners = plainAction(ORDER_BANNERS, (banners: ServerKeyedRecord<string>) => ({ banners }));
export const deedCard = plainAction(DEED_CARD, (card: DeedCard) => ({ card }));
export const deedEnd = plainAction(DEED_END, (bonus: DeedBonus, wearing: string) => ({ bonus, wearing }));
export const openDeeds = plainAction(DEEDS_OPEN);
export const closeDeeds = plainAction(DEEDS_CLOSE);
export const deedNote = plainAction(DEED_NOTE, (note: string) => ({ note }));
export const deedsTimeout = plainAction(DEEDS_TIMEOUT);

const deedsCreators = [
  deedTitles,
  orderTags,
  orderBanners,
  deedCard,
  deedEnd,
  openDeeds,
  closeDeeds,
  deedNote,
  deedsTimeout,
] as const;
export type DeedsAction = ActionsOf<typeof deedsCreators>;
const deedsActions = sliceActions(...deedsCreators);

const ledger = lineGathering<DeedCard, 'buffer', 'cards', 'loaded'>(
  { buffer: 'buffer', list: 'cards', loaded: 'loaded' },
  deedLedgerLimit,
);

export function deedsReducer(state: DeedsState = initialDeedsState, action: ClientAction): DeedsState {
  const a = deedsActions(action);
  switch (a?.type) {
    case DEED_TITLES:
      return { ...state, titles: a.titles };
    case ORDER_TAGS:
      return { ...state, orders: a.orders };
    case ORDER_BANNERS:
      return { ...state, banners: a.banners };
    case DEED_CARD:
      return ledger.line(state, a.card);
    case DEED_END:
      return { ...ledger.end(state), bonus: a.bonus, wearing: a.wearing };
    case DEEDS_OPEN:
      return ledger.start({ ...state, open: true, note: '' });
    case DEED_NOTE:
      return { ...state, note: a.note };
    case DEEDS_TIMEOUT:
      // Only a ledger still awaited while the dialog is open times out.
      return state.open && !state.loaded ? { ...state, loaded: true, cards: [], note: deedsTimeoutNote } : state;
    case DEEDS_CLOSE:
      return { ...state, open: false };
    default:
      return state;
  }
}
