// The Terminal style: the whole game as the text screen of an old phosphor terminal.
import { useEffect, useRef, useState } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { answerControls } from '../../features/answers/answerControls';
import { PartBoundary } from '../../shared/PartBoundary';
import { ignoreGameKey } from '../../shared/gameKeys';
import { openDeeds } from '../../features/deeds/deedsSlice';
import { TerminalDeeds } from '../../features/deeds/TerminalDeeds';
import { RealmMapDialog } from '../../features/maps/RealmMapDialog';
import { DuelDialog } from '../../features/players/DuelDialog';
import { ReportDialog } from '../../features/players/ReportDialog';
import { openRavens } from '../../features/ravens/ravensSlice';
import { TerminalRavens } from '../../features/ravens/TerminalRavens';
import { TerminalChat } from './TerminalChat';
import { TerminalChoices } from './TerminalChoices';
import { readTerminalColour, writeTerminalColour } from './terminalColour';
import type { TerminalColour } from './terminalColour';
import { TerminalCommands } from './TerminalCommands';
import { TerminalGoalLine } from './TerminalGoalLine';
import { TerminalScreen } from './TerminalScreen';
import { TerminalStatus } from './TerminalStatus';
import { terminalKeyAction } from './terminalText';
import { TerminalWho } from './TerminalWho';
import './terminal.css';

export function TerminalGame() {
  const dispatch = useDispatch();
  const ravensOpen = useClientSelector((state) => state.ravens.open);
  const deedsOpen = useClientSelector((state) => state.deeds.open);
  const [colour, setColour] = useState<TerminalColour>(() => readTerminalColour(window.localStorage));
  const [reported, setReported] = useState<string | null>(null);
  const [mapOpen, setMapOpen] = useState(false);
  const chatField = useRef<HTMLInputElement>(null);
  const controls = answerControls();

  const changeColour = (next: TerminalColour): void => {
    setColour(next);
    writeTerminalColour(window.localStorage, next);
  };

  const keyState = useRef({ controls, story: true });
  keyState.current = { controls, story: !ravensOpen && !deedsOpen };
  useEffect(() => {
    const onKey = (event: KeyboardEvent): void => {
      const { controls: current, story } = keyState.current;
      if (!story || ignoreGameKey(event)) return;
      const action = terminalKeyAction(event.key, event.code, current.buttons, current.compass);
      if (action.kind === 'none') {
        if (event.key === ' ') event.preventDefault();
        return;
      }
      // Only the digits keep the browser's own handling of the key.
      if (!/^Digit/.test(event.code)) event.preventDefault();
      if (action.kind === 'answer') current.answer(action.index);
      else if (action.kind === 'chat') chatField.current?.focus();
      else dispatch(action.kind === 'ravens' ? openRavens() : openDeeds());
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [dispatch]);

  let main;
  if (ravensOpen)
    main = (
      <PartBoundary part="The ravens">
        <TerminalRavens />
      </PartBoundary>
    );
  else if (deedsOpen)
    main = (
      <PartBoundary part="The deeds">
        <TerminalDeeds />
      </PartBoundary>
    );
  else
    main = (
      <>
        <PartBoundary part="The story">
          <TerminalScreen />
        </PartBoundary>
        <PartBoundary part="The choices">
          <TerminalChoices controls={controls} />
        </PartBoundary>
      </>
    );

  // Each part fails on its own, and the others go on.
  return (
    <div className={`terminal-game term-${colour}`}>
      <PartBoundary part="The status line">
        <TerminalStatus />
      </PartBoundary>
      <div className="term-body">
        <div className="term-main">
          <PartBoundary part="The realm's goal">
            <TerminalGoalLine />
          </PartBoundary>
          {main}
          <PartBoundary part="The chat">
            <TerminalChat ref={chatField} />
          </PartBoundary>
        </div>
        <div className="term-side">
          <PartBoundary part="The players list">
            <TerminalWho onReport={setReported} />
          </PartBoundary>
          <PartBoundary part="The commands">
            <TerminalCommands colour={colour} onColour={changeColour} onMap={() => setMapOpen(true)} />
          </PartBoundary>
        </div>
      </div>
      <PartBoundary part="The report window" floating onClose={() => setReported(null)}>
        <ReportDialog name={reported} onClose={() => setReported(null)} />
      </PartBoundary>
      <PartBoundary part="The map" floating onClose={() => setMapOpen(false)}>
        <RealmMapDialog isOpen={mapOpen} onClose={() => setMapOpen(false)} />
      </PartBoundary>
      <PartBoundary part="The duel window" floating>
        <DuelDialog />
      </PartBoundary>
    </div>
  );
}
