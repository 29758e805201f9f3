// The dialogs and game screens that every Modern layout ends with.
import { DeedsDialog } from '../../features/deeds/DeedsDialog';
import { DuelDialog } from '../../features/players/DuelDialog';

export function ModernHosts() {
  return (
    <>
      <DeedsDialog />
      <DuelDialog />
    </>
  );
}
