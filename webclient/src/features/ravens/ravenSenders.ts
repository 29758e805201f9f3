// The chat commands of the ravens: asking for the lists, sending, putting away and removing.
import { cutToBytes } from '../chat/chatText';
import { gameConnection } from '../../link/gameConnection';
import { clientStore } from '../../store/clientStore';
import type { StoreDispatch } from '../../store/storeAction';
import { cleanRavenText, isAnswerableName } from './ravenText';
import { ravenGone, ravenResult, ravensTab, type RavensTab } from './ravensSlice';

export const ravenTakesWing = 'Your raven takes wing…';
export const ravenNotSent = 'Your raven was not sent: the realm is not connected just now. Your message is kept; try again in a moment.';
export const ravenNeedsOneName = 'A raven flies to one character: write the name without blanks.';

export interface RavenSenderDeps {
  readonly dispatch: StoreDispatch;
  /** Sends a chat command. */
  sendChat(text: string): void;
  /** Sends a chat text only when the connection can carry it now; false when it was not sent. */
  sendChatNow(text: string): boolean;
}

/** What became of a raven: sent, or why not (the draft is then kept). */
export type RavenSendOutcome = 'sent' | 'empty' | 'recipient' | 'notSent';

export function createRavenSender(deps: RavenSenderDeps) {
  return {
    requestRavens(): void {
      deps.sendChat('/ravens');
    },

    /**
     * Sends a raven to exactly the character named. A name with blanks inside is refused rather
     * than cut to its first word, which would deliver the letter to somebody else.
     */
    sendRaven(to: string, text: string): RavenSendOutcome {
      const recipient = to.trim();
      const message = cleanRavenText(text);
      if (recipient === '' || message === '') return 'empty';
      if (!isAnswerableName(recipient)) return 'recipient';
      // The command travels in one chat packet, whose text is cut to its byte limit.
      if (!deps.sendChatNow(cutToBytes(`/raven ${recipient.replace(/\0/g, '')} ${message}`))) return 'notSent';
      deps.dispatch(ravenResult(ravenTakesWing));
      return 'sent';
    },

    /** Takes the raven out of its list at once, before the realm confirms. */
    removeRaven(id: number, sent: boolean): void {
      deps.dispatch(ravenGone(id, sent));
      deps.sendChat(sent ? `/ravens sent delete-id ${id}` : `/ravens delete-id ${id}`);
    },

    putAwayReadRavens(): void {
      deps.sendChat('/ravens clear');
    },

    switchRavensTab(tab: RavensTab): void {
      deps.dispatch(ravensTab(tab));
      deps.sendChat(tab === 'sent' ? '/ravens sent' : '/ravens');
    },
  };
}

export type RavenSender = ReturnType<typeof createRavenSender>;

let pageSender: RavenSender | null = null;

/** The page's raven commands, over the page's store and connection. */
export function ravenSender(): RavenSender {
  pageSender ??= createRavenSender({
    dispatch: (action) => clientStore().dispatch(action),
    sendChat: (text) => gameConnection.sendChat(text),
    sendChatNow: (text) => gameConnection.sendChatNow(text),
  });
  return pageSender;
}
