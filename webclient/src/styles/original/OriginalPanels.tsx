// The Terminal style's text panels for the ravens and the ledger, at the Original screen's width.
import { TerminalDeeds } from '../../features/deeds/TerminalDeeds';
import { TerminalRavens } from '../../features/ravens/TerminalRavens';

/** The list lines of the ravens fit the 80-column screen inside its border. */
const originalRavenColumns = 78;

export function OriginalPanels({ ravensOpen }: { readonly ravensOpen: boolean }) {
  return ravensOpen ? <TerminalRavens width={originalRavenColumns} /> : <TerminalDeeds />;
}
