// The eight answer labels (index 0 to 7); an empty label is no button.
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';

export const SET_BUTTONS = 'SET_BUTTONS';
export const CLEAR_BUTTONS = 'CLEAR_BUTTONS';
export const DEACTIVATE_COMPASS = 'DEACTIVATE_COMPASS';

/** Exactly eight labels. */
export type ButtonLabels = readonly string[];

export const emptyButtons: ButtonLabels = Object.freeze(['', '', '', '', '', '', '', '']);

export const setButtonsAction = plainAction(SET_BUTTONS, (buttons: ButtonLabels, compass: boolean) => ({ buttons, compass }));
export const clearButtons = plainAction(CLEAR_BUTTONS);
export const deactivateCompass = plainAction(DEACTIVATE_COMPASS);

const answerCreators = [setButtonsAction, clearButtons, deactivateCompass] as const;
export type AnswerAction = ActionsOf<typeof answerCreators>;
export type ClearButtonsAction = ReturnType<typeof clearButtons>;
export type DeactivateCompassAction = ReturnType<typeof deactivateCompass>;
/** The buttons' and the compass's own actions. */
export const answerActions = sliceActions(...answerCreators);

export function buttonsReducer(state: ButtonLabels = emptyButtons, action: ClientAction): ButtonLabels {
  const a = answerActions(action);
  switch (a?.type) {
    case SET_BUTTONS:
      return a.buttons;
    case CLEAR_BUTTONS:
    case DEACTIVATE_COMPASS:
      // Pressing an answer or a compass direction takes away both the buttons and the compass.
      return emptyButtons;
    default:
      return state;
  }
}
