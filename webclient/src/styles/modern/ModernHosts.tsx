// The dialogs and game screens that every Modern layout ends with. The ravens, the ledger, the
// gambler's table and the forge load their code when they first open: the first frame needs none.
import { LazyBlackjackTable } from '../../features/blackjack/lazyBlackjackTable';
import { DeathCard } from '../../features/cards/CardModals';
import { LazyDeedsDialog } from '../../features/deeds/lazyDeedsDialog';
import { LazyForgeOverlay } from '../../features/forge/lazyForgeOverlay';
import { DuelDialog } from '../../features/players/DuelDialog';
import { LazyRavensDialog } from '../../features/ravens/lazyRavensDialog';

export function ModernHosts() {
  return (
    <>
      <LazyRavensDialog />
      <LazyDeedsDialog />
      <DeathCard />
      <DuelDialog />
      <LazyBlackjackTable />
      <LazyForgeOverlay />
    </>
  );
}
