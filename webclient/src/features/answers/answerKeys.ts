// The answer buttons' keys, shared by the styles that answer like Modern: the digit row, Space
// for the first labelled button, and the number pad and arrows for the compass while it is on.
import { useEffect, useRef } from 'react';
import type { AnswerControls } from './answerControls';
import { ignoreGameKey } from '../../shared/gameKeys';

const keypadCompass: Readonly<Record<string, number>> = {
  Numpad7: 8,
  Numpad8: 9,
  Numpad9: 10,
  Numpad4: 11,
  Numpad5: 12,
  Numpad6: 13,
  Numpad1: 14,
  Numpad2: 15,
  Numpad3: 16,
};

const arrowCompass: Readonly<Record<string, number>> = {
  ArrowUp: 9,
  ArrowLeft: 11,
  ArrowRight: 13,
  ArrowDown: 15,
};

/** What a key press does: the index it answers (or none), and whether the page must not act on it. */
export function answerKey(
  event: Pick<KeyboardEvent, 'code' | 'key'>,
  controls: Pick<AnswerControls, 'buttons' | 'compass'>,
): { index: number | null; swallow: boolean } {
  const digit = /^Digit([1-8])$/.exec(event.code);
  if (digit) return { index: Number(digit[1]) - 1, swallow: false };
  if (event.code === 'Space' || event.key === ' ') {
    const first = controls.buttons.findIndex((label) => label.trim() !== '');
    return { index: first === -1 ? null : first, swallow: true };
  }
  if (!controls.compass) return { index: null, swallow: false };
  const keypad = keypadCompass[event.code];
  if (keypad !== undefined) return { index: keypad, swallow: false };
  const arrow = arrowCompass[event.key];
  if (arrow !== undefined) return { index: arrow, swallow: true };
  return { index: null, swallow: false };
}

/** The window key handler of the answer controls, while the component that calls it is mounted. */
export function useAnswerKeys(controls: AnswerControls): void {
  const latest = useRef(controls);
  latest.current = controls;
  useEffect(() => {
    const onKey = (event: KeyboardEvent): void => {
      if (ignoreGameKey(event)) return;
      const { index, swallow } = answerKey(event, latest.current);
      if (swallow) event.preventDefault();
      if (index !== null) latest.current.answer(index);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
