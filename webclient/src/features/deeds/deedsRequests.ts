// The chat commands of the ledger of deeds, and the request that each opening of it makes.
import { useEffect } from 'react';
import { useDispatch } from 'react-redux';
import { gameConnection } from '../../link/gameConnection';
import { deedsTimeout } from './deedsSlice';

/** How long the ledger may take to answer before the dialog says so. */
export const deedsAnswerMs = 8_000;
/** The ledger is asked again this long after a title change, to show it. */
export const titleRefreshMs = 400;

export interface DeedsSender {
  sendChat(text: string): unknown;
  setTimer(callback: () => void, ms: number): unknown;
}

const pageSender: DeedsSender = {
  sendChat: (text) => gameConnection.sendChat(text),
  setTimer: (callback, ms) => window.setTimeout(callback, ms),
};

export function requestDeeds(sender: DeedsSender = pageSender): void {
  sender.sendChat('/deedcards');
}

/** Wears the deed of that number as the title, or takes the title off without one. */
export function wearTitle(num?: number, sender: DeedsSender = pageSender): void {
  sender.sendChat(num === undefined ? '/title none' : `/title ${num}`);
  sender.setTimer(() => requestDeeds(sender), titleRefreshMs);
}

/** Asks for the ledger whenever `open` becomes true, and notes silence after 8 s. */
export function useDeedsRequest(open: boolean): void {
  const dispatch = useDispatch();
  useEffect(() => {
    if (!open) return undefined;
    requestDeeds();
    const timer = window.setTimeout(() => dispatch(deedsTimeout()), deedsAnswerMs);
    return () => window.clearTimeout(timer);
  }, [open, dispatch]);
}
