// The Legacy style's warning that this page plays the test realm.
import { Box } from '@chakra-ui/react';
import { useClientSelector } from '../../store/useClientSelector';
import { ServerRealm } from '../../config';
import { isStaffDevice, realmSetting } from '../../session/settings';

export function TestRealmBanner() {
  const realm = useClientSelector((state) => realmSetting(state.settings));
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
