// The server's dialogs as every style shows them, each inside its own boundary: a dialog that
// cannot be drawn floats a short notice instead, and the next dialog is drawn afresh.
import type { ReactNode } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { PartBoundary } from '../../shared/PartBoundary';
import { gameConnection } from '../../link/gameConnection';
import { dialogActions, DialogType } from './dialogSlice';

/** The kinds that are questions: the server waits for an answer, or for the player to cancel. */
const questions: ReadonlySet<DialogType | undefined> = new Set([DialogType.String, DialogType.Password, DialogType.Player, DialogType.Coordinates]);

export function DialogBoundary({ children }: { readonly children: ReactNode }) {
  const dispatch = useDispatch();
  const type = useClientSelector((state) => state.dialog.type);
  const data = useClientSelector((state) => state.dialog.data);
  // Closing the notice closes the dialog as its own close would: a question is cancelled.
  const close = (): void => {
    if (questions.has(type)) gameConnection.sendCancel();
    dispatch(dialogActions.clear());
  };
  return (
    <PartBoundary part="This window" floating onClose={close} resetKeys={[type, data]}>
      {children}
    </PartBoundary>
  );
}
