// The weekly realm goal: a progress bar with the top hunters on click.
import { Box, Popover, PopoverArrow, PopoverBody, PopoverContent, PopoverTrigger, chakra } from '@chakra-ui/react';
import { useClientSelector } from '../../store/useClientSelector';
import { t, v } from '../../shared/appearance/palettes';
import { timeLeftText } from './clockLines';
import { useVisibleTick } from './useVisibleTick';
import { wrappedRealmText } from '../../shared/longRuns';

const grouped = (value: unknown): string => (typeof value === 'number' && Number.isFinite(value) ? value : 0).toLocaleString();

export function RealmGoalPanel() {
  const goal = useClientSelector((state) => state.realmGoal);
  useVisibleTick(60_000);
  if (!goal.target) return null;
  const now = Date.now() / 1000;
  const progress = goal.progress ?? 0;
  const rewarded = (goal.bonusUntil ?? 0) > now;
  const met = progress >= goal.target;
  const percent = Math.min(100, (progress / goal.target) * 100);
  const top = goal.top ?? [];
  return (
    <Popover placement="bottom" isLazy>
      <PopoverTrigger>
        <chakra.button
          type="button"
          className="realm-goal"
          aria-label="Weekly realm goal"
          width="100%"
          flex="none"
          textAlign="left"
          marginBottom="8px"
          padding="6px 10px"
          borderRadius="10px"
          border={`1px solid ${rewarded ? 'rgba(143,199,122,0.6)' : t('goldRgb', 0.25)}`}
          boxShadow={rewarded ? '0 0 10px rgba(143,199,122,0.35)' : 'none'}
          background={t('nightRgb', 0.4)}
          fontSize="12px"
        >
          <Box display="flex" gap="8px" alignItems="baseline">
            <Box as="span" color={v('gold')} fontWeight="bold" flex="none">
              ⚔ Realm goal
            </Box>
            {rewarded ? (
              <Box as="span" color={v('green')}>
                Met! +10% experience for {timeLeftText(goal.bonusUntil ?? 0)}
              </Box>
            ) : (
              <Box as="span" color={v('parch')}>
                {grouped(goal.progress)} / {grouped(goal.target)} monsters slain this week
              </Box>
            )}
            <Box as="span" marginLeft="auto" color={v('faded')} flex="none">
              {met ? 'Goal met' : `${timeLeftText(goal.ends ?? 0)} left`}
            </Box>
          </Box>
          <Box height="6px" marginTop="4px" borderRadius="3px" background={t('loRgb', 0.45)} overflow="hidden">
            <Box
              className="realm-goal-fill"
              height="100%"
              width={`${percent}%`}
              transition="width 0.6s"
              background={met ? `linear-gradient(to right, #6fa85e, ${v('green')})` : `linear-gradient(to right, ${v('goldDim')}, ${v('gold')})`}
            />
          </Box>
        </chakra.button>
      </PopoverTrigger>
      <PopoverContent width="300px" fontSize="13px">
        <PopoverArrow />
        <PopoverBody>
          <Box fontWeight="bold" color={v('gold')}>
            This week&apos;s realm goal
          </Box>
          <Box marginY="6px">
            Slay {grouped(goal.target)} monsters together. Every adventurer&apos;s kills count. When the realm gets there, everyone
            earns 10% more experience for a day.
          </Box>
          <Box fontWeight="bold" color={v('gold')}>
            Top hunters
          </Box>
          {top.length === 0 ? (
            <Box fontStyle="italic">No one yet: strike the first blow!</Box>
          ) : (
            top.map((hunter, at) => (
              <Box key={`${hunter.name}-${at}`} display="flex">
                <span>
                  {at + 1}. {wrappedRealmText(hunter.name)}
                </span>
                <Box as="span" marginLeft="auto">
                  {grouped(hunter.kills)} slain
                </Box>
              </Box>
            ))
          )}
          <Box marginTop="6px" color={v('faded')} fontSize="12px">
            Type /goal in chat any time.
          </Box>
        </PopoverBody>
      </PopoverContent>
    </Popover>
  );
}
