// The typed encounters, answered through a screen of their own in place of the text field: the
// ent's saying put in order, and the dwarven lock's three word dials.
import { Box, Button, chakra } from '@chakra-ui/react';
import { useState } from 'react';
import { CountdownRing } from './CountdownRing';
import type { EntEncounter, LockEncounter } from './encounter';
import { RuneGlyph } from './encounterArt';
import { EncounterFrame } from './EncounterFrame';
import { cardSerif, encounterPalettes } from './encounterLook';
import { wrappedRealmText } from '../../shared/longRuns';

type Answer = (text: string) => void;

const entSaying = 'Hoom, hm. Tell me the old saying, little one... and do not be hasty.';

function EntDrawing() {
  return (
    <svg width={140} height={56} viewBox="0 0 140 56" aria-hidden="true">
      <path d="M4,56 C14,36 26,26 40,18" fill="none" stroke="#5a4428" strokeWidth={7} strokeLinecap="round" />
      <path d="M136,56 C126,36 114,26 100,18" fill="none" stroke="#5a4428" strokeWidth={7} strokeLinecap="round" />
      {[46, 94].map((x) => (
        <g key={x}>
          <ellipse cx={x} cy={30} rx={9} ry={6} fill="#3a2a16" />
          <circle cx={x} cy={30} r={3.5} fill="#c8a860" />
        </g>
      ))}
    </svg>
  );
}

const wordButton = { fontFamily: cardSerif, fontSize: '17px', fontWeight: 'normal', size: 'sm' } as const;

/** Moves a position between the tray (in the order tapped) and the words below. */
export function toggleTrayWord(tray: readonly number[], position: number): number[] {
  return tray.includes(position) ? tray.filter((p) => p !== position) : [...tray, position];
}

export function EntQuestion({ encounter, onAnswer }: { encounter: EntEncounter; onAnswer: Answer }) {
  const palette = encounterPalettes.ent;
  // Positions, so that a repeated word is two buttons.
  const [tray, setTray] = useState<number[]>([]);
  const tap = (position: number): void => setTray((current) => toggleTrayWord(current, position));
  const word = (position: number): string => encounter.words[position] ?? '';
  const complete = tray.length === encounter.words.length;
  const border = `1px solid ${palette.border}`;
  return (
    <EncounterFrame
      kind="ent"
      footer={
        <>
          <Button variant="ghost" color={palette.muted} onClick={() => onAnswer('')}>
            I don&apos;t know
          </Button>
          <Button
            background={palette.accent}
            color={palette.accentText}
            isDisabled={!complete}
            onClick={() => onAnswer(tray.map(word).join(' '))}
          >
            Speak
          </Button>
        </>
      }
    >
      <EntDrawing />
      <chakra.p fontStyle="italic" color={palette.muted} fontSize="14px">
        &quot;{entSaying}&quot;
      </chakra.p>
      <Box
        aria-label="Your saying"
        width="100%"
        minHeight="48px"
        borderRadius="10px"
        background="rgba(0,0,0,0.25)"
        display="flex"
        flexWrap="wrap"
        alignItems="center"
        justifyContent="center"
        gap="6px"
        padding="6px"
      >
        {tray.length === 0 ? (
          <chakra.span color={palette.muted}>Tap the words in order</chakra.span>
        ) : (
          tray.map((position) => (
            <Button key={position} {...wordButton} border={border} background={palette.accent} color={palette.accentText} onClick={() => tap(position)}>
              {word(position)}
            </Button>
          ))
        )}
      </Box>
      <Box display="flex" flexWrap="wrap" justifyContent="center" alignItems="center" gap="6px" aria-label="Words">
        {encounter.words.map((text, position) =>
          tray.includes(position) ? null : (
            <Button key={position} {...wordButton} border={border} background="rgba(0,0,0,0.35)" color={palette.text} onClick={() => tap(position)}>
              {text}
            </Button>
          ),
        )}
        <CountdownRing seconds={encounter.seconds} at={encounter.at} colour={palette.accent} />
      </Box>
    </EncounterFrame>
  );
}

/** The word shown on a dial: its first letter in capitals. */
const dialWord = (word: string): string => word.charAt(0).toUpperCase() + word.slice(1);

/** The next position of a dial turned by `step`, wrapping around its words. */
export const turnDial = (position: number, step: number, length: number): number => (position + step + length) % length;

export function DwarfLock({ encounter, onAnswer }: { encounter: LockEncounter; onAnswer: Answer }) {
  const palette = encounterPalettes.lock;
  const [positions, setPositions] = useState<number[]>(() => encounter.dials.map(() => 0));
  const current = (dial: number): string => encounter.dials[dial]?.[positions[dial] ?? 0] ?? '';
  const turn = (dial: number, step: number): void =>
    setPositions((all) => all.map((position, index) => (index === dial ? turnDial(position, step, encounter.dials[dial]?.length ?? 1) : position)));
  const arrow = { variant: 'ghost', size: 'xs', color: palette.title } as const;
  return (
    <EncounterFrame
      kind="lock"
      footer={
        <>
          <Button variant="ghost" color={palette.muted} onClick={() => onAnswer('')}>
            Leave it
          </Button>
          <Button background={palette.accent} color={palette.accentText} onClick={() => onAnswer(encounter.dials.map((_, dial) => current(dial)).join(' '))}>
            Try the Door
          </Button>
        </>
      }
    >
      {encounter.clues.map((clue, index) => (
        <chakra.p key={index} fontStyle="italic" color={palette.muted} fontFamily={cardSerif} fontSize="15px" margin={0}>
          {wrappedRealmText(clue)}
        </chakra.p>
      ))}
      <Box display="flex" alignItems="center" justifyContent="center" gap="10px" flexWrap="wrap">
        {encounter.dials.map((_, dial) => (
          <Box
            key={dial}
            role="group"
            aria-label={`Dial ${dial + 1}`}
            width="96px"
            borderRadius="12px"
            background="linear-gradient(180deg, #3a3632, #1e1c1a)"
            border={`1px solid ${palette.border}`}
            display="flex"
            flexDirection="column"
            alignItems="center"
            paddingY="4px"
          >
            <Button {...arrow} aria-label="turn up" onClick={() => turn(dial, -1)}>
              ▲
            </Button>
            <RuneGlyph word={current(dial)} colour={palette.title} />
            <chakra.span fontFamily={cardSerif} fontSize="15px" className="dial-word">
              {wrappedRealmText(dialWord(current(dial)))}
            </chakra.span>
            <Button {...arrow} aria-label="turn down" onClick={() => turn(dial, 1)}>
              ▼
            </Button>
          </Box>
        ))}
        <CountdownRing seconds={encounter.seconds} at={encounter.at} colour={palette.accent} />
      </Box>
    </EncounterFrame>
  );
}

/** The typed encounter's screen; a new encounter (another kind or arrival) starts afresh. */
export function TypedEncounter({ encounter, onAnswer }: { encounter: EntEncounter | LockEncounter; onAnswer: Answer }) {
  const key = `${encounter.kind}:${encounter.at}`;
  return encounter.kind === 'ent' ? (
    <EntQuestion key={key} encounter={encounter} onAnswer={onAnswer} />
  ) : (
    <DwarfLock key={key} encounter={encounter} onAnswer={onAnswer} />
  );
}
