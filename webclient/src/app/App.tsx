// The root of the component tree: start-up effects, the document's appearance, and the switch
// that shows the chosen style with the common dialogs.
import { useEffect } from 'react';
import { DialogSwitch } from '../features/dialogs/DialogSwitch';
import { EncounterOverlay } from '../features/encounters/EncounterOverlay';
import { AccountPicker } from '../session/AccountPicker';
import { OpenPageDialog, PasskeyGate } from '../session/PasskeyDialog';
import { ModernGame } from '../styles/modern/ModernGame';
import { trackAppearance } from './appearance/hooks';
import { appStart, startConnection } from './appStart';

let started = false;

export function App() {
  trackAppearance();

  useEffect(() => {
    const start = appStart();
    if (!start) return undefined;
    // The connection is made once per page, whatever remounts.
    if (!started) {
      started = true;
      void startConnection(start);
    }
    window.addEventListener('click', start.externalLinkHandler);
    window.addEventListener('auxclick', start.externalLinkHandler);
    return () => {
      window.removeEventListener('click', start.externalLinkHandler);
      window.removeEventListener('auxclick', start.externalLinkHandler);
    };
  }, []);

  // The Legacy, Terminal, Java and Original styles show the Modern style until they are built.
  return (
    <>
      <ModernGame />
      <EncounterOverlay />
      <DialogSwitch />
      <PasskeyGate />
      <AccountPicker />
      <OpenPageDialog />
    </>
  );
}
