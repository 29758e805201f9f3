import { describe, expect, it, vi } from 'vitest';
import { ignoreGameKey, isRepeatClick, isTypingTarget } from './gameKeys';
import type { DialogPage } from './gameKeys';

/** A stand-in for an element: its tag, editability, type attribute and on-screen boxes. */
function element(tagName: string, options: { editable?: boolean; type?: string; boxes?: number } = {}): Element {
  return {
    tagName,
    isContentEditable: options.editable ?? false,
    getAttribute: (name: string) => (name === 'type' ? (options.type ?? null) : null),
    getClientRects: () => ({ length: options.boxes ?? 1 }),
  } as unknown as Element;
}

/** A page holding the given dialogs, each with its computed visibility and display. */
function pageWith(dialogs: { el: Element; visibility?: string; display?: string }[]): DialogPage {
  return {
    querySelectorAll: () => dialogs.map((dialog) => dialog.el),
    getComputedStyle: (el) => {
      const found = dialogs.find((dialog) => dialog.el === el);
      return { visibility: found?.visibility ?? 'visible', display: found?.display ?? 'block' };
    },
  };
}

const key = (target: Element | null, modifiers: Partial<Record<'ctrlKey' | 'metaKey' | 'altKey', boolean>> = {}) => ({
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  target,
  ...modifiers,
});

describe('ignoreGameKey', () => {
  const body = element('BODY');
  const noDialogs = pageWith([]);

  it.each([
    ['a plain key on the page', key(body), noDialogs, false],
    ['Ctrl held', key(body, { ctrlKey: true }), noDialogs, true],
    ['Meta held', key(body, { metaKey: true }), noDialogs, true],
    ['Alt held', key(body, { altKey: true }), noDialogs, true],
    ['focus in the chat field', key(element('INPUT')), noDialogs, true],
    ['focus in a check box', key(element('INPUT', { type: 'checkbox' })), noDialogs, true],
    ['focus in a text area', key(element('TEXTAREA')), noDialogs, true],
    ['focus in a selection', key(element('SELECT')), noDialogs, true],
    ['focus in editable content', key(element('DIV', { editable: true })), noDialogs, true],
    ['a visible modal dialog', key(body), pageWith([{ el: element('SECTION') }]), true],
    ['a dialog hidden by visibility', key(body), pageWith([{ el: element('SECTION'), visibility: 'hidden' }]), false],
    ['a dialog not displayed', key(body), pageWith([{ el: element('SECTION'), display: 'none' }]), false],
    ['a dialog without a box', key(body), pageWith([{ el: element('SECTION', { boxes: 0 }) }]), false],
  ])('%s: %s', (_name, event, page, ignored) => {
    expect(ignoreGameKey(event, page)).toBe(ignored);
  });

  it('asks for both dialog roles', () => {
    const querySelectorAll = vi.fn(() => []);
    ignoreGameKey(key(body), { querySelectorAll, getComputedStyle: () => ({ visibility: '', display: '' }) });
    expect(querySelectorAll).toHaveBeenCalledWith('[role="dialog"], [role="alertdialog"]');
  });
});

describe('isTypingTarget and isRepeatClick', () => {
  it.each([
    ['nothing', null, false],
    ['a text input without a type', element('INPUT'), true],
    ['a search input', element('INPUT', { type: 'search' }), true],
    ['a password input', element('INPUT', { type: 'password' }), true],
    ['a check box', element('INPUT', { type: 'checkbox' }), false],
    ['a range', element('INPUT', { type: 'range' }), false],
    ['a text area', element('TEXTAREA'), true],
    ['editable content', element('DIV', { editable: true }), true],
    ['a button', element('BUTTON'), false],
  ])('%s: %s', (_name, el, typing) => {
    expect(isTypingTarget(el)).toBe(typing);
  });

  it('counts every click after the first of a multiple click as a repeat', () => {
    expect([1, 2, 3].map((detail) => isRepeatClick({ detail }))).toEqual([false, true, true]);
  });
});
