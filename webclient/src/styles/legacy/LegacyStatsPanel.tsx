// The stats strip of the Legacy style: four bars, and the place, treasure and equipment.
import { Box, Progress } from '@chakra-ui/react';
import type { ReactNode } from 'react';
import { useSelector } from 'react-redux';
import { DeedsButton } from '../../features/deeds/DeedsButton';
import { RavensButton } from '../../features/ravens/RavensButton';
import { ChangelogButton } from '../../features/dialogs/ChangelogButton';
import { isYes } from '../../features/players/examine';
import { RealmWeatherButton } from '../../features/realmSky/RealmWeatherButton';
import { SettingsDialog } from '../../features/settings/SettingsDialog';
import type { ClientState } from '../../store/clientStore';
import { barColourScheme, barPercent, equipmentImage, equipmentItems } from './legacyRules';

const numberOf = (value: unknown): number => {
  const n = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  return Number.isFinite(n) ? n : 0;
};

export function LegacyStatBar({
  value,
  max,
  forceField = 0,
  isMana = false,
  label,
}: {
  value: unknown;
  max: unknown;
  forceField?: number;
  isMana?: boolean;
  label: string;
}) {
  const current = numberOf(value);
  const top = numberOf(max);
  const shielded = forceField > 0;
  return (
    <Box className="progress-bar" position="relative" height="20px" flex="1 1 auto" minWidth={0}>
      <Progress
        aria-label={label}
        value={barPercent(current, top)}
        height="20px"
        borderRadius={4}
        border="2px solid"
        borderColor="barBorder"
        colorScheme={barColourScheme(current, top, forceField, isMana)}
        hasStripe={shielded}
        isAnimated={shielded}
        sx={{ '& > div': { transition: 'width 0.3s, background-color 0.3s' } }}
      />
      <Box position="absolute" inset={0} display="flex" alignItems="center" justifyContent="center" fontWeight="bold" pointerEvents="none">
        {current}
        {shielded ? ` (${forceField})` : ''}
      </Box>
    </Box>
  );
}

function StatCard({ title, children }: { title: string; children: ReactNode }) {
  return (
    <Box layerStyle="statCard" paddingX="4px" paddingBottom="4px">
      <Box className="progress-label" textAlign="center" borderBottom="1px solid" borderColor="barBorder">
        {title}
      </Box>
      <Box className="stat-group" display="flex" alignItems="center" gap="8px" paddingY="4px">
        {children}
      </Box>
    </Box>
  );
}

function StatIcon({ src, title, value }: { src: string; title: string; value: unknown }) {
  return (
    <Box flex="1 1 0" display="flex" alignItems="center" gap="4px" minWidth={0}>
      <img src={src} title={title} alt={title} />
      <span>{String(value ?? '')}</span>
    </Box>
  );
}

function LocationPanel() {
  const character = useSelector((state: ClientState) => state.character);
  const { name, location, x, y } = character;
  return (
    <Box layerStyle="statCard" className="character-location" position="relative" textAlign="center">
      <Box className="legacy-where" paddingX="116px" sx={{ '@media (width<=760px)': { paddingX: '8px', paddingTop: '48px' } }}>
        {location === undefined || location === '' ? (
          <b>Welcome to Morvendel!</b>
        ) : (
          <>
            <b>{name ? `${name} is in ${location}` : 'Character starts at:'}</b>
            <Box>
              ({x ?? ''}, {y ?? ''})
            </Box>
          </>
        )}
      </Box>
      <Box
        className="legacy-icons"
        position="absolute"
        top="4px"
        right="8px"
        display="flex"
        gap="14px"
        fontSize="15px"
        filter="sepia(0.5) saturate(0.8)"
      >
        <RavensButton />
        <DeedsButton />
        <RealmWeatherButton />
        <ChangelogButton />
        <SettingsDialog />
      </Box>
    </Box>
  );
}

function TreasureCell({ children }: { children: ReactNode }) {
  return (
    <Box layerStyle="statCard" flex="1 1 0" display="flex" alignItems="center" gap="6px" paddingX="4px" minWidth={0}>
      {children}
    </Box>
  );
}

