// A command of the text-mode screens: a bare text button, disabled without an action.
import type { ReactNode } from 'react';
import './textmode.css';

export interface TerminalCommandProps {
  readonly onClick?: (() => void) | undefined;
  readonly title?: string;
  readonly className?: string | undefined;
  readonly children: ReactNode;
}

export function TerminalCommand({ onClick, title, className, children }: TerminalCommandProps) {
  return (
    <button
      type="button"
      className={className ? `term-cmd ${className}` : 'term-cmd'}
      disabled={onClick === undefined}
      onClick={onClick}
      {...(title === undefined ? {} : { title })}
    >
      {children}
    </button>
  );
}
