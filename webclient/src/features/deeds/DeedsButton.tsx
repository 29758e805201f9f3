// The medal that opens the ledger of deeds; it works outside the realm too.
import { chakra } from '@chakra-ui/react';
import { useDispatch } from 'react-redux';
import { openDeeds } from './deedsSlice';

export function DeedsButton() {
  const dispatch = useDispatch();
  return (
    <chakra.button
      type="button"
      className="deeds-btn"
      title="Deeds and titles"
      aria-label="Deeds and titles"
      onClick={() => dispatch(openDeeds())}
    >
      🏅
    </chakra.button>
  );
}
