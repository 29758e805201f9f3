// The icon that opens the realm's weather map; the map keeps its last document while closed.
import { Box } from '@chakra-ui/react';
import { useCallback, useState } from 'react';
import { RealmWeatherMap } from './RealmWeatherMap';

export function RealmWeatherButton() {
  const [open, setOpen] = useState(false);
  const close = useCallback(() => setOpen(false), []);
  return (
    <>
      <Box
        as="button"
        className="realm-weather-btn"
        cursor="pointer"
        title="The realm's weather and heroes"
        aria-label="The realm's weather and heroes"
        onClick={() => setOpen(true)}
      >
        🌦️
      </Box>
      <RealmWeatherMap isOpen={open} onClose={close} />
    </>
  );
}
