// The eight grey answer buttons over their numbered label strips.
import type { AnswerControls } from '../../features/answers/answerControls';
import { useAnswerKeys } from '../../features/answers/answerKeys';
import { useClientSelector } from '../../store/useClientSelector';
import { javaPromptWaiting } from './JavaDialogs';
import { javaImage } from './javaText';
import { wrappedRealmText } from '../../shared/longRuns';

/** Labels longer than this are drawn smaller and may wrap. */
const longLabel = 14;

export function JavaButtons({ controls }: { readonly controls: AnswerControls }) {
  // A click while a prompt window waits would send the button's number as the prompt's answer.
  const promptWaiting = useClientSelector((state) => javaPromptWaiting(state.dialog));
  useAnswerKeys(controls);
  return (
    <div className="morj-buttons">
      {controls.buttons.slice(0, 8).map((label, index) => {
        const text = label.trim();
        return (
          <div key={index} className="morj-bcell">
            <button
              type="button"
              className={text.length > longLabel ? 'morj-btn long' : 'morj-btn'}
              disabled={text === '' || promptWaiting}
              title={`${label} (key ${index + 1})`}
              onClick={() => controls.answer(index)}
            >
              {text === '' ? '\u00a0' : wrappedRealmText(text)}
            </button>
            <div className="morj-blabel">
              <img src={javaImage(`label.${index + 1}.gif`)} alt={String(index + 1)} />
            </div>
          </div>
        );
      })}
    </div>
  );
}
