// The Java style: the game drawn like the earlier desktop client, in a cream window.
import { useState } from 'react';
import { answerControls } from '../../features/answers/answerControls';
import { PartBoundary } from '../../shared/PartBoundary';
import { LazyDeedsDialog } from '../../features/deeds/lazyDeedsDialog';
import { RealmMapDialog } from '../../features/maps/RealmMapDialog';
import { LazyRavensDialog } from '../../features/ravens/lazyRavensDialog';
import { JavaButtons } from './JavaButtons';
import { JavaChat } from './JavaChat';
import { JavaMessages } from './JavaMessages';
import { JavaStatus } from './JavaStatus';
import { JavaUsers } from './JavaUsers';
import './java.css';

export function JavaStyleGame() {
  const [mapOpen, setMapOpen] = useState(false);
  const controls = answerControls();
  return (
    // Each part fails on its own, and the others go on.
    <div className="morj">
      <PartBoundary part="The status bar">
        <JavaStatus />
      </PartBoundary>
      <PartBoundary part="The messages">
        <JavaMessages />
      </PartBoundary>
      <PartBoundary part="The answer buttons">
        <JavaButtons controls={controls} />
      </PartBoundary>
      <PartBoundary part="The chat">
        <JavaChat onMap={() => setMapOpen(true)} />
      </PartBoundary>
      <PartBoundary part="The players list">
        <JavaUsers controls={controls} />
      </PartBoundary>
      <PartBoundary part="The map" floating onClose={() => setMapOpen(false)}>
        <RealmMapDialog isOpen={mapOpen} onClose={() => setMapOpen(false)} />
      </PartBoundary>
      <LazyRavensDialog />
      <LazyDeedsDialog />
    </div>
  );
}
