// A bare bracketed text link of the Original screen.
import type { ReactNode } from 'react';

export function OriginalLink({
  onClick,
  title,
  children,
}: {
  readonly onClick: () => void;
  readonly title?: string;
  readonly children: ReactNode;
}) {
  return (
    <button type="button" className="orig-link" onClick={onClick} {...(title === undefined ? {} : { title })}>
      {children}
    </button>
  );
}
