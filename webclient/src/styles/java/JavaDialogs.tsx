// The game's prompts and a few notices in the style's own windows; every other dialog goes to
// the common switch.
import { useEffect, useRef, useState } from 'react';
import type { KeyboardEvent } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { DialogSwitch } from '../../features/dialogs/DialogSwitch';
import { DialogType, dialogActions } from '../../features/dialogs/dialogSlice';
import type { DialogState, ScoreboardData } from '../../features/dialogs/dialogSlice';
import { takeMapMove } from '../../features/dialogs/mapMove';
import { encounterAnswerOpen } from '../../features/encounters/parseEncounter';
import { accountNamePrompt, rememberedAccounts, withAccount } from '../../features/dialogs/promptDialogs';
import { scoreboardPager } from '../../features/scoreboard/scoreboardPager';
import { gameConnection } from '../../link/gameConnection';
import { answerButton } from '../../link/packetDispatch';
import { settingsStore } from '../../session/settings';
import { dialogText, examineWindowLines } from './javaText';
import { JavaWindow } from './JavaWindow';
import { wrappedRealmText } from '../../shared/longRuns';

interface WindowProps {
  readonly data: DialogState['data'];
  readonly onDone: () => void;
}

const onEnter =
  (action: () => void) =>
  (event: KeyboardEvent<HTMLInputElement>): void => {
    if (event.key === 'Enter') {
      event.preventDefault();
      action();
    }
  };

function cancel(onDone: () => void): void {
  gameConnection.sendCancel();
  onDone();
}

function Buttons({ onOk, onCancel }: { readonly onOk: () => void; readonly onCancel?: () => void }) {
  return (
    <div className="row">
      <button type="button" className="wbtn" onClick={onOk}>
        OK
      </button>
      {onCancel && (
        <button type="button" className="wbtn" onClick={onCancel}>
          Cancel
        </button>
      )}
    </div>
  );
}

export function JavaPromptWindow({ data, onDone, hidden }: WindowProps & { readonly hidden: boolean }) {
  const text = dialogText(data);
  const accountPrompt = text === accountNamePrompt;
  const [names] = useState(() => (accountPrompt ? rememberedAccounts() : []));
  const [entry, setEntry] = useState('');
  const submit = (): void => {
    answerButton(entry);
    if (accountPrompt && entry !== '') {
      try {
        settingsStore.set('accounts', withAccount(names, entry));
      } catch {
        // Answered all the same; the name is just not offered next time.
      }
    }
    onDone();
  };
  return (
    <JavaWindow onClose={() => cancel(onDone)}>
      <div>{wrappedRealmText(text)}</div>
      <input
        autoFocus
        size={16}
        type={hidden ? 'password' : 'text'}
        aria-label={text === '' ? 'Answer' : text}
        value={entry}
        onChange={(event) => setEntry(event.target.value)}
        onKeyDown={onEnter(submit)}
        {...(accountPrompt ? { list: 'morj-accounts' } : {})}
      />
      {accountPrompt && (
        <datalist id="morj-accounts">
          {names.map((name) => (
            <option key={name} value={name} />
          ))}
        </datalist>
      )}
      <Buttons onOk={submit} onCancel={() => cancel(onDone)} />
    </JavaWindow>
  );
}

export function JavaCoordinatesWindow({ data, onDone }: WindowProps) {
  // A place picked on a realm map a moment ago answers at once, without a window.
  const [pick] = useState(() => takeMapMove());
  useEffect(() => {
    if (!pick) return;
    answerButton(String(pick.x));
    answerButton(String(pick.y));
    onDone();
  }, [pick, onDone]);
  const [x, setX] = useState('');
  const [y, setY] = useState('');
  if (pick) return null;
  const submit = (): void => {
    answerButton(x);
    answerButton(y);
    onDone();
  };
  return (
    <JavaWindow onClose={() => cancel(onDone)}>
      <div>{wrappedRealmText(dialogText(data))}</div>
      <label className="row">
        X Coordinate: <input autoFocus size={15} value={x} onChange={(event) => setX(event.target.value)} onKeyDown={onEnter(submit)} />
      </label>
      <label className="row">
        Y Coordinate: <input size={15} value={y} onChange={(event) => setY(event.target.value)} onKeyDown={onEnter(submit)} />
      </label>
      <Buttons onOk={submit} onCancel={() => cancel(onDone)} />
    </JavaWindow>
  );
}

export function JavaPlayerWindow({ data, onDone }: WindowProps) {
  const players = useClientSelector((state) => state.players);
  const names = [...new Set(players.map((player) => player.name))];
  const [chosen, setChosen] = useState(names[0] ?? '');
  const submit = (): void => {
    answerButton(chosen);
    onDone();
  };
  return (
    <JavaWindow onClose={() => cancel(onDone)}>
      <div>{wrappedRealmText(dialogText(data))}</div>
      <select aria-label="Player" style={{ minWidth: 160 }} value={chosen} onChange={(event) => setChosen(event.target.value)}>
        {names.map((name) => (
          <option key={name} value={name}>
            {name}
          </option>
        ))}
      </select>
      <Buttons onOk={submit} onCancel={() => cancel(onDone)} />
    </JavaWindow>
  );
}

