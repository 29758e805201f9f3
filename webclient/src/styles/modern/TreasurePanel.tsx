// The hero's treasure, poison, sin and quest, and the seven pieces of equipment.
import { memo } from 'react';
import { Box, Tooltip } from '@chakra-ui/react';
import { useClientSelector } from '../../store/useClientSelector';
import type { CharacterState } from '../../features/character/characterSlice';
import { isMithrilPlace } from '../../features/realms/realms';
import { fixedOrDash, localNumber, modernColors, monoStack, t } from './modernColors';
import { wrappedRealmText } from '../../shared/longRuns';

export function showsSinAndQuest(character: CharacterState): boolean {
  return character.sin !== undefined || character.questLine !== undefined;
}

export function questSummary(character: CharacterState): { text: string; title: string; done: boolean } {
  const line = character.questLine;
  if (typeof line !== 'string') return { text: '-', title: 'Quest: none (take one at a post)', done: false };
  const trimmed = line.trim();
  if (trimmed === '' || trimmed === 'none') {
    return { text: '-', title: 'Quest: none (take one at a Quest Center; /quests shows it)', done: false };
  }
  return {
    text: trimmed,
    title: `Quest: ${trimmed} (/quests for more)`,
    done: /\bdone\b/.test(trimmed) && !trimmed.includes(';'),
  };
}

/** The isle goods replace gold and gems where mithril is counted and the realm has sent them. */
export const showsIsleGoods = (character: CharacterState): boolean =>
  isMithrilPlace(character.location) && character.mithril !== undefined;

/** The shield cell's label: with the isle goods, the mithril coats worn beside it. */
export function shieldLabel(character: CharacterState, isleGoods: boolean): string {
  const coats = character.coats ?? 0;
  return isleGoods && coats > 0 ? `Shield (${coats} mithril coat${coats === 1 ? '' : 's'})` : 'Shield';
}

const carried = (value: unknown): boolean => value === 'Yes' || value === '1' || value === 1;

interface Cell {
  readonly label: string;
  readonly icon: string;
  readonly value: string;
  readonly color: string;
}

const ValueCell = memo(function ValueCell({ label, icon, value, color }: Cell) {
  return (
    <Box display="flex" alignItems="center" gap="8px" minWidth={0}>
      <Box width="18px" flex="none" textAlign="center" color={color}>
        <i className={`ra ${icon}`} aria-hidden="true" />
      </Box>
      <Box minWidth={0}>
        <Box fontSize="10px" color={modernColors.faded} whiteSpace="nowrap" overflow="hidden" textOverflow="ellipsis">
          {label}
        </Box>
        <Box
          fontSize="13px"
          fontWeight={600}
          fontFamily={monoStack}
          color={modernColors.parchment}
          whiteSpace="nowrap"
          overflow="hidden"
          textOverflow="ellipsis"
        >
          {value}
        </Box>
      </Box>
    </Box>
  );
});

const amount = (value: unknown): string => (value === undefined || value === null || value === '' ? '0' : localNumber(value));

const equipment = [
  ['Cloak', 'ra-hood', 'cloak'],
  ['Blessing', 'ra-angel-wings', 'blessing'],
  ['Crown', 'ra-crown', 'crown'],
  ['Palantir', 'ra-crystal-ball', 'palantir'],
  ['Ring', 'ra-fire-ring', 'ring'],
  ['Virgin', 'ra-virgo', 'virgin'],
  ['Staff', 'ra-crystal-wand', 'staff'],
] as const;

export const TreasurePanel = memo(function TreasurePanel() {
  const character = useClientSelector((state) => state.character);
  const sinAndQuest = showsSinAndQuest(character);
  const isleGoods = showsIsleGoods(character);
  const cells: Cell[] = [
    isleGoods
      ? { label: 'Mithril', icon: 'ra-crystals', value: amount(character.mithril), color: '#cfd8e3' }
      : { label: 'Gold', icon: 'ra-gold-bar', value: amount(character.gold), color: modernColors.gold },
    isleGoods
      ? { label: 'Lembas', icon: 'ra-honeycomb', value: amount(character.lembas), color: '#e8d8a8' }
      : { label: 'Gems', icon: 'ra-gem', value: amount(character.gems), color: '#66ccf2' },
    { label: shieldLabel(character, isleGoods), icon: 'ra-shield', value: amount(character.shield), color: modernColors.shield },
    { label: 'Sword', icon: 'ra-sword', value: amount(character.sword), color: modernColors.strength },
    { label: 'Quicksilver', icon: 'ra-droplet', value: amount(character.quicksilver), color: modernColors.speed },
    { label: 'Experience', icon: 'ra-trophy', value: amount(character.exp), color: modernColors.gold },
    { label: 'Amulets', icon: 'ra-gem-pendant', value: amount(character.amulets), color: modernColors.mana },
    { label: 'Charms', icon: 'ra-ankh', value: amount(character.charms), color: modernColors.mana },
  ];
  if (isleGoods) {
    cells.push(
      { label: 'Athelas', icon: 'ra-leaf', value: amount(character.athelas), color: '#8fcf8f' },
      { label: 'Phial', icon: 'ra-bottle-vapors', value: amount(character.phial), color: '#e6edf5' },
    );
  }
  if (sinAndQuest) {
    cells.push(
      { label: 'Poison', icon: 'ra-bone-bite', value: fixedOrDash(character.poison, 2), color: '#8fbf3f' },
      { label: 'Sin', icon: 'ra-monster-skull', value: fixedOrDash(character.sin, 4), color: '#c05050' },
    );
  }
  const quest = questSummary(character);
  return (
    <Box>
      <Box display="grid" gridTemplateColumns="1fr 1fr" gap="8px" marginBottom="12px">
        {cells.map((cell) => (
          <ValueCell key={cell.icon} {...cell} />
        ))}
      </Box>
      {sinAndQuest && (
        <Tooltip label={wrappedRealmText(quest.title)}>
          <Box display="flex" alignItems="center" gap="8px" marginBottom="12px" minWidth={0}>
            <Box color={modernColors.gold} flex="none">
              <i className="ra ra-skull-trophy" aria-hidden="true" />
            </Box>
            <Box
              fontSize="13px"
              fontWeight={600}
              color={quest.done ? '#d0312d' : modernColors.parchment}
              whiteSpace="nowrap"
              overflow="hidden"
              textOverflow="ellipsis"
            >
              {quest.text}
            </Box>
          </Box>
        </Tooltip>
      )}
      <Box display="grid" gridTemplateColumns="repeat(7, 1fr)" gap="6px">
        {equipment.map(([name, icon, field]) => {
          const has = carried(character[field]);
          return (
            <Tooltip key={name} label={name}>
              <Box
                role="img"
                aria-label={`${name}: ${has ? 'carried' : 'none'}`}
                textAlign="center"
                padding="6px 0"
                borderRadius="8px"
                color={has ? modernColors.gold : t('hiRgb', 0.15)}
                background={has ? t('goldRgb', 0.14) : t('loRgb', 0.25)}
              >
                <i className={`ra ${icon}`} aria-hidden="true" />
              </Box>
            </Tooltip>
          );
        })}
      </Box>
    </Box>
  );
});
