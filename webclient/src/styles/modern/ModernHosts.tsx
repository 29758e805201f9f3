// The dialogs and game screens that every Modern layout ends with.
import { DeathCard } from '../../features/cards/CardModals';
import { DeedsDialog } from '../../features/deeds/DeedsDialog';
import { DuelDialog } from '../../features/players/DuelDialog';

export function ModernHosts() {
  return (
    <>
      <DeedsDialog />
      <DeathCard />
      <DuelDialog />
    </>
  );
}
