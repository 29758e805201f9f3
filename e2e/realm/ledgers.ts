// The realm's answers to the chat commands of ravens and deeds: each command the client sends
// is answered with the tag lines a realm writes, from a book that a test may change.
import type { RealmSession } from './fakeRealm.ts';

/** The lines that answer one chat command, or nothing to leave it unanswered. */
export type ChatAnswer = (command: string) => readonly string[] | undefined;

export interface LedgerBook {
  /** Lines for "/ravens", before the end line. */
  inbox: string[];
  /** Lines for "/ravens sent", before the end line; null keeps the list from ever ending. */
  sent: string[] | null;
  /** Lines for "/deedcards", ending with its end line; null leaves the ledger silent. */
  deeds: string[] | null;
}

/** An inbox, a Sent list with receipts and a ledger like a realm's, for a character called Thalion. */
export function sampleLedgerBook(): LedgerBook {
  const now = Math.floor(Date.now() / 1000);
  return {
    inbox: [
      `MORVENDEL_RAVEN:5:${now - 600}:1:The Bank of Minas:Your loan is due`,
      `MORVENDEL_RAVEN:4:${now - 7_200}:0:Ann:Meet me at the Prancing Pony.`,
    ],
    sent: [
      `MORVENDEL_RAVEN_SENT:12:${now - 3_600}:Ann:see you: at noon:${now - 120}`,
      `MORVENDEL_RAVEN_SENT:11:${now - 90_000}:Bob:Are you coming?:0`,
    ],
    deeds: [
      'MORVENDEL_DEED:3:2:5:40:100:Dragonbane',
      'MORVENDEL_DEED:4:5:5:0:0:Old Friend',
      'MORVENDEL_DEED:7:1:3:1500:10000:Walker of the Long Roads',
      'MORVENDEL_DEED:9:0:3:2:10:Riddle-master',
      'MORVENDEL_DEEDS_END:5:10:2:Old Friend',
    ],
  };
}

/** What the book answers: the lists with their end lines, and nothing for any other command. */
export function ledgerAnswers(book: LedgerBook): ChatAnswer {
  return (command) => {
    if (command === '/ravens') return [...book.inbox, 'MORVENDEL_RAVEN_END'];
    if (command === '/ravens sent') return book.sent === null ? [] : [...book.sent, 'MORVENDEL_RAVEN_SENT_END'];
    if (command === '/deedcards') return book.deeds ?? [];
    return undefined;
  };
}

/** Answers every chat packet of the session as it arrives; `stop` ends the answering. */
export function answerChat(session: RealmSession, answer: ChatAnswer): { stop(): void; readonly commands: string[] } {
  const commands: string[] = [];
  let seen = 0;
  const timer = setInterval(() => {
    const packets = session.packets;
    for (; seen < packets.length; seen++) {
      const packet = packets[seen];
      if (packet?.kind !== 'chat') continue;
      commands.push(packet.value);
      for (const line of answer(packet.value) ?? []) session.writeLine(line);
    }
  }, 10);
  return {
    commands,
    stop: () => clearInterval(timer),
  };
}
