// The row of corner buttons of the Modern style.
import { Box } from '@chakra-ui/react';
import { DeedsButton } from '../../features/deeds/DeedsButton';
import { ChangelogButton } from '../../features/dialogs/ChangelogButton';
import { modernColors } from './modernColors';

// The ravens, realm weather and settings buttons join the deeds and the version changes here
// as those features are built.
export function CornerIcons() {
  return (
    <Box className="modern-corner" display="flex" alignItems="center" gap="12px" color={modernColors.faded} fontSize="18px">
      <DeedsButton />
      <ChangelogButton />
    </Box>
  );
}
