// The boxed status at the top of the Original screen.
import { memo } from 'react';
import { useSelector } from 'react-redux';
import type { ClientState } from '../../store/clientStore';
import { originalStatusLines } from './statusBox';

export const OriginalStatusBox = memo(function OriginalStatusBox() {
  const character = useSelector((state: ClientState) => state.character);
  return (
    <pre className="orig-status" aria-label="Status">
      {originalStatusLines(character).join('\n')}
    </pre>
  );
});
