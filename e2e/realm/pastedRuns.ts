// Long realm lines without blanks that have places to break of their own: words joined by
// hyphens, and a web address as a player pastes one into the story or the chat. The page must
// draw them as it draws any text, breaking them where the same text drawn plainly breaks.
import type { RealmSession } from './fakeRealm.ts';
import { chatLine } from './social.ts';

/** A story line of 6,000 words joined by hyphens (30,000 characters). */
export const hyphenedWords = 'word-'.repeat(6000);

/** A web address of 300 characters with hyphens, "&", "=", "#" and "%20", but no blank. */
export const pastedAddress =
  'https://maps.morvendel.example/grey-havens/the-newest-first&second-road=north-west%20of-the-grey-havens-and-back#c8e6d0-b9f2a7-' +
  'he-grey-havens-and-the-long-road-east&rest=the-inn-at-the-crossing%20of-the-brandywine-river-and-the-old-forest-road-c8e6d0b9f2a7-' +
  '&next=the-road-to-the-lonely-mountain-and-o';

/** Sends the story line of words joined by hyphens. */
export function sendHyphenedWords(session: RealmSession): void {
  session.writeLine(hyphenedWords);
}

/** Sends the address in a story line and in a chat line. */
export function sendPastedAddress(session: RealmSession): void {
  session.writeLine(`The signpost reads ${pastedAddress} in old letters.`);
  chatLine(session, `(3) - Alan: the way is ${pastedAddress}`);
}
