// The cog that opens the settings dialog. Every style places one in its corner; the Original
// style opens it from the keyboard by clicking the cog.
import { Box } from '@chakra-ui/react';
import { useState } from 'react';
import { readTabIndex, writeTabIndex } from './settingsEditor';
import { lazyPart } from '../../shared/lazyPart';

const SettingsWindow = lazyPart(() => import('./SettingsWindow').then((module) => module.default));

const pageSessionStorage = (): Storage => window.sessionStorage;

export function SettingsDialog() {
  const [open, setOpen] = useState(false);
  // The selected tab outlives a reload within the same browser tab.
  const [tab, setTab] = useState(() => readTabIndex(pageSessionStorage));
  const changeTab = (index: number): void => {
    setTab(index);
    writeTabIndex(pageSessionStorage, index);
  };
  return (
    <div className="settings">
      <Box className="settings-btn" as="button" cursor="pointer" aria-label="Settings" title="Settings" onClick={() => setOpen(true)}>
        <i className="ra ra-cog" aria-hidden="true" />
      </Box>
      {open && <SettingsWindow tab={tab} onTabChange={changeTab} onClose={() => setOpen(false)} />}
    </div>
  );
}
