// The realm's time of day and season as a pill, with the season's effects and event on hover.
import { Box, Popover, PopoverArrow, PopoverBody, PopoverContent, PopoverTrigger, chakra } from '@chakra-ui/react';
import { useClientSelector } from '../../store/useClientSelector';
import { t, v } from '../../shared/appearance/palettes';
import { formatRealmTime, isNightMinute, realmMinuteMs, realmMinuteNow, seasonLook } from './clockLines';
import { useVisibleTick } from './useVisibleTick';
import { wrappedRealmText } from '../../shared/longRuns';

const dot = <Box as="span" color={v('faded')} aria-hidden="true">·</Box>;

export function RealmClockPill({ compact = false }: { readonly compact?: boolean }) {
  const clock = useClientSelector((state) => state.realmClock);
  useVisibleTick(realmMinuteMs);
  const minute = realmMinuteNow(clock);
  if (minute === undefined) return null;
  const night = isNightMinute(minute);
  const time = formatRealmTime(minute);
  const season = seasonLook(clock.season ?? '');
  const date = clock.date?.replace(', Year ', ', Y. ');
  return (
    <Popover trigger={compact ? 'click' : 'hover'} openDelay={150} placement="bottom-end" isLazy>
      <PopoverTrigger>
        <chakra.button
          type="button"
          className="realm-clock"
          aria-label="Realm time and season"
          display="inline-flex"
          alignItems="center"
          gap="6px"
          flex="none"
          padding="2px 10px"
          borderRadius="999px"
          border={`1px solid ${t('goldRgb', 0.3)}`}
          background={t('nightRgb', 0.6)}
          color={v('parch')}
          fontSize="12px"
          whiteSpace="nowrap"
        >
          <i className={`ra ${night ? 'ra-moon-sun' : 'ra-sun'}`} style={{ color: night ? '#a9b4d6' : v('gold') }} aria-hidden="true" />
          <Box as="span" fontFamily="ui-monospace, Menlo, monospace" fontWeight="bold">
            {time}
          </Box>
          {!compact && date && (
            <>
              {dot}
              <span>{date}</span>
            </>
          )}
          {dot}
          <i className={`ra ${season.icon}`} style={{ color: season.colour }} aria-hidden="true" />
          <span>{season.name}</span>
          {clock.event && (
            <Box as="span" width="6px" height="6px" borderRadius="50%" background={v('gold')} boxShadow={`0 0 6px ${v('gold')}`} />
          )}
        </chakra.button>
      </PopoverTrigger>
      <PopoverContent width="270px" fontSize="13px">
        <PopoverArrow />
        <PopoverBody>
          <Box fontWeight="bold">
            {night ? 'Night' : 'Day'}, {time}
          </Box>
          {clock.date && <Box>{wrappedRealmText(clock.date)}</Box>}
          <Box marginTop="6px">
            <i className={`ra ${season.icon}`} style={{ color: season.colour }} aria-hidden="true" /> <b>{wrappedRealmText(season.name)}</b>
            {season.english && <> ({wrappedRealmText(season.english)})</>}
          </Box>
          {(clock.effects ?? []).map((effect, at) => (
            <Box key={at} paddingLeft="18px">
              {wrappedRealmText(effect)}
            </Box>
          ))}
          {clock.event && (
            <Box borderTop={`1px solid ${t('goldRgb', 0.25)}`} marginTop="6px" paddingTop="6px">
              <i className="ra ra-lightning-bolt" aria-hidden="true" />{' '}
              <Box as="b" color={v('gold')}>
                {wrappedRealmText(clock.event.name)}
              </Box>
              <Box paddingLeft="18px">{wrappedRealmText(clock.event.effect)}</Box>
            </Box>
          )}
        </PopoverBody>
      </PopoverContent>
    </Popover>
  );
}
