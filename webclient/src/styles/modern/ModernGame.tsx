// The Modern style: rounded panels on the appearance palette, in layouts that follow the window.
import { Box, chakra } from '@chakra-ui/react';
import type { BoxProps } from '@chakra-ui/react';
import type { ComponentType, ReactNode } from 'react';
import { createContext, useContext, useLayoutEffect, useRef, useState } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { PartBoundary } from '../../shared/PartBoundary';
import { MentionBadge } from '../../features/chat/mentionsSeen';
import { RealmClockPill } from '../../features/clock/RealmClockPill';
import { RealmGoalPanel } from '../../features/clock/RealmGoalPanel';
import { RealmMapDialog } from '../../features/maps/RealmMapDialog';
import { ReportDialog } from '../../features/players/ReportDialog';
import { accentedName } from '../../features/realms/realms';
import { ModernHosts } from './ModernHosts';
import { AnswerButtons } from './AnswerButtons';
import { CompassGrid } from './CompassGrid';
import { CornerIcons } from './CornerIcons';
import { HeroPanel } from './HeroPanel';
import { MapMovePanel } from './MapMovePanel';
import { modernColors, t } from './modernColors';
import { ModernChat } from './ModernChat';
import { ModernPanel } from './ModernPanel';
import type { ModernPanelProps } from './ModernPanel';
import { ModernPlayerList } from './ModernPlayerList';
import { StoryList } from './StoryList';
import { TreasurePanel } from './TreasurePanel';
import { useMediaMatches } from './useMedia';

export type ModernLayout = 'landscape' | 'portrait' | 'narrow' | 'wide';

const layoutQueries = [
  '(max-height: 500px) and (orientation: landscape) and (pointer: coarse)',
  '(min-width: 48em)',
  '(min-width: 80em)',
] as const;

/** The layout for the window: first match wins. */
export function modernLayout([phoneSideways, md, xl]: readonly boolean[]): ModernLayout {
  if (phoneSideways) return 'landscape';
  if (!md) return 'portrait';
  if (!xl) return 'narrow';
  return 'wide';
}

const tabs = [
  { label: 'Adventure', icon: 'ra-wooden-sign' },
  { label: 'Chat', icon: 'ra-speech-bubbles' },
  { label: 'Hero', icon: 'ra-player' },
  { label: 'Players', icon: 'ra-castle-emblem' },
] as const;

function TabBar({ tab, setTab, compact }: { tab: number; setTab: (tab: number) => void; compact: boolean }) {
  return (
    <Box
      as="nav"
      aria-label="Game views"
      display="grid"
      gridTemplateColumns="repeat(4, 1fr)"
      flex="none"
      padding={compact ? '3px' : '4px'}
      background={t('panelRgb', 0.95)}
      border={`1px solid ${t('goldRgb', 0.25)}`}
      borderRadius="999px"
    >
      {tabs.map((entry, index) => (
        <chakra.button
          key={entry.label}
          type="button"
          aria-pressed={tab === index}
          onClick={() => setTab(index)}
          height={compact ? '40px' : '48px'}
          display="flex"
          flexDirection="column"
          alignItems="center"
          justifyContent="center"
          borderRadius="999px"
          fontFamily={modernColors.serif}
          fontSize={compact ? '10px' : '11px'}
          color={tab === index ? modernColors.gold : modernColors.faded}
          background={tab === index ? t('goldRgb', 0.12) : 'transparent'}
        >
          <i className={`ra ${entry.icon}`} aria-hidden="true" />
          <span>
            {entry.label}
            {entry.label === 'Chat' && tab !== index && (
              <>
                {' '}
                <MentionBadge />
              </>
            )}
          </span>
        </chakra.button>
      ))}
    </Box>
  );
}

function MoveToggle({ showMove, onToggle, wide }: { showMove: boolean; onToggle: () => void; wide: boolean }) {
  const compass = useClientSelector((state) => state.compass);
  return (
    <chakra.button
      type="button"
      aria-label="Show movement"
      aria-pressed={showMove}
      onClick={onToggle}
      height="36px"
      minWidth="36px"
      paddingX={wide ? '14px' : 0}
      borderRadius="999px"
      background={t('nightRgb', 0.85)}
      border={`1px solid ${t('goldRgb', 0.3)}`}
      color={compass ? modernColors.gold : modernColors.faded}
      fontSize={wide ? '13px' : '16px'}
    >
      {showMove ? (wide ? '✕ Move' : '✕') : wide ? (
        <>
          <i className="ra ra-compass" aria-hidden="true" />
          {'\u00a0Move'}
        </>
      ) : (
        <i className="ra ra-compass" aria-hidden="true" />
      )}
    </chakra.button>
  );
}

function MapButton({ onOpen, wide }: { onOpen: () => void; wide: boolean }) {
  return (
    <chakra.button
      type="button"
      aria-label="Show the realm map"
      onClick={onOpen}
      height="36px"
      minWidth="36px"
      paddingX={wide ? '14px' : 0}
      borderRadius="999px"
      background={t('nightRgb', 0.85)}
      border={`1px solid ${t('goldRgb', 0.3)}`}
      color={modernColors.gold}
      fontSize={wide ? '13px' : '16px'}
    >
      {wide ? '🗺 Map' : '🗺'}
    </chakra.button>
  );
}

