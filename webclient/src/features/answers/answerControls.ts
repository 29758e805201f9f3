// The answer buttons and compass as every style but Legacy uses them.
import { useMemo } from 'react';
import { useDispatch, useStore } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { answerButton } from '../../link/packetDispatch';
import type { ButtonLabels } from './buttonsSlice';
import type { ClientState } from '../../store/clientStore';
import { createAnswerGate } from './answerGate';

export interface AnswerControls {
  readonly buttons: ButtonLabels;
  readonly compass: boolean;
  /** Answers 0-7 (the buttons) or 8-16 (the compass: NW, N, NE, W, Rest, E, SW, S, SE). */
  answer(index: number): void;
}

export function answerControls(): AnswerControls {
  const buttons = useClientSelector((state) => state.buttons);
  const compass = useClientSelector((state) => state.compass);
  const store = useStore<ClientState>();
  const dispatch = useDispatch();
  // One lock per mounted instance.
  const gate = useMemo(
    () =>
      createAnswerGate({
        current: () => store.getState(),
        dispatch,
        send: answerButton,
        setTimer: (callback, ms) => window.setTimeout(callback, ms),
      }),
    [store, dispatch],
  );
  return { buttons, compass, answer: (index) => void gate.answer(index) };
}
