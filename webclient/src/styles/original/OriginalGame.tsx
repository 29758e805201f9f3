// The Original style: the game as one 80-column phosphor screen, everything within reach of
// the keyboard.
import { useEffect, useRef, useState } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { answerControls } from '../../features/answers/answerControls';
import { PartBoundary } from '../../shared/PartBoundary';
import { ignoreGameKey } from '../../shared/gameKeys';
import { openRavens } from '../../features/ravens/ravensSlice';
import { openDeeds } from '../../features/deeds/deedsSlice';
import { RealmWeatherMap } from '../../features/realmSky/RealmWeatherMap';
import { originalAmber } from '../../session/settings';
import { OriginalChat } from './OriginalChat';
import { OriginalFooter } from './OriginalFooter';
import type { OriginalFooterHandle } from './OriginalFooter';
import { OriginalInlinePrompt } from './OriginalInlinePrompt';
import { originalKeyAction } from './originalKeys';
import { promptText } from './originalPrompt';
import { OriginalPanels } from './OriginalPanels';
import { OriginalQuestion } from './OriginalQuestion';
import { OriginalStatusBox } from './OriginalStatusBox';
import { OriginalStory } from './OriginalStory';
import { useOriginalPromptPlace } from './promptPlace';
import './original.css';

export function OriginalGame() {
  const dispatch = useDispatch();
  const amber = useClientSelector((state) => originalAmber(state.settings));
  const ravensOpen = useClientSelector((state) => state.ravens.open);
  const deedsOpen = useClientSelector((state) => state.deeds.open);
  const [mapOpen, setMapOpen] = useState(false);
  const chatField = useRef<HTMLInputElement>(null);
  const footer = useRef<OriginalFooterHandle>(null);
  const { buttons, compass, answer } = answerControls();

  const { kind: inlineKind, dialog } = useOriginalPromptPlace();
  const inlineText = promptText(dialog.data);

  // The window's keys, read through refs so that the listener is added once.
  const keyState = useRef({ buttons, compass, answer, busy: false });
  keyState.current = { buttons, compass, answer, busy: ravensOpen || deedsOpen || mapOpen || inlineKind !== 'none' };
  useEffect(() => {
    const onKey = (event: KeyboardEvent): void => {
      const current = keyState.current;
      if (current.busy || ignoreGameKey(event)) return;
      const action = originalKeyAction(event.key, current.buttons, current.compass);
      if (action.kind === 'none') return;
      event.preventDefault();
      if (action.kind === 'answer') current.answer(action.index);
      else if (action.kind === 'chat') chatField.current?.focus();
      else footer.current?.follow(action.link);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  return (
    <div className={`orig-game ${amber ? 'orig-amber' : 'orig-green'}`}>
      {/* Each part fails on its own, and the others go on. */}
      <main className="orig-screen">
        <PartBoundary part="The status box">
          <OriginalStatusBox />
        </PartBoundary>
        {ravensOpen || deedsOpen ? (
          <PartBoundary part={ravensOpen ? 'The ravens' : 'The deeds'}>
            <OriginalPanels ravensOpen={ravensOpen} />
          </PartBoundary>
        ) : (
          <>
            <PartBoundary part="The story">
              <OriginalStory />
            </PartBoundary>
            <PartBoundary part="The question" resetKeys={[dialog.type, dialog.data]}>
              {inlineKind === 'none' ? (
                <OriginalQuestion />
              ) : (
                <OriginalInlinePrompt key={`${dialog.type ?? ''}:${inlineText}`} kind={inlineKind} text={inlineText} />
              )}
            </PartBoundary>
          </>
        )}
        <PartBoundary part="The chat">
          <OriginalChat ref={chatField} />
        </PartBoundary>
        <PartBoundary part="The links">
          <OriginalFooter
            ref={footer}
            onRavens={() => dispatch(openRavens())}
            onDeeds={() => dispatch(openDeeds())}
            onMap={() => setMapOpen(true)}
          />
        </PartBoundary>
      </main>
      <PartBoundary part="The map" floating onClose={() => setMapOpen(false)}>
        <RealmWeatherMap isOpen={mapOpen} onClose={() => setMapOpen(false)} />
      </PartBoundary>
    </div>
  );
}
