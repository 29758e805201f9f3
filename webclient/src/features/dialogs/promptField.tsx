// A labelled field whose Enter submits; shared by the prompt dialogs.
import { FormControl, FormLabel, Input } from '@chakra-ui/react';
import type { FormEvent, KeyboardEvent, ReactNode } from 'react';
import { wrappedRealmText } from '../../shared/longRuns';

/** A form whose Enter (in any field) calls `onSubmit` instead of loading a page. */
export function PromptForm({ onSubmit, children }: { readonly onSubmit: () => void; readonly children: ReactNode }) {
  const submit = (event: FormEvent): void => {
    event.preventDefault();
    onSubmit();
  };
  return <form onSubmit={submit}>{children}</form>;
}

/**
 * Enter in a selection list answers as it does in a text field: browsers submit a form by
 * Enter only from its text fields, so a list has to ask for it.
 */
export function submitOnEnter(onSubmit: () => void) {
  return (event: KeyboardEvent): void => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    onSubmit();
  };
}

export interface PromptInputProps {
  readonly label: string;
  readonly type: 'text' | 'password';
  readonly value: string;
  readonly onChange: (value: string) => void;
  readonly placeholder?: string;
}

export function PromptInput({ label, type, value, onChange, placeholder }: PromptInputProps) {
  return (
    <FormControl>
      <FormLabel whiteSpace="pre-wrap">{wrappedRealmText(label)}</FormLabel>
      <Input
        type={type}
        value={value}
        autoFocus
        autoComplete="off"
        placeholder={placeholder ?? ''}
        onChange={(event) => onChange(event.target.value)}
      />
    </FormControl>
  );
}
