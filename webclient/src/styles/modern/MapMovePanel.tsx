// The side panel of the wide Modern layout: the small realm map or the compass.
import { Box, chakra } from '@chakra-ui/react';
import { Suspense, lazy, useState } from 'react';
import { RealmMapDialog } from '../../features/maps/RealmMapDialog';
import { CompassGrid } from './CompassGrid';
import { ModernPanel } from './ModernPanel';

const RealmMap = lazy(() => import('../../features/maps/RealmMap'));

export const mapViewKey = 'morvendel.mapView';
type MapView = 'map' | 'move';

function storedView(): MapView {
  try {
    return window.localStorage.getItem(mapViewKey) === 'move' ? 'move' : 'map';
  } catch {
    return 'map';
  }
}

const tabStyle = (active: boolean) => ({
  padding: '0 8px',
  borderRadius: '999px',
  fontSize: '11px',
  border: '1px solid rgba(217,176,77,0.35)',
  color: active ? '#d9b04d' : '#b3a894',
  background: active ? 'rgba(217,176,77,0.16)' : 'transparent',
});

export function MapMovePanel() {
  const [view, setView] = useState<MapView>(storedView);
  const [fullOpen, setFullOpen] = useState(false);
  const choose = (next: MapView): void => {
    setView(next);
    try {
      window.localStorage.setItem(mapViewKey, next);
    } catch {
      // The choice still holds for this page.
    }
  };
  const tabs = (
    <Box display="flex" gap="4px" flex="none" marginLeft="auto">
      <chakra.button type="button" aria-pressed={view === 'map'} onClick={() => choose('map')} sx={tabStyle(view === 'map')}>
        Map
      </chakra.button>
      <chakra.button type="button" aria-pressed={view === 'move'} onClick={() => choose('move')} sx={tabStyle(view === 'move')}>
        Move
      </chakra.button>
      <chakra.button type="button" aria-label="Open the full map" title="Full map" onClick={() => setFullOpen(true)} sx={tabStyle(false)}>
        ⤢
      </chakra.button>
    </Box>
  );
  return (
    <ModernPanel title={view === 'map' ? 'Map' : 'Move'} icon={view === 'map' ? 'ra-compass' : 'ra-footprint'} flex="none" right={tabs} part="The map">
      {view === 'map' ? (
        <Box marginX="auto" width="100%" maxWidth="max(170px, calc(100vh - 500px))">
          <Suspense fallback={<Box minHeight="170px" />}>
            <RealmMap size={280} />
          </Suspense>
        </Box>
      ) : (
        <CompassGrid />
      )}
      <RealmMapDialog isOpen={fullOpen} onClose={() => setFullOpen(false)} />
    </ModernPanel>
  );
}
