// The eight answer labels (index 0 to 7); an empty label is no button.
import { asSliceAction, type ClientAction } from '../../store/plainAction';

export const SET_BUTTONS = 'SET_BUTTONS';
export const CLEAR_BUTTONS = 'CLEAR_BUTTONS';
export const DEACTIVATE_COMPASS = 'DEACTIVATE_COMPASS';

/** Exactly eight labels. */
export type ButtonLabels = readonly string[];

export const emptyButtons: ButtonLabels = Object.freeze(['', '', '', '', '', '', '', '']);

export interface SetButtonsAction {
  readonly type: typeof SET_BUTTONS;
  readonly buttons: ButtonLabels;
  readonly compass: boolean;
}
export interface ClearButtonsAction {
  readonly type: typeof CLEAR_BUTTONS;
}
export interface DeactivateCompassAction {
  readonly type: typeof DEACTIVATE_COMPASS;
}
export type AnswerAction = SetButtonsAction | ClearButtonsAction | DeactivateCompassAction;

export const setButtonsAction = (buttons: ButtonLabels, compass: boolean): SetButtonsAction => ({
  type: SET_BUTTONS,
  buttons,
  compass,
});
export const clearButtons = (): ClearButtonsAction => ({ type: CLEAR_BUTTONS });
export const deactivateCompass = (): DeactivateCompassAction => ({ type: DEACTIVATE_COMPASS });

export function buttonsReducer(state: ButtonLabels = emptyButtons, action: ClientAction): ButtonLabels {
  const a = asSliceAction<AnswerAction>(action);
  switch (a.type) {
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
