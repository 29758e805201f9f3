// The realm's weather map: every land of Middle-earth as a ring or quarter ring, coloured by
// its weather, with its heroes, the dragon's shadow and the fallen star.
import { Box, Text } from '@chakra-ui/react';
import { DialogShell } from '../dialogs/DialogShell';
import { entryOf, heroLines, landTitle, skySummary } from './skyDocument';
import type { SkyDocument } from './skyDocument';
import { chartLabels } from './skyLabels';
import type { SkyLabelKind } from './skyLabels';
import { chartSize, landPath, skyLands } from './skyLands';
import { weatherLook } from './skyLooks';
import { useRealmSky } from './useRealmSky';

const gold = '#d9b04d';
/** Baselines: each letter's middle lies on the chart's middle lines, and S stays inside. */
const compassLetters = [
  { letter: 'N', x: 400, y: 12 },
  { letter: 'E', x: 788, y: 404 },
  { letter: 'S', x: 400, y: 798 },
  { letter: 'W', x: 12, y: 404 },
] as const;
const labelColours: Record<SkyLabelKind, string | undefined> = { icon: '#ffffff', name: '#e8dcc0', shadow: undefined, star: undefined };
/** A name may run past its own land onto another colour: a dark edge keeps it readable there. */
const nameHalo = { paintOrder: 'stroke', stroke: 'rgba(0,0,0,0.55)', strokeWidth: 2.5, strokeLinejoin: 'round' } as const;

function SkyChart({ document }: { readonly document: SkyDocument }) {
  return (
    <Box maxWidth="560px" marginX="auto">
      <svg
        className="realm-sky-chart"
        viewBox={`0 0 ${chartSize} ${chartSize}`}
        width="100%"
        role="img"
        aria-label="The realm map"
        style={{ display: 'block' }}
      >
        {skyLands.map((land) => {
          const entry = entryOf(document, land.land);
          const look = weatherLook(entry.weather);
          return (
            <g key={land.land} className="realm-sky-land" data-land={land.land}>
              <path d={landPath(land)} fill={look.fill} fillRule="evenodd" stroke={gold} strokeOpacity={0.35} strokeWidth={1}>
                <title>{landTitle(land.land, entry, look)}</title>
              </path>
            </g>
          );
        })}
        {/* Over every shape, so that a text running past its own land's edge is never covered. */}
        <g pointerEvents="none" textAnchor="middle">
          {chartLabels(document).map((label) => (
            <text
              key={`${label.land}-${label.kind}`}
              className={`realm-sky-${label.kind}`}
              x={label.x}
              y={label.y}
              fontSize={label.size}
              fill={labelColours[label.kind]}
              style={label.kind === 'name' ? nameHalo : undefined}
            >
              {label.text}
            </text>
          ))}
        </g>
        {compassLetters.map(({ letter, x, y }) => (
          <text key={letter} x={x} y={y} fontSize={12} fill={gold} textAnchor="middle">
            {letter}
          </text>
        ))}
      </svg>
    </Box>
  );
}

export interface RealmWeatherMapProps {
  readonly isOpen: boolean;
  readonly onClose: () => void;
}

export function RealmWeatherMap({ isOpen, onClose }: RealmWeatherMapProps) {
  const { document, failed } = useRealmSky(isOpen);
  const hasLands = document !== null && document.lands.size > 0;
  let status: string | null = null;
  if (!hasLands) {
    if (failed) status = 'The map could not be fetched just now. Try again in a moment.';
    else if (document) status = 'The realm is quiet: the map shows when the game is running.';
    else status = 'The map is being drawn…';
  }
  return (
    <DialogShell isOpen={isOpen} onClose={onClose} title="The Realm's Weather" size="xl" scrollBehavior="inside">
      {status !== null || !document ? (
        <Text className="realm-sky-status">{status}</Text>
      ) : (
        <Box className="realm-sky">
          <SkyChart document={document} />
          <Text marginTop={3} className="realm-sky-summary">
            {skySummary(document)}
          </Text>
          <Box as="ul" marginTop={2} paddingLeft={4} className="realm-sky-heroes">
            {heroLines(document).map((line) => (
              <li key={line}>{line}</li>
            ))}
          </Box>
          <Text marginTop={3} fontSize="sm" opacity={0.8}>
            Hover a land to see its weather. /weather tells you what the sky over you does.
          </Text>
        </Box>
      )}
    </DialogShell>
  );
}
