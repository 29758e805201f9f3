// Whether the compass is offered; set with the buttons, taken away with them.
import type { ClientAction } from '../../store/plainAction';
import { CLEAR_BUTTONS, DEACTIVATE_COMPASS, SET_BUTTONS, answerActions } from './buttonsSlice';

export function compassReducer(state = false, action: ClientAction): boolean {
  const a = answerActions(action);
  switch (a?.type) {
    case SET_BUTTONS:
      return a.compass;
    case CLEAR_BUTTONS:
    case DEACTIVATE_COMPASS:
      return false;
    default:
      return state;
  }
}
