// The Legacy style's warning that this page plays the test realm.
import { Box } from '@chakra-ui/react';
import { useSelector } from 'react-redux';
import { ServerRealm } from '../../config';
import { isStaffDevice, realmSetting } from '../../session/settings';
import type { ClientState } from '../../store/clientStore';

export function TestRealmBanner() {
  const realm = useSelector((state: ClientState) => realmSetting(state.settings));
  const queried = new URLSearchParams(window.location.search).get('realm') === ServerRealm.Test;
  if (!queried && !(realm === ServerRealm.Test && isStaffDevice())) return null;
  return (
    <Box
      role="status"
      height="16px"
      lineHeight="16px"
      fontSize="11px"
      fontWeight="bold"
      textAlign="center"
      color="#2b1a00"
      background="#f0b429"
    >
      <i className="ra ra-lightning-bolt" aria-hidden="true" /> Connected to the Test realm
    </Box>
  );
}
