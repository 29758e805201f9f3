// The stats strip of the Legacy style: four bars, and the place, treasure and equipment.
import { Box, Progress } from '@chakra-ui/react';
import { useLayoutEffect, useRef } from 'react';
import type { ReactNode, RefObject } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { DeedsButton } from '../../features/deeds/DeedsButton';
import { RavensButton } from '../../features/ravens/RavensButton';
import { ChangelogButton } from '../../features/dialogs/ChangelogButton';
import { isYes } from '../../features/players/examine';
import { RealmWeatherButton } from '../../features/realmSky/RealmWeatherButton';
import { SettingsDialog } from '../../features/settings/SettingsDialog';
import { barColourScheme, barPercent, equipmentImage, equipmentItems } from './legacyRules';
import { wrappedRealmText } from '../../shared/longRuns';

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
      <span>{wrappedRealmText(String(value ?? ''))}</span>
    </Box>
  );
}

/** A stat's bar with, beside it, the item that goes with it. */
function BarStatCard({
  title,
  value,
  max,
  forceField = 0,
  icon,
  iconTitle,
  iconValue,
}: {
  title: string;
  value: unknown;
  max: unknown;
  forceField?: number;
  icon: string;
  iconTitle: string;
  iconValue: unknown;
}) {
  return (
    <StatCard title={title}>
      <Box flex="3 1 0" display="flex" minWidth={0}>
        <LegacyStatBar label={title} value={value} max={max} forceField={forceField} />
      </Box>
      <StatIcon src={icon} title={iconTitle} value={iconValue} />
    </StatCard>
  );
}

/** The corner buttons' muted colours. */
const cornerFilter = 'sepia(0.5) saturate(0.8)';

/**
 * A thin dark outline around the coloured pictures among the corner buttons: the white envelope
 * and the pale cloud would otherwise melt into the cream card. The font icons are dark already.
 * Whole pixels: WebKitGTK rounds a half-pixel shadow offset to nothing and draws no outline.
 */
const pictureOutline = ['1px 0', '-1px 0', '0 1px', '0 -1px'].map((offset) => `drop-shadow(${offset} 0 #003300)`).join(' ');

/** How far the corner buttons stand from the card's top and right edges. */
const cornerInset = { top: 4, right: 8 } as const;

/**
 * The narrowest column, in the card's ems, that the place is read in beside the corner buttons;
 * a narrower card sets the place below them instead, as narrow screens always do.
 */
const narrowestPlaceBeside = 6;

/**
 * Keeps the room the corner buttons need on the card, so that the place never runs under them:
 * `--legacy-corner-room`, the width they take from the right edge plus as much again as their
 * distance from that edge (the place is centred, so it keeps that room on both sides), and
 * `--legacy-corner-drop`, how far down they reach plus their distance from the top, for a place
 * set below them. `data-corner` says where the place stands: `beside` the buttons, or `above`
 * when the card is too narrow for it between the two rooms. The row is measured because its
 * glyphs' sizes depend on the fonts at hand, again whenever it or the card changes size.
 */
function useCornerRoom(card: RefObject<HTMLElement>, row: RefObject<HTMLElement>): void {
  useLayoutEffect(() => {
    const cardElement = card.current;
    const rowElement = row.current;
    if (!cardElement || !rowElement) return undefined;
    const fit = (): void => {
      const room = rowElement.offsetWidth + 2 * cornerInset.right;
      const em = Number.parseFloat(getComputedStyle(cardElement).fontSize) || 16;
      cardElement.style.setProperty('--legacy-corner-room', `${room}px`);
      cardElement.style.setProperty('--legacy-corner-drop', `${rowElement.offsetHeight + 2 * cornerInset.top}px`);
      cardElement.dataset.corner = cardElement.clientWidth - 2 * room < narrowestPlaceBeside * em ? 'above' : 'beside';
    };
    fit();
    if (typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(fit);
    observer.observe(rowElement);
    observer.observe(cardElement);
    return () => observer.disconnect();
  }, [card, row]);
}

/** The place set below the corner buttons, centred across the card. */
const placeBelowCorner = { paddingX: '8px', paddingTop: 'var(--legacy-corner-drop)' } as const;

function LocationPanel() {
  const character = useClientSelector((state) => state.character);
  const { name, location, x, y } = character;
  const card = useRef<HTMLDivElement>(null);
  const corner = useRef<HTMLDivElement>(null);
  useCornerRoom(card, corner);
  return (
    <Box ref={card} layerStyle="statCard" className="character-location" position="relative" textAlign="center">
      <Box
        className="legacy-where"
        paddingX="var(--legacy-corner-room)"
        sx={{ '@media (width<=760px)': placeBelowCorner, '[data-corner=above] > &': placeBelowCorner }}
      >
        {location === undefined || location === '' ? (
          <b>Welcome to Morvendel!</b>
        ) : (
          <>
            <b>{name ? wrappedRealmText(`${name} is in ${location}`) : 'Character starts at:'}</b>
            <Box>
              ({wrappedRealmText(x ?? '')}, {wrappedRealmText(y ?? '')})
            </Box>
          </>
        )}
      </Box>
      <Box
        ref={corner}
        className="legacy-icons"
        position="absolute"
        top={`${cornerInset.top}px`}
        right={`${cornerInset.right}px`}
        display="flex"
        gap="14px"
        fontSize="15px"
        filter={cornerFilter}
        sx={{ '& > .ravens-btn, & > .deeds-btn, & > .realm-weather-btn': { filter: pictureOutline } }}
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
  const c = useClientSelector((state) => state.character);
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
            <span>{wrappedRealmText(String(first ?? ''))}</span>
          </TreasureCell>
          <TreasureCell>
            {secondIcon}
            <span>{wrappedRealmText(String(second ?? ''))}</span>
          </TreasureCell>
        </Box>
      ))}
    </Box>
  );
}

const itemTitles = { cloak: 'Cloak', blessing: 'Blessing', crown: 'Crown', palantir: 'Palantir', ring: 'Ring', virgin: 'Virgin' } as const;

function EquipmentRow() {
  const character = useClientSelector((state) => state.character);
  const set = useClientSelector((state) => state.settings.equipmentIcons);
  return (
    // The six pictures wrap onto a second line in a column too narrow for them.
    <Box className="equipment" display="flex" flexWrap="wrap" justifyContent="center" padding="8px" gap="8px">
      {equipmentItems.map((item) => (
        <img key={item} src={equipmentImage(set, item, isYes(character[item]))} title={itemTitles[item]} alt={itemTitles[item]} />
      ))}
    </Box>
  );
}

export function LegacyStatsPanel() {
  const c = useClientSelector((state) => state.character);
  const forceField = typeof c.forceField === 'number' && Number.isFinite(c.forceField) ? c.forceField : 0;
  return (
    <Box className="stats-container" display="flex" overflow="hidden" flex="none">
      <Box className="progressbar-stats" flex="2 1 0" padding="4px" fontFamily="Arial" fontSize="12px" fontWeight="bold" minWidth={0}>
        <BarStatCard
          title="Energy"
          value={c.energy}
          max={c.maxEnergy}
          forceField={forceField}
          icon="images/shield.gif"
          iconTitle="Shield"
          iconValue={c.shield}
        />
        <BarStatCard title="Strength" value={c.strength} max={c.maxStrength} icon="images/sword.gif" iconTitle="Sword" iconValue={c.sword} />
        <BarStatCard
          title="Speed"
          value={c.quickness}
          max={c.maxQuickness}
          icon="images/quicksilver.gif"
          iconTitle="Quicksilver"
          iconValue={c.quicksilver}
        />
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
