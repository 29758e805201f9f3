// The open question under the story: the numbered answers and the compass's keys.
import { answerControls } from '../../features/answers/answerControls';
import { OriginalLink } from './OriginalLink';
import { wrappedRealmText } from '../../shared/longRuns';

const compassLinks = [
  ['y', 8],
  ['k', 9],
  ['u', 10],
  ['h', 11],
  ['.', 12],
  ['l', 13],
  ['b', 14],
  ['j', 15],
  ['n', 16],
] as const;

export function OriginalQuestion() {
  const { buttons, compass, answer } = answerControls();
  const answers = buttons.slice(0, 8).flatMap((label, index) => (label.trim() === '' ? [] : [{ label: label.trim(), index }]));
  return (
    <div className="orig-prompt">
      {answers.length === 0 ? (
        <span className="orig-dim">-- waiting --</span>
      ) : (
        answers.map(({ label, index }) => (
          <OriginalLink key={index} onClick={() => answer(index)}>
            [{index + 1}] {wrappedRealmText(label)}
          </OriginalLink>
        ))
      )}
      {compass && (
        <span className="orig-move">
          {'  move: '}
          {compassLinks.map(([key, index]) => (
            <OriginalLink key={key} title={`Key ${key}`} onClick={() => answer(index)}>
              {key}
            </OriginalLink>
          ))}
        </span>
      )}
    </div>
  );
}
