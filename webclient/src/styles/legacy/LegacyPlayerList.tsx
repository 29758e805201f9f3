// The players in the realm, one row a name; a click on a row examines the player.
import { Box, useTheme } from '@chakra-ui/react';
import { useMemo } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { BannerChip } from '../../features/deeds/BannerChip';
import { examinePlayer } from '../../features/players/examinePlayer';
import { recordValue } from '../../store/serverKeyedRecord';
import { playerBadges, playerRows } from './legacyRules';
import { wrappedRealmText } from '../../shared/longRuns';

const rowStyle = {
  bg: 'panel',
  border: '1px solid',
  borderColor: 'highlight',
  borderBottom: 'none',
  padding: '0.25rem 1.25rem',
  cursor: 'pointer',
  display: 'flex',
  justifyContent: 'space-between',
  gap: '8px',
  _hover: { bg: 'highlight' },
  _first: { borderTopRadius: '3px' },
  _last: { borderBottom: '1px solid', borderBottomColor: 'highlight', borderBottomRadius: '3px' },
} as const;

export function LegacyPlayerList() {
  const players = useClientSelector((state) => state.players);
  const orders = useClientSelector((state) => state.deeds.orders);
  const rows = useMemo(() => playerRows(players), [players]);
  const textColour = (useTheme() as { colors?: { foreground?: string } }).colors?.foreground ?? '#003300';
  return (
    <Box as="ul" className="player-list-container" listStyleType="none" margin={0} flex="3 1 0" overflowY="auto" marginBottom="16px">
      {rows.length === 0 ? (
        <Box as="li" sx={rowStyle} cursor="default">
          There are no players online
        </Box>
      ) : (
        rows.map((player) => {
          const tag = recordValue(orders, player.name);
          return (
            <Box as="li" key={player.name} sx={rowStyle} onClick={() => examinePlayer(player.name)}>
              <Box as="span" className="player-name">
                {wrappedRealmText(player.info)}- {wrappedRealmText(player.name)}
                {tag && (
                  <>
                    <BannerChip tag={tag} /> [{wrappedRealmText(tag)}]
                  </>
                )}
              </Box>
              <Box as="span" className="player-class" fontStyle="italic" display="flex" gap="4px" flex="none">
                {playerBadges(player.name, player.info, textColour).map((badge) => (
                  <i key={badge.title} className={`ra ${badge.icon}`} title={badge.title} style={{ color: badge.colour }} />
                ))}
              </Box>
            </Box>
          );
        })
      )}
    </Box>
  );
}
