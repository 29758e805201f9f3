// The row of corner buttons of the Modern style.
import { memo } from 'react';
import { Box } from '@chakra-ui/react';
import { DeedsButton } from '../../features/deeds/DeedsButton';
import { ChangelogButton } from '../../features/dialogs/ChangelogButton';
import { RavensButton } from '../../features/ravens/RavensButton';
import { RealmWeatherButton } from '../../features/realmSky/RealmWeatherButton';
import { SettingsDialog } from '../../features/settings/SettingsDialog';
import { modernColors } from './modernColors';

export const CornerIcons = memo(function CornerIcons() {
  return (
    <Box className="modern-corner" display="flex" alignItems="center" gap="12px" color={modernColors.faded} fontSize="18px">
      <RavensButton />
      <DeedsButton />
      <RealmWeatherButton />
      <ChangelogButton />
      <SettingsDialog />
    </Box>
  );
});
