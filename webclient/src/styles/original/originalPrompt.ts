// Which of the game's prompts the Original style answers inside its screen.
import { accountNamePrompt } from '../../features/dialogs/promptDialogs';
import { DialogType } from '../../features/dialogs/dialogSlice';
import { encounterAnswerOpen } from '../../features/encounters/parseEncounter';
import type { DialogState } from '../../features/dialogs/dialogSlice';

export type OriginalPromptKind = 'string' | 'password' | 'player' | 'coords' | 'none';

export function originalPromptKind(dialog: DialogState, now: number = Date.now()): OriginalPromptKind {
  switch (dialog.type) {
    case DialogType.String: {
      const typedEncounter = encounterAnswerOpen(dialog.encounter, now);
      if (dialog.data === accountNamePrompt || dialog.riddle || dialog.smoke || typedEncounter) return 'none';
      return 'string';
    }
    case DialogType.Password:
      return dialog.mfaSetupUri ? 'none' : 'password';
    case DialogType.Player:
      return 'player';
    case DialogType.Coordinates:
      return 'coords';
    default:
      return 'none';
  }
}

/** The dialog's text on one line: a list joined by blanks, white space runs as one blank. */
export function promptText(data: DialogState['data']): string {
  const text = Array.isArray(data) ? data.join(' ') : typeof data === 'string' ? data : '';
  return text.replace(/\s+/g, ' ').trim();
}
