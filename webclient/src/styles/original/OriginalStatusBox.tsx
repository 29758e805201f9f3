// The boxed status at the top of the Original screen.
import { memo } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { originalStatusLines } from './statusBox';

export const OriginalStatusBox = memo(function OriginalStatusBox() {
  const character = useClientSelector((state) => state.character);
  return (
    <pre className="orig-status" aria-label="Status">
      {originalStatusLines(character).join('\n')}
    </pre>
  );
});
