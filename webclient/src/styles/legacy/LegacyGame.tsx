// The Legacy style: the stats strip over the story, answers and chat on the left and the
// players and compass on the right, in the legacy theme.
import { Box } from '@chakra-ui/react';
import { PartBoundary } from '../../shared/PartBoundary';
import { LegacyChat } from '../../features/chat/LegacyChat';
import { LazyDeedsDialog } from '../../features/deeds/lazyDeedsDialog';
import { LazyRavensDialog } from '../../features/ravens/lazyRavensDialog';
import { TestRealmBanner } from '../../features/dialogs/TestRealmBanner';
import { ActionButtons, CompassPad } from './legacyAnswers';
import { LegacyPlayerList } from './LegacyPlayerList';
import { LegacyStatsPanel } from './LegacyStatsPanel';
import { LegacyStoryList } from './LegacyStoryList';

export function LegacyGame() {
  return (
    <Box className="app-layout" display="flex" flexDirection="column">
      <TestRealmBanner />
      {/* Each part fails on its own, and the others go on. */}
      <PartBoundary part="The character's stats">
        <LegacyStatsPanel />
      </PartBoundary>
      {/* The row shrinks with the window until the story is down to its last lines; a window
          too short for those, the answers and the whole chat beside the stats strip scrolls the
          page rather than hide the chat's field or the story. */}
      <Box className="explore-container" display="flex" flex="1 1 auto" minHeight="min-content" overflow="hidden">
        <Box className="explore-left-container" flex="3 1 0" padding="4px" display="flex" flexDirection="column">
          <PartBoundary part="The story">
            <LegacyStoryList />
          </PartBoundary>
          <PartBoundary part="The answer buttons">
            <ActionButtons />
          </PartBoundary>
          <PartBoundary part="The chat">
            <LegacyChat />
          </PartBoundary>
        </Box>
        <Box className="explore-right-container" flex="1 1 0" padding="4px" display="flex" flexDirection="column">
          <PartBoundary part="The players list">
            <LegacyPlayerList />
          </PartBoundary>
          <PartBoundary part="The compass">
            <CompassPad />
          </PartBoundary>
        </Box>
      </Box>
      <LazyRavensDialog look="legacy" />
      <LazyDeedsDialog look="legacy" />
    </Box>
  );
}
