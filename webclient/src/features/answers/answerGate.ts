// The answer controls' short lock: one answer, then nothing for 200 ms, and nothing for a
// label or a compass that is not on offer.
import { clearButtons, deactivateCompass } from './buttonsSlice';
import type { ButtonLabels, ClearButtonsAction, DeactivateCompassAction } from './buttonsSlice';

export const answerLockMs = 200;

/** The first compass index: 8-16 are NW, N, NE, W, Rest, E, SW, S, SE. */
export const firstCompassIndex = 8;
export const lastCompassIndex = 16;

export interface AnswerGateDeps {
  /** The labels and compass on offer now. */
  current(): { readonly buttons: ButtonLabels; readonly compass: boolean };
  dispatch(action: ClearButtonsAction | DeactivateCompassAction): void;
  /** Sends the answer (the page's `answerButton`). */
  send(index: number): void;
  setTimer(callback: () => void, ms: number): unknown;
}

export interface AnswerGate {
  /** Answers an index 0-16; true when it was sent. */
  answer(index: number): boolean;
}

export function createAnswerGate(deps: AnswerGateDeps): AnswerGate {
  let locked = false;
  return {
    answer(index) {
      if (locked || !Number.isInteger(index) || index < 0 || index > lastCompassIndex) return false;
      const { buttons, compass } = deps.current();
      const isButton = index < firstCompassIndex;
      if (isButton && (buttons[index] ?? '') === '') return false;
      if (!isButton && !compass) return false;
      locked = true;
      deps.setTimer(() => {
        locked = false;
      }, answerLockMs);
      deps.dispatch(isButton ? clearButtons() : deactivateCompass());
      deps.send(index);
      return true;
    },
  };
}
