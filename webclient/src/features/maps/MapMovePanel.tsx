// The side panel of the wide Modern layout that holds the compass.
import { CompassGrid } from '../../styles/modern/CompassGrid';
import { ModernPanel } from '../../styles/modern/ModernPanel';

// The realm map view, its tabs and the full-map button come with the realm maps; until then
// the panel shows its move view, the compass.
export function MapMovePanel() {
  return (
    <ModernPanel title="Move" icon="ra-footprint" flex="none">
      <CompassGrid />
    </ModernPanel>
  );
}
