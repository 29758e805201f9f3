// Shows the dialog of the dialog slice's current kind; every dialog's close clears the slice.
import { useCallback } from 'react';
import { useDispatch, useSelector } from 'react-redux';
import { QuestionCard } from '../cards/CardModals';
import { cardsEnabled } from '../cards/cardMessage';
import { gameConnection } from '../../link/gameConnection';
import { answerButton } from '../../link/packetDispatch';
import type { ClientState } from '../../store/clientStore';
import { dialogActions, DialogType } from './dialogSlice';
import {
  ConnectionFailedDialog,
  ErrorDialog,
  FarewellDialog,
  UpdateAvailableDialog,
  UpdateRequiredDialog,
} from './noticeDialogs';
import { accountNamePrompt, AccountNameDialog, CoordinatesDialog, PlayerPromptDialog, TextPromptDialog } from './promptDialogs';
import { textPromptView } from './textPromptView';
import type { TextPromptKind } from './textPromptView';

/** The story features that may answer a text question in their own way, from the store. */
function usePromptView(kind: TextPromptKind) {
  const cardsOn = useSelector((state: ClientState) => cardsEnabled(state.settings));
  const cardOpen = useSelector((state: ClientState) => state.storyCard.openId !== undefined);
  const encounterCurrent = useSelector((state: ClientState) => state.dialog.encounter !== undefined);
  const riddlePending = useSelector((state: ClientState) => state.dialog.riddle !== undefined);
  const smokePending = useSelector((state: ClientState) => state.dialog.smoke !== undefined);
  return textPromptView({
    kind,
    cardsEnabled: cardsOn,
    // The blackjack table answers no question until it has its own screen.
    tableAnswers: false,
    encounterCurrent,
    cardOpen,
    riddlePending,
    smokePending,
  });
}

function TextPrompt({ kind, prompt, onDone }: { kind: TextPromptKind; prompt: string; onDone: () => void }) {
  const view = usePromptView(kind);
  // The encounter overlay, the smoke rings and the riddle come with their own screens; until
  // then the plain prompt asks in their place so that the question is never left unanswered.
  if (view === 'table') return null;
  if (view === 'card') {
    return (
      <QuestionCard
        key={prompt}
        question={prompt}
        onAnswer={(text) => {
          answerButton(text);
          onDone();
        }}
        onCancel={() => {
          gameConnection.sendCancel();
          onDone();
        }}
      />
    );
  }
  return <TextPromptDialog key={`${kind}:${prompt}`} prompt={prompt} type={kind === 'password' ? 'password' : 'text'} onDone={onDone} />;
}

export function DialogSwitch() {
  const dispatch = useDispatch();
  const type = useSelector((state: ClientState) => state.dialog.type);
  const data = useSelector((state: ClientState) => state.dialog.data);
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
    default:
      // Examine, the scoreboard, character information and connection details have their own
      // dialogs, which come with the players and scoreboard work.
      return null;
  }
}
