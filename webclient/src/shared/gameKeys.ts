// Whether a key press or a click is meant for the game's answer controls.

/** The parts of a key event that the guard reads. */
export interface GameKeyEvent {
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly altKey: boolean;
  readonly target: EventTarget | null;
}

/** What the guard reads of the page: its dialogs and their computed style. */
export interface DialogPage {
  querySelectorAll(selectors: string): ArrayLike<Element>;
  getComputedStyle(element: Element): Pick<CSSStyleDeclaration, 'visibility' | 'display'>;
}

const browserPage = (): DialogPage => ({
  querySelectorAll: (selectors) => document.querySelectorAll(selectors),
  getComputedStyle: (element) => window.getComputedStyle(element),
});

function isFormField(target: EventTarget | null): boolean {
  const element = target as Partial<HTMLElement> | null;
  if (!element || typeof element.tagName !== 'string') return false;
  const tag = element.tagName.toUpperCase();
  return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT' || element.isContentEditable === true;
}

/** Some dialog of the page is drawn: not hidden, displayed, and with a box on screen. */
export function dialogVisible(page: DialogPage = browserPage()): boolean {
  const dialogs = page.querySelectorAll('[role="dialog"], [role="alertdialog"]');
  for (let at = 0; at < dialogs.length; at += 1) {
    const dialog = dialogs[at];
    if (!dialog) continue;
    const style = page.getComputedStyle(dialog);
    if (style.visibility !== 'hidden' && style.display !== 'none' && dialog.getClientRects().length > 0) return true;
  }
  return false;
}

/**
 * True when a key press must not reach the game: a modifier is held, the focus is in a form
 * field or editable content, or a dialog is open.
 */
export function ignoreGameKey(event: GameKeyEvent, page: DialogPage = browserPage()): boolean {
  if (event.ctrlKey || event.metaKey || event.altKey) return true;
  if (isFormField(event.target)) return true;
  return dialogVisible(page);
}

/** The second or a later click of a double or multiple click. */
export function isRepeatClick(event: { readonly detail: number }): boolean {
  return event.detail > 1;
}

const nonTypingInputs: ReadonlySet<string> = new Set([
  'checkbox',
  'radio',
  'button',
  'submit',
  'reset',
  'range',
  'color',
  'file',
  'image',
  'hidden',
]);

/** True when keys typed now go into a text field. */
export function isTypingTarget(element: Element | null | undefined): boolean {
  const candidate = element as Partial<HTMLElement> | null | undefined;
  if (!candidate || typeof candidate.tagName !== 'string' || candidate.tagName === '') return false;
  if (candidate.isContentEditable === true || candidate.tagName === 'TEXTAREA') return true;
  if (candidate.tagName === 'INPUT') {
    const type = (candidate.getAttribute?.('type') ?? 'text').toLowerCase();
    return !nonTypingInputs.has(type);
  }
  return false;
}