// The parts that sit outside the panels, each inside a boundary of its own.
function bounded(part: string, Part: ComponentType): ComponentType {
  function Bounded() {
    return (
      <PartBoundary part={part}>
        <Part />
      </PartBoundary>
    );
  }
  return Bounded;
}

const Answers = bounded('The answer buttons', AnswerButtons);
const Compass = bounded('The compass', CompassGrid);
const Goal = bounded("The realm's goal", RealmGoalPanel);
const Icons = bounded('The icons', CornerIcons);

type PanelLayout = Omit<ModernPanelProps, 'title' | 'icon'>;

function StoryPanel({
  children,
  fullClock = false,
  ...layout
}: PanelLayout & { readonly children: ReactNode; readonly fullClock?: boolean }) {
  const location = useClientSelector((state) => state.character.location);
  return (
    <ModernPanel
      title={location !== undefined && location !== '' ? accentedName(location) : 'The Realm'}
      icon="ra-scroll-unfurled"
      right={<RealmClockPill compact={!fullClock} />}
      position="relative"
      part="The story"
      {...layout}
    >
      {children}
    </ModernPanel>
  );
}

/** Opens the report dialog for a player, from the chat's and the players list's menus. */
const ReportRequest = createContext<(name: string) => void>(() => {});

function PlayersPanel(layout: PanelLayout) {
  const count = useClientSelector((state) => state.players.length);
  const onReport = useContext(ReportRequest);
  return (
    <ModernPanel title={`In the Realm (${count})`} icon="ra-castle-emblem" part="The players list" {...layout}>
      <ModernPlayerList onReport={onReport} />
    </ModernPanel>
  );
}

function ChatPanel(layout: PanelLayout) {
  const onReport = useContext(ReportRequest);
  return (
    <ModernPanel title="Chat" icon="ra-speech-bubbles" part="The chat" {...layout}>
      <ModernChat onReport={onReport} />
    </ModernPanel>
  );
}

function HeroAndTreasure({ gap }: { gap: string }) {
  return (
    <>
      <ModernPanel title="Hero" icon="ra-player" part="The hero" flex="none" marginBottom={gap}>
        <HeroPanel />
      </ModernPanel>
      <ModernPanel title="Treasure" icon="ra-ammo-bag" part="The treasure" flex="none">
        <TreasurePanel />
      </ModernPanel>
    </>
  );
}

/** On a phone, the tabs beside the adventure: the chat, the hero and treasure, the players. */
function PhoneTab({ tab, gap }: { readonly tab: number; readonly gap: string }) {
  if (tab === 1) return <ChatPanel flex="1 1 auto" />;
  if (tab === 2) {
    return (
      <Box overflowY="auto" flex="1 1 auto">
        <HeroAndTreasure gap={gap} />
      </Box>
    );
  }
  if (tab === 3) return <PlayersPanel flex="1 1 auto" />;
  return null;
}

function PhoneTabBar(props: { tab: number; setTab: (tab: number) => void; compact: boolean }) {
  return (
    <PartBoundary part="The tabs">
      <TabBar {...props} />
    </PartBoundary>
  );
}

/**
 * The story panel never shrinks below this: its header, the realm goal, a story line or two
 * and the strip of its circular buttons.
 */
const storyFloor = '200px';

/**
 * A column that scrolls when the window is too short for what it holds, its scroll box
 * reaching over the layout's padding so that the panels' shadows are not cut off.
 */
function scrollingColumn(padding: string): BoxProps {
  return { overflowY: 'auto', margin: `-${padding}`, padding, minHeight: 0 };
}

/**
 * The phone's Adventure view above the tab bar. On a short screen it scrolls rather than
 * squeezing the story; opening the move panel brings the compass and the answers into view.
 */
function AdventureColumn({ showMove, children }: { readonly showMove: boolean; readonly children: ReactNode }) {
  const column = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const box = column.current;
    if (showMove && box) box.scrollTop = box.scrollHeight;
  }, [showMove]);
  return (
    <Box
      ref={column}
      flex="1 1 auto"
      display="flex"
      flexDirection="column"
      gap="10px"
      {...scrollingColumn('10px')}
      marginBottom={0}
      paddingBottom={0}
    >
      {children}
    </Box>
  );
}

