// On touch screens, scroll the page back into place after the on-screen keyboard closes or
// the visual viewport changes, unless the user has zoomed in or is still typing.
import { isTypingTarget } from '../shared/gameKeys';

/** A zoom above this is the user's own; the page is then left where it is. */
const zoomedIn = 1.05;
/** A viewport this much shorter than the tallest seen at its width has the keyboard open. */
const keyboardHeight = 120;
/** Less than this much scroll room is no scroll worth correcting. */
const minimumScroll = 120;
const checkDelays = [80, 400] as const;

export interface ViewportPage {
  readonly visualViewport: Pick<VisualViewport, 'scale' | 'width' | 'height' | 'addEventListener'> | null;
  matchMedia(query: string): { readonly matches: boolean };
  activeElement(): Element | null;
  /** The document element's scroll height minus its client height. */
  scrollRoom(): number;
  scrollY(): number;
  scrollTo(x: number, y: number): void;
  onFocusOut(listener: () => void): void;
  setTimeout(callback: () => void, ms: number): number;
  clearTimeout(id: number): void;
}

const browserViewportPage = (): ViewportPage => ({
  visualViewport: window.visualViewport ?? null,
  matchMedia: (query) => window.matchMedia(query),
  activeElement: () => document.activeElement,
  scrollRoom: () => document.documentElement.scrollHeight - document.documentElement.clientHeight,
  scrollY: () => window.scrollY,
  scrollTo: (x, y) => window.scrollTo(x, y),
  onFocusOut: (listener) => document.addEventListener('focusout', listener),
  setTimeout: (callback, ms) => window.setTimeout(callback, ms),
  clearTimeout: (id) => window.clearTimeout(id),
});

/** Installs the fix once; answers whether it was installed. */
export function mobileViewportFix(page: ViewportPage = browserViewportPage()): boolean {
  const viewport = page.visualViewport;
  if (!viewport || !page.matchMedia('(pointer: coarse)').matches) return false;

  const tallestAtWidth = new Map<number, number>();
  let pending: number[] = [];

  const check = (): void => {
    if (viewport.scale > zoomedIn) return;
    const width = Math.round(viewport.width);
    const height = viewport.height;
    const tallest = Math.max(tallestAtWidth.get(width) ?? 0, height);
    tallestAtWidth.set(width, tallest);
    if (isTypingTarget(page.activeElement()) && tallest - height >= keyboardHeight) return;
    const room = page.scrollRoom();
    const largest = room < minimumScroll ? 0 : room;
    if (page.scrollY() > largest) page.scrollTo(0, largest);
  };

  const checkSoon = (): void => {
    for (const id of pending) page.clearTimeout(id);
    pending = checkDelays.map((ms) => page.setTimeout(check, ms));
  };

  check();
  viewport.addEventListener('resize', checkSoon);
  page.onFocusOut(checkSoon);
  return true;
}
