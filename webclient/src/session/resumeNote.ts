// The small status notice at the top of the page while the realm restarts: a pill in most
// styles, a line of terminal text in the Terminal and Original styles. It never takes input.
import { UiStyle } from '../config';
import { originalAmber, shownStyle } from './settings';
import type { Settings } from './settings';
import { statusLook, statusPillShape, statusPlacement } from '../link/statusLook';

export type ResumeNoteKind = 'restarting' | 'reconnecting' | 'back' | 'failed' | 'gaveUp';

export const resumeNotes: Readonly<Record<ResumeNoteKind, string>> = Object.freeze({
  restarting: 'The realm blinks for a new version…',
  reconnecting: 'The realm blinks for a new version… coming back',
  back: 'Back in the realm.',
  failed: 'Your place could not be kept through the restart. Please sign in again.',
  gaveUp: 'The realm is taking longer than usual to come back.',
});

/** How long the notices that go away by themselves stay, in milliseconds. */
export const resumeNoteStays = Object.freeze({ back: 3_000, failed: 10_000, gaveUp: 12_000 });

export const resumeNoteId = 'morvendel-resume';

type NoteStyle = Partial<Record<'position' | 'top' | 'left' | 'transform' | 'zIndex' | 'maxWidth' | 'pointerEvents' | 'textAlign' | 'background' | 'color' | 'border' | 'borderRadius' | 'padding' | 'font' | 'boxShadow', string>>;

const commonLook: NoteStyle = {
  ...statusPlacement,
  zIndex: '2001',
  maxWidth: '92vw',
  pointerEvents: 'none',
  textAlign: 'center',
};

const terminalLook = (amber: boolean): NoteStyle => ({
  background: '#000',
  color: amber ? '#ffb000' : '#41ff6e',
  border: '1px solid currentColor',
  borderRadius: '0',
  padding: '2px 10px',
  font: '14px "Courier New", Courier, monospace',
  boxShadow: 'none',
});

const pillLook: NoteStyle = { ...statusLook, ...statusPillShape };

/** Shows the notice of `kind` in the look of the chosen style, or removes it (null). */
export function showResumeNote(kind: ResumeNoteKind | null, page: Document, settings: Settings): void {
  const existing = page.getElementById(resumeNoteId);
  if (kind === null) {
    existing?.remove();
    return;
  }
  let note = existing;
  if (!note) {
    note = page.createElement('div');
    note.id = resumeNoteId;
    note.setAttribute('role', 'status');
    note.setAttribute('aria-live', 'polite');
    page.body.appendChild(note);
  }
  const style = shownStyle(settings);
  const terminal = style === UiStyle.Terminal || style === UiStyle.Original;
  note.textContent = terminal ? `* ${resumeNotes[kind]}` : resumeNotes[kind];
  const look = terminal ? terminalLook(style === UiStyle.Original && originalAmber(settings)) : pillLook;
  Object.assign(note.style, commonLook, look);
}
