// Shows the dialog of the dialog slice's current kind; every dialog's close clears the slice.
import { useCallback } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { gameConnection } from '../../link/gameConnection';
import { answerButton } from '../../link/packetDispatch';
import { parseWagerRange } from '../blackjack/tableLine';
import { QuestionCard } from '../cards/CardModals';
import { cardsEnabled } from '../cards/cardMessage';
import { encounterAnswerOpen, isTypedEncounter } from '../encounters/parseEncounter';
import { lazyPart } from '../../shared/lazyPart';
import { dialogActions, DialogType } from './dialogSlice';
import type { DialogData, ScoreboardData } from './dialogSlice';
import { accountNamePrompt } from './accountNamePrompt';
import { textPromptView } from './textPromptView';
import type { TextPromptKind } from './textPromptView';

// Each dialog's code loads when it is first shown.
const notices = () => import('./noticeDialogs');
const prompts = () => import('./promptDialogs');
const ConnectionFailedDialog = lazyPart(() => notices().then((m) => m.ConnectionFailedDialog));
const FarewellDialog = lazyPart(() => notices().then((m) => m.FarewellDialog));
const ErrorDialog = lazyPart(() => notices().then((m) => m.ErrorDialog));
const UpdateRequiredDialog = lazyPart(() => notices().then((m) => m.UpdateRequiredDialog));
const UpdateAvailableDialog = lazyPart(() => notices().then((m) => m.UpdateAvailableDialog));
const AccountNameDialog = lazyPart(() => prompts().then((m) => m.AccountNameDialog));
const CoordinatesDialog = lazyPart(() => prompts().then((m) => m.CoordinatesDialog));
const PlayerPromptDialog = lazyPart(() => prompts().then((m) => m.PlayerPromptDialog));
const TextPromptDialog = lazyPart(() => prompts().then((m) => m.TextPromptDialog));
const TypedEncounter = lazyPart(() => import('../encounters/TypedEncounter').then((m) => m.TypedEncounter));
const RiddleCard = lazyPart(() => import('../riddles/RiddleCard').then((m) => m.RiddleCard));
const SmokeRingGame = lazyPart(() => import('../riddles/SmokeRingGame').then((m) => m.SmokeRingGame));
const ExamineChooser = lazyPart(() => import('../players/ExamineChooser').then((m) => m.ExamineChooser));
const infoDialogs = () => import('../scoreboard/InfoDialogs');
const CharacterInfoDialog = lazyPart(() => infoDialogs().then((m) => m.CharacterInfoDialog));
const ConnectionDetailsDialog = lazyPart(() => infoDialogs().then((m) => m.ConnectionDetailsDialog));
const ScoreboardDialog = lazyPart(() => infoDialogs().then((m) => m.ScoreboardDialog));

/** The story features that may answer a text question in their own way, from the store. */
function usePromptView(kind: TextPromptKind, prompt: string) {
  const tableOpen = useClientSelector((state) => state.storyCard.bj !== undefined);
  const cardsOn = useClientSelector((state) => cardsEnabled(state.settings));
  const cardOpen = useClientSelector((state) => state.storyCard.openId !== undefined);
  const encounter = useClientSelector((state) => state.dialog.encounter);
  const riddlePending = useClientSelector((state) => state.dialog.riddle !== undefined);
  const smokePending = useClientSelector((state) => state.dialog.smoke !== undefined);
  // Read as the prompt is drawn: a prompt drawn after the answer window is the plain one.
  const encounterCurrent = encounterAnswerOpen(encounter, Date.now());
  return textPromptView({
    kind,
    cardsEnabled: cardsOn,
    // The table takes its wager question; any other question shows over it.
    tableAnswers: tableOpen && parseWagerRange(prompt) !== undefined,
    encounterCurrent,
    cardOpen,
    riddlePending,
    smokePending,
  });
}

function TextPrompt({ kind, prompt, onDone }: { kind: TextPromptKind; prompt: string; onDone: () => void }) {
  const view = usePromptView(kind, prompt);
  const dispatch = useDispatch();
  const encounter = useClientSelector((state) => state.dialog.encounter);
  const riddle = useClientSelector((state) => state.dialog.riddle);
  const smoke = useClientSelector((state) => state.dialog.smoke);
  const answer = (text: string): void => {
    answerButton(text);
    onDone();
  };
  if (view === 'table') return null;
  if (view === 'card') {
    return (
      <QuestionCard
        key={prompt}
        question={prompt}
        onAnswer={answer}
        onCancel={() => {
          gameConnection.sendCancel();
          onDone();
        }}
      />
    );
  }
  if (view === 'encounter' && isTypedEncounter(encounter)) {
    return (
      <TypedEncounter
        encounter={encounter}
        onAnswer={(text) => {
          dispatch(dialogActions.setEncounter(undefined));
          answer(text);
        }}
      />
    );
  }
  if (view === 'smoke' && smoke) return <SmokeRingGame smoke={smoke} prompt={prompt} onPuff={answer} />;
  if (view === 'riddle' && riddle) {
    return <RiddleCard prompt={prompt} seconds={riddle.seconds} at={riddle.at} onAnswer={answer} onGiveUp={() => answer('')} />;
  }
  return <TextPromptDialog key={`${kind}:${prompt}`} prompt={prompt} type={kind === 'password' ? 'password' : 'text'} onDone={onDone} />;
}

/** The lines of a dialog that shows lines. */
const lines = (data: DialogData | undefined): readonly string[] => (Array.isArray(data) ? (data as readonly string[]) : []);

const isScoreboardData = (data: DialogData | undefined): data is ScoreboardData =>
  typeof data === 'object' && data !== null && !Array.isArray(data) && 'records' in data;

export function DialogSwitch() {
  const dispatch = useDispatch();
  const type = useClientSelector((state) => state.dialog.type);
  const data = useClientSelector((state) => state.dialog.data);
  const clear = useCallback(() => dispatch(dialogActions.clear()), [dispatch]);
  const text = typeof data === 'string' ? data : '';

  switch (type) {
    case undefined:
      return null;
    case DialogType.String:
      return text === accountNamePrompt ? (
        <AccountNameDialog onDone={clear} />
      ) : (
        <TextPrompt kind="string" prompt={text} onDone={clear} />
      );
    case DialogType.Password:
      return <TextPrompt kind="password" prompt={text} onDone={clear} />;
    case DialogType.Player:
      return <PlayerPromptDialog key={text} prompt={text} onDone={clear} />;
    case DialogType.Coordinates:
      return <CoordinatesDialog key={text} prompt={text} onDone={clear} />;
    case DialogType.ConnectionFailed:
      return <ConnectionFailedDialog />;
    case DialogType.ConnectionClosed:
      return <FarewellDialog />;
    case DialogType.Error:
      return <ErrorDialog message={text} onDone={clear} />;
    case DialogType.UpdateRequired:
      return <UpdateRequiredDialog />;
    case DialogType.UpdateAvailable:
      return <UpdateAvailableDialog onDone={clear} />;
    case DialogType.Examine:
      return <ExamineChooser data={lines(data)} onClose={clear} />;
    case DialogType.Scoreboard:
      return isScoreboardData(data) ? <ScoreboardDialog data={data} onClose={clear} /> : null;
    case DialogType.PlayerInfo:
      return <CharacterInfoDialog data={lines(data)} onClose={clear} />;
    case DialogType.ConnectionDetails:
      return <ConnectionDetailsDialog data={lines(data)} onClose={clear} />;
    default:
      return null;
  }
}
