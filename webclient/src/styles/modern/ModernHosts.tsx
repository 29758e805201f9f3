// The dialogs and game screens that every Modern layout ends with.
import { DeedsDialog } from '../../features/deeds/DeedsDialog';

export function ModernHosts() {
  return (
    <>
      <DeedsDialog />
    </>
  );
}