function IconBox({ children }: { children: ReactNode }) {
  return (
    <Box className="icon-box" width="20px" height="20px" display="flex" alignItems="center" justifyContent="center" flex="none">
      {children}
    </Box>
  );
}

function LegacyTreasure() {
  const c = useSelector((state: ClientState) => state.character);
  const image = (src: string, title: string) => (
    <IconBox>
      <img src={src} title={title} alt={title} />
    </IconBox>
  );
  const glyph = (icon: string, colour: string, title: string) => (
    <IconBox>
      <i className={`ra ${icon}`} style={{ color: colour, fontSize: '18px' }} title={title} aria-label={title} />
    </IconBox>
  );
  const rows: Array<[ReactNode, unknown, ReactNode, unknown]> = [
    [image('images/level.gif', 'Level'), c.level, glyph('ra-gem-pendant', '#9e5843', 'Amulets'), c.amulets],
    [image('images/gold.gif', 'Gold'), c.gold, glyph('ra-ankh', '#409868', 'Charms'), c.charms],
    [image('images/gems.gif', 'Gems'), c.gems, image('images/tokens.gif', 'Tokens'), c.tokens],
  ];
  return (
    <Box className="treasure">
      {rows.map(([firstIcon, first, secondIcon, second], at) => (
        <Box key={at} display="flex" gap="8px" paddingY="4px">
          <TreasureCell>
            {firstIcon}
            <span>{String(first ?? '')}</span>
          </TreasureCell>
          <TreasureCell>
            {secondIcon}
            <span>{String(second ?? '')}</span>
          </TreasureCell>
        </Box>
      ))}
    </Box>
  );
}

const itemTitles = { cloak: 'Cloak', blessing: 'Blessing', crown: 'Crown', palantir: 'Palantir', ring: 'Ring', virgin: 'Virgin' } as const;

function EquipmentRow() {
  const character = useSelector((state: ClientState) => state.character);
  const set = useSelector((state: ClientState) => state.settings.equipmentIcons);
  return (
    <Box className="equipment" display="flex" justifyContent="center" padding="8px" gap="8px">
      {equipmentItems.map((item) => (
        <img key={item} src={equipmentImage(set, item, isYes(character[item]))} title={itemTitles[item]} alt={itemTitles[item]} />
      ))}
    </Box>
  );
}

export function LegacyStatsPanel() {
  const c = useSelector((state: ClientState) => state.character);
  const forceField = typeof c.forceField === 'number' && Number.isFinite(c.forceField) ? c.forceField : 0;
  return (
    <Box className="stats-container" display="flex" overflow="hidden" flex="none">
      <Box className="progressbar-stats" flex="2 1 0" padding="4px" fontFamily="Arial" fontSize="12px" fontWeight="bold" minWidth={0}>
        <StatCard title="Energy">
          <Box flex="3 1 0" display="flex" minWidth={0}>
            <LegacyStatBar label="Energy" value={c.energy} max={c.maxEnergy} forceField={forceField} />
          </Box>
          <StatIcon src="images/shield.gif" title="Shield" value={c.shield} />
        </StatCard>
        <StatCard title="Strength">
          <Box flex="3 1 0" display="flex" minWidth={0}>
            <LegacyStatBar label="Strength" value={c.strength} max={c.maxStrength} />
          </Box>
          <StatIcon src="images/sword.gif" title="Sword" value={c.sword} />
        </StatCard>
        <StatCard title="Speed">
          <Box flex="3 1 0" display="flex" minWidth={0}>
            <LegacyStatBar label="Speed" value={c.quickness} max={c.maxQuickness} />
          </Box>
          <StatIcon src="images/quicksilver.gif" title="Quicksilver" value={c.quicksilver} />
        </StatCard>
        <StatCard title="Mana">
          <Box className="mana-bar" flex="1 1 auto" display="flex" minWidth={0}>
            <LegacyStatBar label="Mana" value={c.mana} max={c.maxMana} isMana />
          </Box>
          <Box className="mana-icon" flex="none">
            <img src="images/mana.gif" title="Mana" alt="Mana" />
          </Box>
        </StatCard>
      </Box>
      <Box className="misc-stats" flex="1 1 0" padding="4px" minWidth={0}>
        <LocationPanel />
        <LegacyTreasure />
        <EquipmentRow />
      </Box>
    </Box>
  );
}
