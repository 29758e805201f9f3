// A busy evening in the realm: what it puts on the screen at once, for the window-size tests in
// Chromium (browser/windowSizes.test.ts) and in the program (desktop/window_sizes_realm.ts).
import type { RealmSession } from './fakeRealm.ts';
import { answerChat, ledgerAnswers, sampleLedgerBook } from './ledgers.ts';
import { addPlayer, chatActivate, chatLine } from './social.ts';
import { sendRealm, sendRealmClock, sendRealmGoal } from './world.ts';

/** Four players, chat with a mention, a link and staff, a dozen story lines and eight answers. */
export function busyEvening(session: RealmSession): void {
  chatActivate(session);
  sendRealm(session, 0);
  for (const [name, info] of [
    ['Thalion', 'F-3'],
    ['Alan', 'EK-3'],
    ['Beatrix Underhill', 'DH-3'],
    ['Zed', 'M-4'],
  ] as const) {
    addPlayer(session, name, info);
  }
  sendRealmClock(session, { time: '14:05', season: 'Early Winter', date: 'the 3rd of Narvinyë' });
  const now = Math.floor(Date.now() / 1000);
  sendRealmGoal(session, { progress: 420, target: 1000, ends: now + 86_400 * 3, top: [['Alan', 40], ['Thalion', 22]] });
  const story = [
    'You stand at the edge of the Old Forest.',
    'The trees lean close, and the path narrows between their roots.',
    'A cold wind carries the smell of rain from the hills.',
    'Somewhere to the north a crow calls twice and falls silent.',
    'You find 12 gold coins under a fallen branch.',
    'An old signpost points east, its letters worn away by years of weather.',
    'Your footsteps are soft on the moss.',
    'A goblin scout watches you from the shadows of an elder oak.',
    'The goblin scout attacks! You take 4 damage.',
    'You strike the goblin scout for 9 damage.',
    'The goblin scout flees into the undergrowth.',
    'The path splits: one way climbs toward the barrow-downs, the other follows the stream.',
  ];
  for (const line of story) session.writeLine(line);
  chatLine(session, '(3) - Alan: well met, @Thalion! the inn is open tonight');
  chatLine(session, '(3) - Beatrix Underhill: the map is at https://morvendel.example/news/maps-of-the-west');
  chatLine(session, '[Staff] Ann: the realm restarts in ten minutes for a short update');
  chatLine(session, '(3) - *Zed waves from across the clearing');
  // The compass and eight answers.
  session.sendPacket(21, 'Attack', 'Flee', 'Look around', 'Move To', 'Search the roots', 'Follow the stream', 'Climb', 'Rest');
}

/**
 * The evening's ravens and deeds: the realm lets ravens be deleted and the Sent list be read, and
 * answers the chat commands of ravens and deeds (four ravens in the inbox, the last "Bring rope.")
 * until stopped.
 */
export function answerBusyLedgers(session: RealmSession): { stop(): void } {
  session.writeLine('MORVENDEL_RAVEN_CAPS:delete sent');
  const book = sampleLedgerBook();
  const now = Math.floor(Date.now() / 1000);
  book.inbox.push(
    `MORVENDEL_RAVEN:3:${now - 86_400}:0:Beatrix Underhill:The stream runs clear again past the mill.`,
    `MORVENDEL_RAVEN:2:${now - 172_800}:0:Zed:Bring rope.`,
  );
  return answerChat(session, ledgerAnswers(book));
}
