// Keeps the shell's tray status in step with the character's name, at most one update per
// delay while the name changes.

export const trayStatusDelayMs = 800;

/** What the sync reads of the client store. */
export interface CharacterNameSource {
  getState(): { character: { name?: unknown } };
  subscribe(listener: () => void): () => void;
}

/** The name the tray shows: the trimmed character name, or null when there is none. */
export function trayName(name: unknown): string | null {
  if (typeof name !== 'string') return null;
  const trimmed = name.trim();
  return trimmed === '' ? null : trimmed;
}

/** Starts the sync: sends the current name at once, then follows the store. Answers the unsubscribe. */
export function trayStatusSync(
  store: CharacterNameSource,
  status: (name: string | null) => void = (name) => window.electron?.keepPlaying.status(name),
  delayMs: number = trayStatusDelayMs,
): () => void {
  const currentName = (): string | null => trayName(store.getState().character.name);
  let sent = currentName();
  status(sent);
  let timer: ReturnType<typeof setTimeout> | null = null;
  const unsubscribe = store.subscribe(() => {
    if (timer !== null || currentName() === sent) return;
    timer = setTimeout(() => {
      timer = null;
      const name = currentName();
      if (name === sent) return;
      sent = name;
      status(name);
    }, delayMs);
  });
  return () => {
    unsubscribe();
    if (timer !== null) clearTimeout(timer);
  };
}
