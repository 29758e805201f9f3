// The players in the realm, in the Modern style: class, name (click to examine), order,
// channel and client, what their info text says, the title they wear, and their menu.
import { Box, chakra } from '@chakra-ui/react';
import { memo, useMemo } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { ChannelBadge } from '../../features/chat/ChannelBadge';
import { channelOfInfo, ownChannel } from '../../features/chat/chatText';
import { BannerChip } from '../../features/deeds/BannerChip';
import { examinePlayer } from '../../features/players/examinePlayer';
import { classIcon, clientKind, mergedPlayers, playerDescription } from '../../features/players/playerInfo';
import type { PlayerEntry } from '../../features/players/playersSlice';
import { PlayerOptionsMenu } from '../../features/players/PlayerOptionsMenu';
import { recordValue } from '../../store/serverKeyedRecord';
import { modernColors, t } from './modernColors';
import { wrappedRealmText } from '../../shared/longRuns';

interface RowProps {
  readonly player: PlayerEntry;
  readonly mine: number | undefined;
  readonly onReport: (name: string) => void;
}

const PlayerRow = memo(function PlayerRow({ player, mine, onReport }: RowProps) {
  const { name, info } = player;
  const order = useClientSelector((state) => recordValue(state.deeds.orders, name));
  const title = useClientSelector((state) => recordValue(state.deeds.titles, name));
  const client = clientKind(player.client);
  const description = playerDescription(info);
  return (
    <Box
      className="modern-player"
      role="listitem"
      display="flex"
      alignItems="flex-start"
      gap="8px"
      padding="4px 6px"
      borderRadius="8px"
      _hover={{ background: t('goldRgb', 0.08) }}
    >
      <Box as="i" className={`ra ${classIcon(info)}`} aria-hidden="true" color={modernColors.gold} marginTop="3px" flex="none" />
      <Box flex="1 1 auto" minWidth={0}>
        <Box display="flex" alignItems="center" flexWrap="wrap">
          <chakra.button
            type="button"
            onClick={() => examinePlayer(name)}
            fontFamily={modernColors.serif}
            fontWeight="semibold"
            fontSize="15px"
            color={modernColors.parchment}
            textAlign="left"
            _hover={{ textDecoration: 'underline' }}
          >
            {wrappedRealmText(name)}
          </chakra.button>
          {order !== undefined && order !== '' && (
            <>
              <BannerChip tag={order} />
              <Box as="span" fontSize="11px" fontWeight="bold" color={modernColors.gold} marginLeft="4px" title={`Order [${order}]`}>
                [{wrappedRealmText(order)}]
              </Box>
            </>
          )}
          <ChannelBadge n={channelOfInfo(info)} mine={mine} />
          {client && (
            <Box as="span" marginLeft="4px" fontSize="12px" title={`Plays on: ${client.label}`} aria-label={`Plays on: ${client.label}`} role="img">
              {client.icon}
            </Box>
          )}
        </Box>
        {description !== '' && (
          <Box fontSize="11px" color={modernColors.faded}>
            {description}
          </Box>
        )}
        {title !== undefined && title !== '' && (
          <Box fontSize="11px" fontFamily={modernColors.serif} fontStyle="italic" color={modernColors.gold}>
            {wrappedRealmText(title)}
          </Box>
        )}
      </Box>
      <Box flex="none" color={modernColors.faded}>
        <PlayerOptionsMenu name={name} onReport={onReport} />
      </Box>
    </Box>
  );
});

export function ModernPlayerList({ onReport }: { readonly onReport: (name: string) => void }) {
  const players = useClientSelector((state) => state.players);
  const ownName = useClientSelector((state) => state.character.name);
  const rows = useMemo(() => mergedPlayers(players), [players]);
  const mine = useMemo(() => ownChannel(players, ownName), [players, ownName]);
  if (rows.length === 0) {
    return (
      <Box fontSize="12px" color={modernColors.faded}>
        No one else is here.
      </Box>
    );
  }
  return (
    <Box role="list" aria-label="Players" overflowY="auto" minHeight={0} flex="1 1 auto">
      {rows.map((player) => (
        <PlayerRow key={player.name} player={player} mine={mine} onReport={onReport} />
      ))}
    </Box>
  );
}
