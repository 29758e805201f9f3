// The frame every realm map shares: the drawing scaled to its container, the place under the
// pointer, a picked point with "Walk there", the character's marker and the compass letters.
import { Box, chakra } from '@chakra-ui/react';
import { useMemo, useRef, useState } from 'react';
import type { MouseEvent, PointerEvent, ReactNode } from 'react';
import { useDispatch, useStore } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { v } from '../../shared/appearance/palettes';
import { answerButton } from '../../link/packetDispatch';
import { readDecimalNumber } from '../../link/wireNumbers';
import type { ClientState } from '../../store/clientStore';
import { clearButtons } from '../answers/buttonsSlice';
import { rememberMapMove } from '../dialogs/mapMove';
import { accentedName } from '../realms/realms';
import { frameRadius } from './geometry';
import type { Point, Projection } from './geometry';
import { walkTo } from './walking';
import { wrappedRealmText } from '../../shared/longRuns';

export const mapGold = '#d9b04d';
export const mapLightGold = '#ecd08a';
export const mapGreen = '#8fc77a';

let localeNumbers: Intl.NumberFormat | undefined;

/** Whole numbers with the locale's digit grouping; one formatter serves every call. */
export const grouped = (n: number): string => (localeNumbers ??= new Intl.NumberFormat()).format(Math.round(n));

/** The character's position when the store holds two numbers for it. */
export function knownPosition(x: unknown, y: unknown): Point | null {
  const read = (value: unknown): number | undefined => (typeof value === 'string' ? readDecimalNumber(value) : undefined);
  const px = read(x);
  const py = read(y);
  return px !== undefined && py !== undefined ? [px, py] : null;
}

export function useCharacterPosition(): { position: Point | null; location: string | undefined } {
  const x = useClientSelector((state) => state.character.x);
  const y = useClientSelector((state) => state.character.y);
  const location = useClientSelector((state) => state.character.location);
  const position = useMemo(() => knownPosition(x, y), [x, y]);
  return { position, location };
}

export interface MapProps {
  readonly size: number;
  readonly full?: boolean;
}

/** What a click on a point does. */
export type PickRule = 'pick' | 'clear' | 'ignore';

export interface MapDefinition {
  /** The heading above the drawing, in capitals (none for Middle-earth). */
  readonly title?: string;
  readonly ariaName: string;
  readonly projection: Projection;
  /** Whether the pointer at this realm point (drawing point px, py) is over the map's live area. */
  live(x: number, y: number, px: number, py: number): boolean;
  place(x: number, y: number): string;
  /** The tooltip's heading, when it is not the place's name. */
  tooltipName?(x: number, y: number): string;
  /** More tooltip lines under the coordinates. */
  tooltipExtra?(x: number, y: number, px: number, py: number): ReactNode;
  /** Text after the coordinates of the tooltip and the You-are-in line. */
  coordinatesExtra?(x: number, y: number): string;
  /** What a click does inside the live area (default: pick) and outside it (default: ignore). */
  pickRule?(x: number, y: number, live: boolean): PickRule;
  /** The marker's drawing point for the position (default: the projection of it). */
  markerPoint?(x: number, y: number): Point;
  readonly walkLabel?: string;
  /** The picked point is drawn as a flag instead of a ring. */
  readonly flagPick?: boolean;
}

interface Hover {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
  readonly x: number;
  readonly y: number;
  readonly px: number;
  readonly py: number;
}

export interface MapFrameProps extends MapProps {
  readonly map: MapDefinition;
  /** Drawn under the pick and the marker. */
  readonly children: ReactNode;
  /** Drawn between the pick and the marker. */
  readonly between?: ReactNode;
  /** Drawn over the marker. */
  readonly over?: ReactNode;
  /** Placed above the drawing (Middle-earth's view buttons). */
  readonly above?: ReactNode;
}

