// The help icon that opens the version changes, newest first.
import { Box } from '@chakra-ui/react';
import { useState } from 'react';
import { lazyPart } from '../../shared/lazyPart';

const ChangelogDialog = lazyPart(() => import('./ChangelogDialog').then((module) => module.ChangelogDialog));

export function ChangelogButton() {
  const [open, setOpen] = useState(false);
  return (
    <div className="changelog">
      <Box
        className="changelog-btn"
        as="button"
        cursor="pointer"
        aria-label="Version changes"
        title="Version changes"
        onClick={() => setOpen(true)}
      >
        <i className="ra ra-help" aria-hidden="true" />
      </Box>
      {open && <ChangelogDialog onClose={() => setOpen(false)} />}
    </div>
  );
}
