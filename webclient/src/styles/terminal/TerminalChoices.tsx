// The answers as numbered commands, and the compass's keys while it is on.
import type { AnswerControls } from '../../features/answers/answerControls';
import { TerminalCommand } from '../../features/textmode/TerminalCommand';
import { wrappedRealmText } from '../../shared/longRuns';

const compassCommands = [
  ['↖', 'y', 8],
  ['↑', 'k', 9],
  ['↗', 'u', 10],
  ['←', 'h', 11],
  ['•', '.', 12],
  ['→', 'l', 13],
  ['↙', 'b', 14],
  ['↓', 'j', 15],
  ['↘', 'n', 16],
] as const;

export function TerminalChoices({ controls }: { readonly controls: AnswerControls }) {
  const { buttons, compass, answer } = controls;
  const answers = buttons.slice(0, 8).flatMap((label, index) => (label.trim() === '' ? [] : [{ label: label.trim(), index }]));
  return (
    <div className="term-choices">
      {answers.length === 0 ? (
        <span className="term-dim">(waiting)</span>
      ) : (
        answers.map(({ label, index }) => (
          <TerminalCommand key={index} onClick={() => answer(index)}>{wrappedRealmText(`${index + 1}:${label}`)}</TerminalCommand>
        ))
      )}
      {compass && (
        <span className="term-move">
          {'  move: '}
          {compassCommands.map(([arrow, key, index]) => (
            <TerminalCommand key={key} title={`Key ${key}`} onClick={() => answer(index)}>
              {arrow}
            </TerminalCommand>
          ))}
        </span>
      )}
    </div>
  );
}