export function MapFrame({ size, full = false, map, children, between, over, above }: MapFrameProps) {
  const R = frameRadius(size, full);
  const centre = size / 2;
  const { position, location } = useCharacterPosition();
  const store = useStore<ClientState>();
  const dispatch = useDispatch();
  const svg = useRef<SVGSVGElement>(null);
  const [hover, setHover] = useState<Hover | null>(null);
  const [pick, setPick] = useState<Point | null>(null);
  const [error, setError] = useState<string | null>(null);

  const pointAt = (event: PointerEvent<SVGSVGElement> | MouseEvent<SVGSVGElement>): Hover | null => {
    const box = svg.current?.getBoundingClientRect();
    if (!box || box.width === 0 || box.height === 0) return null;
    const left = event.clientX - box.left;
    const top = event.clientY - box.top;
    const px = (left / box.width) * size;
    const py = (top / box.height) * size;
    const [x, y] = map.projection.invert(px, py);
    return { left, top, width: box.width, height: box.height, x: Math.round(x), y: Math.round(y), px, py };
  };
  const isLive = (point: Hover): boolean => map.live(point.x, point.y, point.px, point.py);

  const onPointer = (event: PointerEvent<SVGSVGElement>): void => {
    const point = pointAt(event);
    setHover(point && isLive(point) ? point : null);
  };
  const onClick = (event: MouseEvent<SVGSVGElement>): void => {
    const point = pointAt(event);
    if (!point) return;
    const live = isLive(point);
    const rule = map.pickRule ? map.pickRule(point.x, point.y, live) : live ? 'pick' : 'ignore';
    if (rule === 'pick') {
      setPick([point.x, point.y]);
      setError(null);
    } else if (rule === 'clear') {
      setPick(null);
    }
  };
  const walk = (): void => {
    if (!pick) return;
    const failure = walkTo(store.getState().buttons, pick[0], pick[1], {
      rememberMapMove,
      clearButtons: () => dispatch(clearButtons()),
      answerButton,
    });
    setError(failure);
    if (!failure) setPick(null);
  };

  const marker = position ? (map.markerPoint ?? map.projection.project)(position[0], position[1]) : null;
  const here = position ? accentedName(location || map.place(position[0], position[1])) : null;
  const coordinates = (x: number, y: number): string => `(${grouped(x)}, ${grouped(y)})${map.coordinatesExtra?.(x, y) ?? ''}`;
  const pickPoint = pick ? map.projection.project(pick[0], pick[1]) : null;
  const letter = R + (full ? 16 : 10);

  return (
    <Box className="realm-map" width="100%">
      {map.title && (
        <Box textAlign="center" fontSize={full ? '15px' : '12px'} letterSpacing="0.14em" color={mapLightGold} marginBottom="4px">
          {map.title}
        </Box>
      )}
      {above}
      <Box className="realm-map-drawing">
        <Box className="realm-map-square" position="relative" width="100%">
          <svg
            ref={svg}
            viewBox={`0 0 ${size} ${size}`}
            width="100%"
            role="img"
            aria-label={position && here ? `${map.ariaName}. You are in ${here} at ${grouped(position[0])}, ${grouped(position[1])}` : map.ariaName}
            style={{ display: 'block', touchAction: 'none', cursor: 'crosshair' }}
            onPointerMove={onPointer}
            onPointerDown={onPointer}
            onPointerLeave={() => setHover(null)}
            onClick={onClick}
          >
            {children}
            {pickPoint && (
              <g className="map-pick">
                {marker && (
                  <line x1={marker[0]} y1={marker[1]} x2={pickPoint[0]} y2={pickPoint[1]} stroke={mapLightGold} strokeWidth={1.5} strokeDasharray="5 4" />
                )}
                {map.flagPick ? (
                  <text x={pickPoint[0]} y={pickPoint[1]} fill={mapLightGold} fontSize={full ? 16 : 12} textAnchor="middle">
                    ⚑
                  </text>
                ) : (
                  <circle cx={pickPoint[0]} cy={pickPoint[1]} r={full ? 6 : 4} fill="none" stroke={mapLightGold} strokeWidth={1.5} />
                )}
              </g>
            )}
            {between}
            {marker && (
              <g className="map-marker">
                <circle cx={marker[0]} cy={marker[1]} r={full ? 13 : 9} fill={mapGreen} opacity={0.25}>
                  <animate attributeName="r" values={full ? '9;16;9' : '6;11;6'} dur="2.4s" repeatCount="indefinite" />
                </circle>
                <circle cx={marker[0]} cy={marker[1]} r={full ? 6 : 4.5} fill={mapGreen} stroke="#0f121a" strokeWidth={2} />
              </g>
            )}
            {over}
            <g fill={mapGold} fontSize={full ? 14 : 10} textAnchor="middle" dominantBaseline="central" pointerEvents="none">
              <text x={centre} y={centre - letter}>N</text>
              <text x={centre + letter} y={centre}>E</text>
              <text x={centre} y={centre + letter}>S</text>
              <text x={centre - letter} y={centre}>W</text>
            </g>
          </svg>
          {hover && <MapTooltip hover={hover} map={map} coordinates={coordinates} />}
        </Box>
      </Box>
      {pick && (
        <Box className="map-pick-panel" display="flex" alignItems="center" gap="8px" flexWrap="wrap" marginTop="6px" fontSize="13px">
          <Box flex="1 1 auto" minWidth={0}>
            <Box color={mapLightGold}>{accentedName(map.place(pick[0], pick[1]))}</Box>
            <Box>
              ({grouped(pick[0])}, {grouped(pick[1])})
              {position && ` · about ${grouped(Math.hypot(pick[0] - position[0], pick[1] - position[1]))} steps`}
            </Box>
            {error && (
              <Box role="alert" color="#e0625a">
                {error}
              </Box>
            )}
          </Box>
          <chakra.button type="button" aria-label="Clear the picked point" onClick={() => setPick(null)} padding="2px 8px">
            ✕
          </chakra.button>
          <chakra.button
            type="button"
            onClick={walk}
            padding="4px 12px"
            borderRadius="8px"
            border={`1px solid ${mapGold}`}
            color={mapLightGold}
            background="rgba(217,176,77,0.15)"
          >
            {map.walkLabel ?? 'Walk there'}
          </chakra.button>
        </Box>
      )}
      {position && here && (
        <Box className="map-you-are-in" marginTop="6px" fontSize="13px" textAlign="center">
          <Box as="span" color={mapGreen}>
            ●
          </Box>{' '}
          You are in{' '}
          <Box as="span" fontFamily="Georgia, serif" color={v('gold')}>
            {wrappedRealmText(here)}
          </Box>{' '}
          {coordinates(position[0], position[1])}
        </Box>
      )}
    </Box>
  );
}

