// The typed input row of the text-mode panels: "label> " and a borderless field.
import { forwardRef, useEffect, useImperativeHandle, useRef } from 'react';
import type { KeyboardEvent } from 'react';

export interface TerminalPromptProps {
  readonly label: string;
  readonly value: string;
  readonly onChange: (value: string) => void;
  readonly onEnter: () => void;
  readonly onEscape: () => void;
  readonly maxLength?: number;
}

export const TerminalPrompt = forwardRef<HTMLInputElement | null, TerminalPromptProps>(function TerminalPrompt(
  { label, value, onChange, onEnter, onEscape, maxLength },
  handle,
) {
  const field = useRef<HTMLInputElement>(null);
  useImperativeHandle<HTMLInputElement | null, HTMLInputElement | null>(handle, () => field.current);
  // A new question (another first word of the label) takes the focus.
  const firstWord = label.trim().split(/\s+/)[0] ?? '';
  useEffect(() => field.current?.focus(), [firstWord]);
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>): void => {
    if (event.key === 'Enter') {
      event.preventDefault();
      onEnter();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      onEscape();
    }
  };
  return (
    <div className="term-input">
      <span>{label}&gt; </span>
      <input
        ref={field}
        spellCheck={false}
        autoComplete="off"
        aria-label={label}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        onKeyDown={onKeyDown}
        {...(maxLength === undefined ? {} : { maxLength })}
      />
    </div>
  );
});
