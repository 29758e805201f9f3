// The hero's name, level, place and the four bars of energy, strength, speed and mana.
import { memo } from 'react';
import { Box, Tooltip } from '@chakra-ui/react';
import { keyframes } from '@emotion/react';
import type { ReactNode } from 'react';
import { shallowEqual } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { accentedName } from '../../features/realms/realms';
import { compactNumber, localNumber, modernColors, monoStack, numberOrZero, t } from './modernColors';

const fieldPulse = keyframes`
  0%, 100% { box-shadow: 0 0 4px #598ce6aa; }
  50% { box-shadow: 0 0 10px #8fb5ffee; }
`;

// Only the stripes slide; the blue-violet layer under them stays put.
const fieldStripes = keyframes`
  from { background-position: 0 0, 0 0; }
  to { background-position: 28px 0, 0 0; }
`;

export interface StatBarProps {
  readonly label: string;
  readonly icon: string;
  readonly value: unknown;
  readonly max: unknown;
  readonly color: string;
  readonly extra?: number;
  readonly compact?: boolean;
}

/** The share of the bar that is filled, in percent. */
export function barFill(value: number, max: number): number {
  if (!(max > 0)) return 0;
  return Math.min(100, Math.max(0, (value / max) * 100));
}

export const StatBar = memo(function StatBar({ label, icon, value, max, color, extra = 0, compact = false }: StatBarProps) {
  const current = numberOrZero(value);
  const most = numberOrZero(max);
  const form = (n: number): string => (compact ? compactNumber(n) : localNumber(n));
  const field = Number.isFinite(extra) && extra > 0;
  const figure = `${form(current)} / ${form(most)}${extra !== 0 && Number.isFinite(extra) ? `  +${form(extra)}` : ''}`;
  const track = (
    <Box
      height={compact ? '6px' : '9px'}
      borderRadius="999px"
      background={t('loRgb', 0.45)}
      overflow="hidden"
      {...(field
        ? { outline: '1px solid #8fb5ff', animation: `${fieldPulse} 2.4s ease-in-out infinite` }
        : {})}
    >
      <Box
        height="100%"
        width={`${barFill(current, most)}%`}
        borderRadius="999px"
        transition="width 0.25s"
        {...(field
          ? {
              background: `repeating-linear-gradient(-45deg, ${t('hiRgb', 0.22)} 0 7px, transparent 7px 14px), linear-gradient(to right, #598ce6, #8561db)`,
              backgroundSize: '28px 100%, 100% 100%',
              animation: `${fieldStripes} 0.9s linear infinite`,
            }
          : {
              background: `linear-gradient(to right, color-mix(in srgb, ${color} 75%, transparent), ${color})`,
              boxShadow: `0 0 6px color-mix(in srgb, ${color} 60%, transparent)`,
            })}
      />
    </Box>
  );
  return (
    <Box {...(compact ? { flex: '1 1 0' } : {})} minWidth={0}>
      <Box display="flex" alignItems="center" gap="6px" fontSize="12px" marginBottom="3px">
        <Box as="span" color={compact ? color : modernColors.faded} display="flex" alignItems="center" gap="5px" minWidth={0}>
          <i className={`ra ${icon}`} aria-hidden="true" />
          {!compact && <span>{label}</span>}
        </Box>
        <Box
          as="span"
          marginLeft="auto"
          fontFamily={monoStack}
          fontWeight={600}
          color={modernColors.parchment}
          whiteSpace="nowrap"
          fontSize={compact ? '11px' : '12px'}
          aria-label={`${label} ${figure}`}
        >
          {figure}
        </Box>
      </Box>
      {field ? <Tooltip label={`Force field: ${localNumber(extra)}`}>{track}</Tooltip> : track}
    </Box>
  );
});

export const HeroPanel = memo(function HeroPanel({ compact = false, right }: { readonly compact?: boolean; readonly right?: ReactNode }) {
  // Only the fields it shows: a change of gold or experience leaves the hero as drawn.
  const character = useClientSelector(
    (state) => {
      const { name, level, location, x, y, energy, maxEnergy, forceField, strength, maxStrength, quickness, maxQuickness, mana, maxMana } =
        state.character;
      return { name, level, location, x, y, energy, maxEnergy, forceField, strength, maxStrength, quickness, maxQuickness, mana, maxMana };
    },
    shallowEqual,
  );
  const known = (value: unknown): boolean => value !== undefined && value !== null && value !== '';
  const bars = [
    { label: 'Strength', icon: 'ra-muscle-up', value: character.strength, max: character.maxStrength, color: modernColors.strength },
    { label: 'Speed', icon: 'ra-player-dodge', value: character.quickness, max: character.maxQuickness, color: modernColors.speed },
    { label: 'Mana', icon: 'ra-fairy-wand', value: character.mana, max: character.maxMana, color: modernColors.mana },
  ];
  return (
    <Box display="flex" flexDirection="column" gap={compact ? '6px' : '10px'}>
      <Box display="flex" alignItems="baseline" gap="8px" minWidth={0}>
        <Box
          fontFamily={modernColors.serif}
          fontSize={compact ? '19px' : '24px'}
          fontWeight={600}
          color={modernColors.parchment}
          whiteSpace="nowrap"
          overflow="hidden"
          textOverflow="ellipsis"
          minWidth={0}
        >
          {known(character.name) ? character.name : 'Adventurer'}
        </Box>
        {known(character.level) && (
          <Box
            as="span"
            flex="none"
            fontSize="13px"
            fontWeight="bold"
            color={modernColors.gold}
            background={t('goldRgb', 0.2)}
            borderRadius="999px"
            padding="1px 8px"
          >
            Lv {localNumber(character.level)}
          </Box>
        )}
        {right !== undefined && <Box marginLeft="auto" flex="none">{right}</Box>}
      </Box>
      {known(character.location) && (
        <Box fontSize="12px" color={modernColors.faded} whiteSpace="nowrap" overflow="hidden" textOverflow="ellipsis">
          <i className="ra ra-wooden-sign" aria-hidden="true" /> {accentedName(character.location ?? '')} ({character.x ?? ''}, {character.y ?? ''})
        </Box>
      )}
      <StatBar
        label="Energy"
        icon="ra-hearts"
        value={character.energy}
        max={character.maxEnergy}
        extra={character.forceField ?? 0}
        color={modernColors.energy}
        compact={compact}
      />
      {compact ? (
        <Box display="flex" gap="10px">
          {bars.map((bar) => (
            <StatBar key={bar.label} {...bar} compact />
          ))}
        </Box>
      ) : (
        bars.map((bar) => <StatBar key={bar.label} {...bar} />)
      )}
    </Box>
  );
});
