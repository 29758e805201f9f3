// The row of corner buttons of the Modern style.
import { Box } from '@chakra-ui/react';
import { ChangelogButton } from '../../features/dialogs/ChangelogButton';
import { RealmWeatherButton } from '../../features/realmSky/RealmWeatherButton';
import { modernColors } from './modernColors';

// The ravens, deeds and settings buttons join here as those features are built.
export function CornerIcons() {
  return (
    <Box className="modern-corner" display="flex" alignItems="center" gap="12px" color={modernColors.faded} fontSize="18px">
      <RealmWeatherButton />
      <ChangelogButton />
    </Box>
  );
}