function ModernLayouts() {
  const layout = modernLayout(useMediaMatches(layoutQueries));
  const [tab, setTab] = useState(0);
  const [showMove, setShowMove] = useState(false);
  const [mapOpen, setMapOpen] = useState(false);
  const toggleMove = (): void => setShowMove((shown) => !shown);
  const openMap = (): void => setMapOpen(true);
  const closeMap = (): void => setMapOpen(false);
  const mapDialog = (
    <PartBoundary part="The map" floating onClose={closeMap}>
      <RealmMapDialog isOpen={mapOpen} onClose={closeMap} />
    </PartBoundary>
  );

  const circularMove = (
    <>
      <Box position="absolute" right="10px" bottom="10px">
        <MoveToggle showMove={showMove} onToggle={toggleMove} wide={false} />
      </Box>
      <Box position="absolute" right="58px" bottom="10px">
        <MapButton onOpen={openMap} wide={false} />
      </Box>
      {mapDialog}
    </>
  );

  if (layout === 'landscape') {
    return (
      <Box
        className="modern-game modern-phone modern-landscape"
        height="100dvh"
        display="flex"
        gap="6px"
        padding="6px"
        paddingLeft="max(6px, env(safe-area-inset-left))"
        paddingRight="max(6px, env(safe-area-inset-right))"
      >
        <Box flex="1 1 auto" minWidth={0} display="flex" flexDirection="column">
          {tab === 0 && (
            <StoryPanel flex="1 1 auto">
              <StoryList />
              {mapDialog}
            </StoryPanel>
          )}
          <PhoneTab tab={tab} gap="6px" />
        </Box>
        <Box width="min(46vw, 380px)" flex="none" overflowY="auto" display="flex" flexDirection="column" gap="6px">
          <ModernPanel part="The hero" padding="8px" flex="none">
            <HeroPanel compact right={<Icons />} />
          </ModernPanel>
          {showMove && <Compass />}
          <Answers />
          <Box display="flex" gap="6px" flex="none">
            <MoveToggle showMove={showMove} onToggle={toggleMove} wide />
            <MapButton onOpen={openMap} wide />
          </Box>
          <Box marginTop="auto">
            <PhoneTabBar tab={tab} setTab={setTab} compact />
          </Box>
        </Box>
      </Box>
    );
  }

  if (layout === 'portrait') {
    return (
      <Box className="modern-game modern-phone" height="100dvh" display="flex" flexDirection="column" gap="10px" padding="10px">
        {tab === 0 && (
          <AdventureColumn showMove={showMove}>
            <ModernPanel part="The hero" flex="none">
              <HeroPanel compact right={<Icons />} />
            </ModernPanel>
            <StoryPanel flex="1 1 auto" minHeight={storyFloor}>
              <Goal />
              <StoryList roomForButtons />
              {circularMove}
            </StoryPanel>
            {showMove && <Compass />}
            <Answers />
          </AdventureColumn>
        )}
        <PhoneTab tab={tab} gap="10px" />
        <PhoneTabBar tab={tab} setTab={setTab} compact={false} />
      </Box>
    );
  }

  if (layout === 'narrow') {
    return (
      <Box className="modern-game modern-narrow" height="100vh" display="flex" gap="12px" padding="12px">
        <Box width="290px" flex="none" overflowY="auto" display="flex" flexDirection="column" gap="12px">
          <HeroAndTreasure gap="0px" />
          <PlayersPanel flex="none" minHeight="120px" />
          <Box display="flex" justifyContent="center">
            <Icons />
          </Box>
        </Box>
        <Box flex="1 1 auto" minWidth={0} display="flex" flexDirection="column" gap="12px" {...scrollingColumn('12px')}>
          <StoryPanel flex="3 1 0" minHeight={storyFloor}>
            <Goal />
            <StoryList roomForButtons />
            {circularMove}
          </StoryPanel>
          {showMove && (
            <ModernPanel title="Move" icon="ra-footprint" part="The compass" flex="none">
              <Compass />
            </ModernPanel>
          )}
          <Answers />
          <ChatPanel flex="2 1 0" minHeight="160px" />
        </Box>
      </Box>
    );
  }

  return (
    <Box className="modern-game" height="100vh" display="flex" gap="12px" padding="14px">
      <Box width="300px" flex="none" display="flex" flexDirection="column" gap="12px" overflowY="auto">
        <HeroAndTreasure gap="0px" />
      </Box>
      <Box flex="1 1 auto" minWidth={0} display="flex" flexDirection="column" gap="12px">
        <StoryPanel flex="3 1 0" minHeight={storyFloor} fullClock>
          <Goal />
          <StoryList />
        </StoryPanel>
        <Answers />
        <ChatPanel flex="2 1 0" minHeight="160px" />
      </Box>
      <Box width="320px" flex="none" display="flex" flexDirection="column" gap="12px" overflowY="auto">
        <PlayersPanel flex="1 1 auto" minHeight="180px" />
        <MapMovePanel />
        <Box display="flex" justifyContent="center" flex="none">
          <Icons />
        </Box>
      </Box>
    </Box>
  );
}

export function ModernGame() {
  const [reportName, setReportName] = useState<string | null>(null);
  return (
    <ReportRequest.Provider value={setReportName}>
      <ModernLayouts />
      <ModernHosts />
      <PartBoundary part="The report window" floating onClose={() => setReportName(null)}>
        <ReportDialog name={reportName} onClose={() => setReportName(null)} />
      </PartBoundary>
    </ReportRequest.Provider>
  );
}
