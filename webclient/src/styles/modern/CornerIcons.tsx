// The row of corner buttons of the Modern style.
import { Box } from '@chakra-ui/react';
import { ChangelogButton } from '../../features/dialogs/ChangelogButton';
import { SettingsDialog } from '../../features/settings/SettingsDialog';
import { modernColors } from './modernColors';

// The ravens, deeds and realm weather buttons join the version changes here as
// those features are built.
export function CornerIcons() {
  return (
    <Box className="modern-corner" display="flex" alignItems="center" gap="12px" color={modernColors.faded} fontSize="18px">
      <ChangelogButton />
      <SettingsDialog />
    </Box>
  );
}
