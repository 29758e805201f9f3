// A ring that empties as a game's time runs out, with the whole seconds left in its middle.
import { Box } from '@chakra-ui/react';
import { shareLeft, useSecondsLeft } from './useSecondsLeft';

export const lowTimeColour = '#e0604a';

export interface RingLook {
  readonly size: number;
  readonly radius: number;
  readonly stroke: number;
  readonly track: string;
  readonly fontSize: string;
  /** The number's colour while time is not short; the arc's colour when not given. */
  readonly numberColour?: string;
  readonly roundEnds?: boolean;
}

const encounterRing: RingLook = { size: 46, radius: 18, stroke: 4, track: 'rgba(255,255,255,0.12)', fontSize: '13px' };

/** Draws the ring for the time left; reaching zero does nothing by itself. */
export function TimeRing({ seconds, at, colour, look }: { seconds: number; at: number; colour: string; look: RingLook }) {
  const left = useSecondsLeft(seconds, at);
  const short = left <= 10;
  const arcColour = short ? lowTimeColour : colour;
  const circumference = 2 * Math.PI * look.radius;
  const centre = look.size / 2;
  const shown = shareLeft(left, seconds);
  return (
    <Box position="relative" width={`${look.size}px`} height={`${look.size}px`} flex="none" title="Time left" role="timer">
      <svg width={look.size} height={look.size} viewBox={`0 0 ${look.size} ${look.size}`} aria-hidden="true">
        <circle cx={centre} cy={centre} r={look.radius} fill="none" stroke={look.track} strokeWidth={look.stroke} />
        {shown > 0 && (
          <circle
            cx={centre}
            cy={centre}
            r={look.radius}
            fill="none"
            stroke={arcColour}
            strokeWidth={look.stroke}
            strokeLinecap={look.roundEnds ? 'round' : 'butt'}
            strokeDasharray={`${circumference * shown} ${circumference}`}
            transform={`rotate(-90 ${centre} ${centre})`}
          />
        )}
      </svg>
      <Box
        position="absolute"
        inset={0}
        display="flex"
        alignItems="center"
        justifyContent="center"
        fontWeight="bold"
        fontSize={look.fontSize}
        color={short ? lowTimeColour : (look.numberColour ?? arcColour)}
      >
        {Math.ceil(left)}
      </Box>
    </Box>
  );
}

export function CountdownRing({ seconds, at, colour }: { seconds: number; at: number; colour: string }) {
  return <TimeRing seconds={seconds} at={at} colour={colour} look={encounterRing} />;
}
