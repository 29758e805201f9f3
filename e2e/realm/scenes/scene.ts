// A scene: a short piece of play that the fake realm performs for one client, waiting for the
// player's answers. `make demo` plays one against the test build of the program; a new scene is
// a file in this folder whose default export is a `RealmScene` (see firstSteps.ts).
import type { RealmSession } from '../fakeRealm.ts';

/** What a scene plays on: the session, and the player's answers as they come. */
export interface Stage {
  readonly session: RealmSession;
  /** Waits for the player's next answer (a button's index, or a prompt's text). */
  nextAnswer(): Promise<string>;
}

export interface RealmScene {
  readonly title: string;
  play(stage: Stage): Promise<void>;
}

/** A stage on a session whose handshake has been answered; answers are taken in order. */
export function stageOn(session: RealmSession, waitMs = 3_600_000): Stage {
  let taken = 0;
  const answers = (): string[] =>
    session.packets
      .filter((packet): packet is { kind: 'response'; value: string } => packet.kind === 'response')
      .slice(9)
      .map((packet) => packet.value);
  return {
    session,
    async nextAnswer() {
      const answer = await session.waitFor((s) => (s.ended ? undefined : answers()[taken]), waitMs, 'the player\'s answer');
      taken += 1;
      return answer;
    },
  };
}

/** The scene named by a file of this folder (without `.ts`). */
export async function loadScene(name: string): Promise<RealmScene> {
  if (!/^[A-Za-z][A-Za-z0-9]*$/.test(name)) throw new Error(`no scene is named ${JSON.stringify(name)}`);
  const module = (await import(`./${name}.ts`)) as { default?: RealmScene };
  if (!module.default) throw new Error(`scenes/${name}.ts has no default scene`);
  return module.default;
}
