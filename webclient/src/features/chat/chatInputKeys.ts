// The keys of a chat input: Tab completes a name, Enter sends the line and empties the field,
// and, where the style asks for it, Escape leaves the field.
import type { KeyboardEvent } from 'react';
import { submitChatInput } from './chatSend';
import type { NameCompletion } from './nameCompletion';

export interface ChatInputKeyOptions {
  /** Tab takes the first suggested name. */
  readonly completion?: Pick<NameCompletion, 'onTab'>;
  /** Escape takes the focus from the field. */
  readonly escapeLeaves?: boolean;
  /** An Enter that ends an input method's composition is left to the input method. */
  readonly composingEnterWaits?: boolean;
  /** A blank line is neither sent nor emptied. */
  readonly blankStays?: boolean;
}

export interface ChatInputKeys {
  /** Sends the line and empties the field (the Send button does the same). */
  submit(): void;
  onKeyDown(event: KeyboardEvent<HTMLInputElement>): void;
}

export function chatInputKeys(input: string, setInput: (text: string) => void, options: ChatInputKeyOptions = {}): ChatInputKeys {
  const submit = (): void => {
    if (options.blankStays && input.trim() === '') return;
    submitChatInput(input);
    setInput('');
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>): void => {
    if (options.completion?.onTab(event)) return;
    if (event.key === 'Enter') {
      if (options.composingEnterWaits && event.nativeEvent.isComposing) return;
      event.preventDefault();
      submit();
    } else if (event.key === 'Escape' && options.escapeLeaves) {
      event.currentTarget.blur();
    }
  };
  return { submit, onKeyDown };
}
