// The dialogs and game screens that every Modern layout ends with.
import { BlackjackTable } from '../../features/blackjack/BlackjackTable';
import { DeathCard } from '../../features/cards/CardModals';
import { DeedsDialog } from '../../features/deeds/DeedsDialog';
import { ForgeOverlay } from '../../features/forge/ForgeOverlay';
import { DuelDialog } from '../../features/players/DuelDialog';
import { RavensDialog } from '../../features/ravens/RavensDialog';

export function ModernHosts() {
  return (
    <>
      <RavensDialog />
      <DeedsDialog />
      <DeathCard />
      <DuelDialog />
      <BlackjackTable />
      <ForgeOverlay />
    </>
  );
}
