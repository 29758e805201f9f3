// The Java style: the game drawn like the earlier desktop client, in a cream window.
import { useState } from 'react';
import { answerControls } from '../../app/answerControls';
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
    <div className="morj">
      <JavaStatus />
      <JavaMessages />
      <JavaButtons controls={controls} />
      <JavaChat onMap={() => setMapOpen(true)} />
      <JavaUsers controls={controls} />
      <RealmMapDialog isOpen={mapOpen} onClose={() => setMapOpen(false)} />
      <LazyRavensDialog />
      <LazyDeedsDialog />
    </div>
  );
}
