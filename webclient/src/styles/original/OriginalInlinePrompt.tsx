// The game's text, password, player and coordinates questions, answered inside the screen.
import { useEffect, useRef, useState } from 'react';
import type { KeyboardEvent } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { dialogActions } from '../../features/dialogs/dialogSlice';
import { gameConnection } from '../../link/gameConnection';
import { answerButton } from '../../link/packetDispatch';
import { OriginalLink } from './OriginalLink';
import type { OriginalPromptKind } from './originalPrompt';
import { wrappedRealmText } from '../../shared/longRuns';

export interface OriginalInlinePromptProps {
  readonly kind: Exclude<OriginalPromptKind, 'none'>;
  readonly text: string;
}

export function OriginalInlinePrompt({ kind, text }: OriginalInlinePromptProps) {
  const dispatch = useDispatch();
  const players = useClientSelector((state) => state.players);
  const [input, setInput] = useState('');
  // The X of a coordinates answer, once typed.
  const [x, setX] = useState<string | null>(null);
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => field.current?.focus(), [x]);

  const done = (): void => {
    setInput('');
    setX(null);
    dispatch(dialogActions.clear());
  };
  const submit = (): void => {
    if (kind === 'coords') {
      if (x === null) {
        setX(input.trim());
        setInput('');
        return;
      }
      answerButton(x);
      answerButton(input.trim());
    } else {
      answerButton(input);
    }
    done();
  };
  const cancel = (): void => {
    gameConnection.sendCancel();
    done();
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>): void => {
    if (event.key === 'Enter') {
      event.preventDefault();
      submit();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      cancel();
    }
  };

  const names = kind === 'player' ? [...new Set(players.map((player) => player.name))] : [];
  const label = kind === 'coords' ? (x === null ? 'X: ' : 'Y: ') : kind === 'player' ? 'Player: ' : '> ';
  return (
    <div className="orig-inline">
      <div>{wrappedRealmText(text)}</div>
      {names.length > 0 && (
        <div className="orig-dim">
          {names.map((name) => (
            <OriginalLink key={name} onClick={() => setInput(name)}>
              {wrappedRealmText(name)}
            </OriginalLink>
          ))}
        </div>
      )}
      <div className="orig-input">
        <span>{label}</span>
        <input
          ref={field}
          type={kind === 'password' ? 'password' : 'text'}
          autoComplete={kind === 'password' ? 'current-password' : 'off'}
          spellCheck={false}
          aria-label={text === '' ? 'Answer' : text}
          value={input}
          onChange={(event) => setInput(event.target.value)}
          onKeyDown={onKeyDown}
        />
        <OriginalLink onClick={submit}>[Enter]</OriginalLink>
        <OriginalLink onClick={cancel}>[Esc]</OriginalLink>
      </div>
    </div>
  );
}
