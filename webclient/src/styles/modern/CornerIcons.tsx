// The row of corner buttons of the Modern style.
import { memo } from 'react';
import { Box } from '@chakra-ui/react';
import { ChangelogButton } from '../../features/dialogs/ChangelogButton';
import { modernColors } from './modernColors';

// The ravens, deeds, realm weather and settings buttons join the version changes here as
// those features are built.
export const CornerIcons = memo(function CornerIcons() {
  return (
    <Box className="modern-corner" display="flex" alignItems="center" gap="12px" color={modernColors.faded} fontSize="18px">
      <ChangelogButton />
    </Box>
  );
});