function FocusedOk({ onClick }: { readonly onClick: () => void }) {
  const ok = useRef<HTMLButtonElement>(null);
  useEffect(() => ok.current?.focus(), []);
  return (
    <div className="row">
      <button ref={ok} type="button" className="wbtn" onClick={onClick}>
        OK
      </button>
    </div>
  );
}

/** Closing only closes the window: unlike the common error dialog, the page is not reloaded. */
export function JavaErrorWindow({ data, onDone }: WindowProps) {
  const lines = Array.isArray(data) ? data : [dialogText(data)];
  return (
    <JavaWindow onClose={onDone}>
      {lines.map((line, at) => (
        <div key={at} style={{ textAlign: 'center' }}>
          {wrappedRealmText(line)}
        </div>
      ))}
      <FocusedOk onClick={onDone} />
    </JavaWindow>
  );
}

export function JavaExamineWindow({ data, onDone }: WindowProps) {
  const shown = examineWindowLines(Array.isArray(data) ? (data as readonly string[]) : [dialogText(data)]);
  return (
    <JavaWindow title={shown[0] ?? ''} width={440} onClose={onDone}>
      <div className="morj-ta" style={{ width: '100%', height: 'min(560px, 70vh)' }}>
        {shown.map((line, at) => (
          <div key={at}>{line === '' ? '\u00a0' : wrappedRealmText(line)}</div>
        ))}
      </div>
      <FocusedOk onClick={onDone} />
    </JavaWindow>
  );
}

const noEntry = 'No entry.';

export function JavaScoreboardWindow({ data, onDone }: { readonly data: ScoreboardData; readonly onDone: () => void }) {
  const { records, start } = data;
  const last = records.some((record) => record.includes(noEntry));
  const close = (): void => {
    scoreboardPager.clear();
    onDone();
  };
  return (
    <JavaWindow title="Scoreboard" width={720} onClose={close}>
      <div className="morj-ta morj-scores">{records.filter((record) => !record.includes(noEntry)).join('\n')}</div>
      <div className="row">
        <button type="button" className="wbtn" disabled={start === 0} onClick={() => scoreboardPager.prev()}>
          Prev
        </button>
        <button type="button" className="wbtn" disabled={last} onClick={() => scoreboardPager.next()}>
          Next
        </button>
        <button type="button" className="wbtn" onClick={close}>
          OK
        </button>
      </div>
    </JavaWindow>
  );
}

/** Whether a text question is answered on a game screen of its own (riddle, smoke, typed encounter). */
const storyScreenAnswers = (dialog: DialogState): boolean =>
  dialog.riddle !== undefined || dialog.smoke !== undefined || encounterAnswerOpen(dialog.encounter, Date.now());

/** Whether one of the style's own windows is asking for a typed answer. */
export function javaPromptWaiting(dialog: DialogState): boolean {
  if (dialog.type === DialogType.String) return !storyScreenAnswers(dialog);
  if (dialog.type === DialogType.Password) return !dialog.mfaSetupUri;
  return dialog.type === DialogType.Coordinates || dialog.type === DialogType.Player;
}

export function JavaDialogSwitch() {
  const dispatch = useDispatch();
  const dialog = useClientSelector((state) => state.dialog);
  const done = useRef(() => void dispatch(dialogActions.clear())).current;
  const { type, data } = dialog;
  const key = `${type ?? ''}:${dialogText(data)}`;
  switch (type) {
    case undefined:
      return null;
    case DialogType.String:
      return storyScreenAnswers(dialog) ? <DialogSwitch /> : <JavaPromptWindow key={key} data={data} onDone={done} hidden={false} />;
    case DialogType.Password:
      return dialog.mfaSetupUri ? <DialogSwitch /> : <JavaPromptWindow key={key} data={data} onDone={done} hidden />;
    case DialogType.Coordinates:
      return <JavaCoordinatesWindow key={key} data={data} onDone={done} />;
    case DialogType.Player:
      return <JavaPlayerWindow key={key} data={data} onDone={done} />;
    case DialogType.Error:
      return <JavaErrorWindow key={key} data={data} onDone={done} />;
    case DialogType.Examine:
      return <JavaExamineWindow key={key} data={data} onDone={done} />;
    case DialogType.Scoreboard:
      return data && typeof data === 'object' && !Array.isArray(data) ? (
        <JavaScoreboardWindow data={data as ScoreboardData} onDone={done} />
      ) : null;
    default:
      return <DialogSwitch />;
  }
}
