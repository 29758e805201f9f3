// The root of the component tree: start-up effects, the document's appearance, and the switch
// that shows the chosen style with the common dialogs.
import { useEffect } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../store/useClientSelector';
import { chatMarkdownDrawing } from '../features/chat/ChatMarkdown';
import { DialogBoundary } from '../features/dialogs/DialogBoundary';
import { dialogActions } from '../features/dialogs/dialogSlice';
import { EncounterOverlay } from '../features/encounters/EncounterOverlay';
import { drawnStyle } from '../features/settings/drawnStyle';
import { answerAccountPicker } from '../session/accountChoice';
import { AccountPicker } from '../session/AccountPicker';
import { OpenPageDialog, PasskeyGate } from '../session/PasskeyDialog';
import { trackAppearance } from '../shared/appearance/hooks';
import { appStart, startConnection } from './appStart';
import { PartBoundary } from '../shared/PartBoundary';
import { styleDialogSwitch, styleGame } from './styleSwitch';

let started = false;

export function App() {
  trackAppearance();
  const dispatch = useDispatch();
  const style = drawnStyle(useClientSelector((state) => state.settings.uiStyle));
  const Game = styleGame(style);
  const Dialogs = styleDialogSwitch(style);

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

  useEffect(() => {
    // The chat's Markdown parser is left out of the first frame. Fetched once the page is idle,
    // it is there before the first chat lines come, which then never show their raw syntax.
    const handle = window.requestIdleCallback(() => void chatMarkdownDrawing.load(), { timeout: 2000 });
    return () => window.cancelIdleCallback(handle);
  }, []);

  // A style not built yet shows the Modern style. Each part can fail on its own and leaves the
  // others playing; a failed overlay's notice closes it.
  return (
    <>
      <PartBoundary part="The game" resetKeys={[style]}>
        <Game />
      </PartBoundary>
      <PartBoundary part="The encounter" floating onClose={() => dispatch(dialogActions.setEncounter(undefined))}>
        <EncounterOverlay />
      </PartBoundary>
      <DialogBoundary>
        <Dialogs />
      </DialogBoundary>
      <PartBoundary part="The passkey window" floating onClose={() => dispatch(dialogActions.setPasskeyRequest(undefined))}>
        <PasskeyGate />
      </PartBoundary>
      {/* Closing the notice answers the question, as "Another account" would, so the sign-in goes on. */}
      <PartBoundary part="The account choice" floating onClose={() => answerAccountPicker(null)}>
        <AccountPicker />
      </PartBoundary>
      <PartBoundary part="The page window" floating onClose={() => dispatch(dialogActions.setOpenPage(undefined))}>
        <OpenPageDialog />
      </PartBoundary>
    </>
  );
}
