// The users list (double-click examines) and the compass buttons.
import { memo, useState } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import type { AnswerControls } from '../../features/answers/answerControls';
import { examinePlayer } from '../../features/players/examinePlayer';
import { mergedPlayers } from '../../features/players/playerInfo';
import { userRowText } from './javaText';

const compass = ['NW', 'N', 'NE', 'W', 'Rest', 'E', 'SW', 'S', 'SE'] as const;

const JavaUserList = memo(function JavaUserList() {
  const players = useClientSelector((state) => state.players);
  const [selected, setSelected] = useState<string | null>(null);
  return (
    <div className="morj-list" title="Double-click a name to examine" role="listbox" aria-label="Users">
      {mergedPlayers(players).map((player) => (
        <div
          key={player.name}
          role="option"
          aria-selected={selected === player.name}
          className={selected === player.name ? 'sel' : undefined}
          onClick={() => setSelected(player.name)}
          onDoubleClick={() => examinePlayer(player.name)}
        >
          {userRowText(player.name, player.info)}
        </div>
      ))}
    </div>
  );
});

export function JavaUsers({ controls }: { readonly controls: AnswerControls }) {
  return (
    <div className="morj-users">
      <JavaUserList />
      <div className="morj-compass">
        {compass.map((label, at) => (
          <button key={label} type="button" className="morj-btn" disabled={!controls.compass} onClick={() => controls.answer(8 + at)}>
            {label}
          </button>
        ))}
      </div>
    </div>
  );
}
