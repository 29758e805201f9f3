// The root of the component tree: start-up effects, the document's appearance, and the switch
// that shows the chosen style with the common dialogs.
import { Suspense, lazy, useEffect } from 'react';
import { useSelector } from 'react-redux';
import { UiStyle } from '../config';
import { DialogSwitch } from '../features/dialogs/DialogSwitch';
import { EncounterOverlay } from '../features/encounters/EncounterOverlay';
import { AccountPicker } from '../session/AccountPicker';
import { OpenPageDialog, PasskeyGate } from '../session/PasskeyDialog';
import { ModernGame } from '../styles/modern/ModernGame';
import { trackAppearance } from './appearance/hooks';
import { appStart, startConnection } from './appStart';
import { drawnStyle } from './styleSwitch';
import type { ClientState } from '../store/clientStore';

// The Legacy style's code loads when it is first chosen.
const LegacyGame = lazy(() => import('../styles/legacy/LegacyGame'));

let started = false;

export function App() {
  trackAppearance();
  const style = drawnStyle(useSelector((state: ClientState) => state.settings.uiStyle));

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

  // The Terminal, Java and Original styles show the Modern style until they are built.
  return (
    <>
      {style === UiStyle.Legacy ? (
        <Suspense fallback={null}>
          <LegacyGame />
        </Suspense>
      ) : (
        <ModernGame />
      )}
      <EncounterOverlay />
      <DialogSwitch />
      <PasskeyGate />
      <AccountPicker />
      <OpenPageDialog />
    </>
  );
}
