import { describe, expect, it } from 'vitest';
import { createAnswerGate, answerLockMs } from './answerGate';
import type { AnswerGateDeps } from './answerGate';

describe('answer controls', () => {
  function setup(buttons: string[], compass: boolean) {
    const sent: number[] = [];
    const dispatched: string[] = [];
    let timer: (() => void) | null = null;
    const offer = { buttons, compass };
    const deps: AnswerGateDeps = {
      current: () => offer,
      dispatch: (action) => dispatched.push(action.type),
      send: (index) => sent.push(index),
      setTimer: (callback, ms) => {
        expect(ms).toBe(answerLockMs);
        timer = callback;
      },
    };
    return {
      gate: createAnswerGate(deps),
      sent,
      dispatched,
      offer,
      elapse: () => timer?.(),
    };
  }

  const labels = ['Attack', 'Flee', '', '', '', '', '', 'Rest'];

  it('clears the buttons before sending an answer', () => {
    const { gate, sent, dispatched } = setup(labels, false);
    expect(gate.answer(1)).toBe(true);
    expect(dispatched).toEqual(['CLEAR_BUTTONS']);
    expect(sent).toEqual([1]);
  });

  it('takes the compass away before sending a move', () => {
    const { gate, sent, dispatched } = setup(labels, true);
    expect(gate.answer(9)).toBe(true);
    expect(dispatched).toEqual(['DEACTIVATE_COMPASS']);
    expect(sent).toEqual([9]);
  });

  it('sends one answer for two presses within 200 ms, and answers again after the lock', () => {
    const { gate, sent, elapse } = setup(labels, true);
    expect(gate.answer(0)).toBe(true);
    expect(gate.answer(1)).toBe(false);
    expect(gate.answer(12)).toBe(false);
    elapse();
    expect(gate.answer(1)).toBe(true);
    expect(sent).toEqual([0, 1]);
  });

  it.each([
    ['an empty label', labels, true, 2],
    ['the compass while it is off', labels, false, 12],
    ['an index beyond the compass', labels, true, 17],
    ['a negative index', labels, true, -1],
  ])('sends nothing for %s', (_name, buttons, compass, index) => {
    const { gate, sent, dispatched } = setup(buttons, compass);
    expect(gate.answer(index)).toBe(false);
    expect(sent).toEqual([]);
    expect(dispatched).toEqual([]);
  });

  it('reads the offer at the moment of the press', () => {
    const { gate, sent, offer } = setup(labels, false);
    offer.buttons = ['', '', '', '', '', '', '', ''];
    expect(gate.answer(0)).toBe(false);
    expect(sent).toEqual([]);
  });
});
