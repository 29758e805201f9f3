// A mention of the player in chat, as the line router reports it: counted in the chat slice,
// a short ping (unless switched off), and a flashing title while the page is hidden.
import { clientStore } from '../../store/clientStore';
import { settingOn } from '../../session/settings';
import { mentioned } from './chatSlice';

/** What the ping needs of the browser's audio. */
type AudioContextMaker = new () => AudioContext;

let audio: AudioContext | null = null;

/** A rising two-tone ping; nothing where the page has no audio, and audio errors are ignored. */
export function playMentionPing(maker: AudioContextMaker | undefined = globalThis.AudioContext): void {
  try {
    if (!maker) return;
    audio ??= new maker();
    const now = audio.currentTime;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'sine';
    oscillator.frequency.setValueAtTime(880, now);
    oscillator.frequency.exponentialRampToValueAtTime(1320, now + 0.12);
    gain.gain.setValueAtTime(0.0001, now);
    gain.gain.exponentialRampToValueAtTime(0.08, now + 0.02);
    gain.gain.exponentialRampToValueAtTime(0.0001, now + 0.35);
    oscillator.connect(gain);
    gain.connect(audio.destination);
    oscillator.start(now);
    oscillator.stop(now + 0.4);
  } catch {
    // A ping is a nicety: without working audio the mention is still counted and shown.
  }
}

/** How often the flashing title changes. */
export const titleFlashMs = 1200;

export interface TitleFlashDeps {
  readonly document: Pick<Document, 'title' | 'visibilityState' | 'addEventListener' | 'removeEventListener'>;
  setInterval(callback: () => void, ms: number): number;
  clearInterval(handle: number): void;
}

/** The title flash of one page: `flash(sender)` while hidden; the page's return ends it. */
export function createTitleFlash(deps: TitleFlashDeps): { flash(sender: string): void } {
  const { document: page } = deps;
  let timer: number | null = null;
  let savedTitle = '';

  const stop = (): void => {
    if (page.visibilityState !== 'visible' || timer === null) return;
    deps.clearInterval(timer);
    timer = null;
    page.title = savedTitle;
    page.removeEventListener('visibilitychange', stop);
  };

  return {
    flash(sender) {
      if (page.visibilityState !== 'hidden') return;
      if (timer === null) {
        savedTitle = page.title;
        page.addEventListener('visibilitychange', stop);
      } else {
        deps.clearInterval(timer);
      }
      let showName = true;
      timer = deps.setInterval(() => {
        page.title = showName ? `@ ${sender} mentioned you` : savedTitle;
        showName = !showName;
      }, titleFlashMs);
    },
  };
}

let pageFlash: { flash(sender: string): void } | null = null;

/** Flashes the page's title with the sender's name while the page is hidden. */
export function flashMentionTitle(sender: string): void {
  pageFlash ??= createTitleFlash({
    document,
    setInterval: (callback, ms) => window.setInterval(callback, ms),
    clearInterval: (handle) => window.clearInterval(handle),
  });
  pageFlash.flash(sender);
}

export function noteMention(sender: string): void {
  const store = clientStore();
  store.dispatch(mentioned(sender));
  if (settingOn(store.getState().settings, 'mentionSound')) playMentionPing();
  flashMentionTitle(sender);
}
