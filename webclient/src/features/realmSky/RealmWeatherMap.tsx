// The realm's weather map: every land of Middle-earth as a ring or quarter ring, coloured by
// its weather, with its heroes, the dragon's shadow and the fallen star.
import { Box, Text } from '@chakra-ui/react';
import { DialogShell } from '../dialogs/DialogShell';
import { entryOf, heroLines, landTitle, skySummary } from './skyDocument';
import type { SkyDocument } from './skyDocument';
import { capitalised, chartSize, isThin, labelPoint, landPath, skyLands } from './skyLands';
import { weatherLook } from './skyLooks';
import { useRealmSky } from './useRealmSky';

const gold = '#d9b04d';
const compassLetters = [
  { letter: 'N', x: 400, y: 12 },
  { letter: 'E', x: 788, y: 404 },
  { letter: 'S', x: 400, y: 798 },
  { letter: 'W', x: 12, y: 404 },
] as const;
/** How far the shadow's and the star's marks stand up and beside the land's label. */
const markOffset = 16;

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
        {skyLands.map((land, position) => {
          const entry = entryOf(document, land.land);
          const look = weatherLook(entry.weather);
          const point = labelPoint(land, position);
          const thin = isThin(land);
          const label = entry.heroes > 0 ? `${look.icon} ${entry.heroes}` : look.icon;
          return (
            <g key={land.land} className="realm-sky-land" data-land={land.land}>
              <path
                d={landPath(land)}
                fill={look.fill}
                fillRule="evenodd"
                stroke={gold}
                strokeOpacity={0.35}
                strokeWidth={1}
              >
                <title>{landTitle(land.land, entry, look)}</title>
              </path>
              <text
                x={point.x}
                y={point.y + (thin ? 4 : -2)}
                fontSize={thin ? 10 : 16}
                fill="#ffffff"
                textAnchor="middle"
                pointerEvents="none"
              >
                {label}
              </text>
              {land.shape !== 'ring' && land.shape !== 'disc' && !thin && (
                <text x={point.x} y={point.y + 15} fontSize={10} fill="#e8dcc0" textAnchor="middle" pointerEvents="none">
                  {capitalised(land.land)}
                </text>
              )}
              {document.shadow?.land === land.land && (
                <text x={point.x + markOffset} y={point.y - markOffset} fontSize={18} textAnchor="middle" pointerEvents="none">
                  🐉
                </text>
              )}
              {document.star === land.land && (
                <text x={point.x - markOffset} y={point.y - markOffset} fontSize={16} textAnchor="middle" pointerEvents="none">
                  ⭐
                </text>
              )}
            </g>
          );
        })}
        {compassLetters.map(({ letter, x, y }) => (
          <text key={letter} x={x} y={y} fontSize={12} fill={gold} textAnchor="middle" dominantBaseline="middle">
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
