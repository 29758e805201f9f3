// The common dialogs, except while the screen answers the open prompt itself.
import { useSelector } from 'react-redux';
import { DialogSwitch } from '../../features/dialogs/DialogSwitch';
import type { ClientState } from '../../store/clientStore';
import { originalPromptKind } from './originalPrompt';

export function OriginalDialogs() {
  const inline = useSelector((state: ClientState) => originalPromptKind(state.dialog) !== 'none');
  return inline ? null : <DialogSwitch />;
}