function MapTooltip({ hover, map, coordinates }: { hover: Hover; map: MapDefinition; coordinates: (x: number, y: number) => string }) {
  const leftHalf = hover.left < hover.width / 2;
  const upperHalf = hover.top < hover.height / 2;
  const room = (leftHalf ? hover.width - hover.left - 12 : hover.left - 12) - 16;
  return (
    <Box
      className="map-tooltip"
      position="absolute"
      pointerEvents="none"
      zIndex={2}
      maxWidth={`${Math.max(0, room)}px`}
      padding="4px 8px"
      borderRadius="6px"
      background="rgba(12,14,22,0.92)"
      border="1px solid rgba(217,176,77,0.45)"
      color="#ede0c4"
      fontSize="12px"
      whiteSpace="normal"
      style={{
        ...(leftHalf ? { left: hover.left + 12 } : { right: hover.width - hover.left + 12 }),
        ...(upperHalf ? { top: hover.top + 12 } : { bottom: hover.height - hover.top + 12 }),
      }}
    >
      <Box color={mapLightGold}>{map.tooltipName?.(hover.x, hover.y) ?? accentedName(map.place(hover.x, hover.y))}</Box>
      <Box>{coordinates(hover.x, hover.y)}</Box>
      {map.tooltipExtra?.(hover.x, hover.y, hover.px, hover.py)}
    </Box>
  );
}
