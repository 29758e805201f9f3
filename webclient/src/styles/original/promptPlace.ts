// Where the open prompt is answered: inside the screen, or by the common dialogs. The screen and
// the dialog switch are drawn apart; had each its own decision, made whenever it happened to
// redraw, a typed encounter's window could end between the two and leave the prompt shown by
// neither. So the page keeps one decision per store: made when the dialog slice changes, and
// made again, for both at once, when a typed encounter's answer window ends.
import { useEffect, useReducer } from 'react';
import { batch, useStore } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import type { DialogState } from '../../features/dialogs/dialogSlice';
import { encounterAnswerEnd, encounterAnswerOpen, isTypedEncounter } from '../../features/encounters/parseEncounter';
import type { ClientState } from '../../store/clientStore';
import { originalPromptKind } from './originalPrompt';
import type { OriginalPromptKind } from './originalPrompt';

/** The longest delay a browser timer keeps; a longer window is looked at again after it. */
const longestTimerMs = 2 ** 31 - 1;

export class PromptPlace {
  private dialog: DialogState | undefined;
  private kind: OriginalPromptKind = 'none';
  private timer: ReturnType<typeof setTimeout> | undefined;
  private readonly listeners = new Set<() => void>();

  constructor(private readonly now: () => number = () => Date.now()) {}

  /** The decision for this dialog slice: the one already made for it, else a new one. */
  decision(dialog: DialogState): OriginalPromptKind {
    if (dialog !== this.dialog) this.decide(dialog);
    return this.kind;
  }

  /** Calls `listener` whenever the decision changes without the slice changing; answers the way to stop. */
  listen(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  }

  private decide(dialog: DialogState): void {
    const now = this.now();
    this.dialog = dialog;
    this.kind = originalPromptKind(dialog, now);
    clearTimeout(this.timer);
    this.timer = undefined;
    const { encounter } = dialog;
    if (isTypedEncounter(encounter) && encounterAnswerOpen(encounter, now)) {
      this.timer = setTimeout(() => this.windowEnds(dialog), Math.min(encounterAnswerEnd(encounter) - now + 1, longestTimerMs));
    }
  }

  private windowEnds(dialog: DialogState): void {
    const before = this.kind;
    this.decide(dialog);
    if (this.kind !== before) batch(() => this.listeners.forEach((listener) => listener()));
  }
}

const places = new WeakMap<object, PromptPlace>();

function placeFor(store: object): PromptPlace {
  const known = places.get(store);
  if (known) return known;
  const place = new PromptPlace();
  places.set(store, place);
  return place;
}

/** The page's one decision on where the open prompt is answered, and the dialog slice it is for. */
export function useOriginalPromptPlace(): { readonly kind: OriginalPromptKind; readonly dialog: DialogState } {
  const place = placeFor(useStore<ClientState>());
  const dialog = useClientSelector((state) => state.dialog);
  const [, redraw] = useReducer((count: number) => count + 1, 0);
  useEffect(() => place.listen(redraw), [place]);
  return { kind: place.decision(dialog), dialog };
}
