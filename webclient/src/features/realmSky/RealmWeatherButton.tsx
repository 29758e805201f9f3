// The icon that opens the realm's weather map; the map keeps its last document while closed.
import { Box } from '@chakra-ui/react';
import { useCallback, useState } from 'react';
import { lazyPart } from '../../shared/lazyPart';

const RealmWeatherMap = lazyPart(() => import('./RealmWeatherMap').then((module) => module.RealmWeatherMap));

export function RealmWeatherButton() {
  const [open, setOpen] = useState(false);
  // The map's code loads with its first opening; from then on it stays, keeping its document.
  const [opened, setOpened] = useState(false);
  const close = useCallback(() => setOpen(false), []);
  return (
    <>
      <Box
        as="button"
        className="realm-weather-btn"
        cursor="pointer"
        title="The realm's weather and heroes"
        aria-label="The realm's weather and heroes"
        onClick={() => {
          setOpened(true);
          setOpen(true);
        }}
      >
        🌦️
      </Box>
      {opened && <RealmWeatherMap isOpen={open} onClose={close} />}
    </>
  );
}
