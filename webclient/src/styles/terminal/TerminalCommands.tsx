// The side column's commands: the map, ravens, deeds and colour, the icon buttons, and help.
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { DeedsButton } from '../../features/deeds/DeedsButton';
import { openDeeds } from '../../features/deeds/deedsSlice';
import { ChangelogButton } from '../../features/dialogs/ChangelogButton';
import { RavensButton } from '../../features/ravens/RavensButton';
import { openRavens } from '../../features/ravens/ravensSlice';
import { RealmWeatherButton } from '../../features/realmSky/RealmWeatherButton';
import { SettingsDialog } from '../../features/settings/SettingsDialog';
import { TerminalCommand } from '../../features/textmode/TerminalCommand';
import type { TerminalColour } from './terminalColour';

export interface TerminalCommandsProps {
  readonly colour: TerminalColour;
  readonly onColour: (colour: TerminalColour) => void;
  readonly onMap: () => void;
}

export function TerminalCommands({ colour, onColour, onMap }: TerminalCommandsProps) {
  const dispatch = useDispatch();
  const unread = useClientSelector((state) => state.ravens.unread);
  const other: TerminalColour = colour === 'green' ? 'amber' : 'green';
  return (
    <>
      <div className="term-rule">-- commands --</div>
      <div className="term-commands">
        <TerminalCommand onClick={onMap}>[map]</TerminalCommand>
        <TerminalCommand onClick={() => dispatch(openRavens())}>{unread > 0 ? `[ravens ${unread}]` : '[ravens]'}</TerminalCommand>
        <TerminalCommand onClick={() => dispatch(openDeeds())}>[deeds]</TerminalCommand>
        <TerminalCommand onClick={() => onColour(other)}>{`[${other}]`}</TerminalCommand>
        <span className="term-icons">
          <RavensButton />
          <DeedsButton />
          <RealmWeatherButton />
          <ChangelogButton />
          <SettingsDialog />
        </span>
      </div>
      <div className="term-dim term-help">
        <div>1-8 answer · space first answer</div>
        <div>arrows or hjkl/yubn move · . stay</div>
        <div>enter chat · esc leave chat</div>
        <div>r ravens · d deeds</div>
      </div>
    </>
  );
}
