// The common dialogs, except while the screen answers the open prompt itself.
import { DialogSwitch } from '../../features/dialogs/DialogSwitch';
import { useOriginalPromptPlace } from './promptPlace';

export function OriginalDialogs() {
  return useOriginalPromptPlace().kind === 'none' ? <DialogSwitch /> : null;
}
