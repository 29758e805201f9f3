// The who list: each player once, with order, description, channel and title, and the menu.
import { memo } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { channelOfInfo } from '../../features/chat/chatText';
import { BannerChip } from '../../features/deeds/BannerChip';
import { TerminalCommand } from '../../features/textmode/TerminalCommand';
import { examinePlayer } from '../../features/players/examinePlayer';
import { mergedPlayers, playerDescription } from '../../features/players/playerInfo';
import { PlayerOptionsMenu } from '../../features/players/PlayerOptionsMenu';
import { recordValue } from '../../store/serverKeyedRecord';
import { wrappedRealmText } from '../../shared/longRuns';

const WhoRow = memo(function WhoRow({
  name,
  info,
  onReport,
}: {
  readonly name: string;
  readonly info: string;
  readonly onReport: (name: string) => void;
}) {
  const order = useClientSelector((state) => recordValue(state.deeds.orders, name));
  const title = useClientSelector((state) => recordValue(state.deeds.titles, name));
  const channel = channelOfInfo(info);
  const description = playerDescription(info);
  return (
    <div className="term-who-row">
      <TerminalCommand title="Examine" onClick={() => examinePlayer(name)}>
        <span className="term-bright">{wrappedRealmText(name)}</span>
        {order !== undefined && (
          <>
            <BannerChip tag={order} />
            <span className="term-dim">{wrappedRealmText(` [${order}]`)}</span>
          </>
        )}
      </TerminalCommand>
      <div className="term-dim">{`${description}${channel !== undefined ? ` · ch ${channel}` : ''}`}</div>
      {title !== undefined && title !== '' && <div className="term-dim term-title">{wrappedRealmText(`  ${title}`)}</div>}
      <span className="term-menu">
        <PlayerOptionsMenu name={name} onReport={onReport} />
      </span>
    </div>
  );
});

export const TerminalWho = memo(function TerminalWho({ onReport }: { readonly onReport: (name: string) => void }) {
  const players = useClientSelector((state) => state.players);
  const rows = mergedPlayers(players);
  return (
    <div className="term-who">
      <div className="term-rule">{`-- who (${rows.length}) --`}</div>
      {rows.map((player) => (
        <WhoRow key={player.name} name={player.name} info={player.info} onReport={onReport} />
      ))}
    </div>
  );
});
