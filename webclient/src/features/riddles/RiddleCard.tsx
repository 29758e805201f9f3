// A riddle against the clock, answered in place of the server's text field.
import { Box, Button, chakra, Input, Modal, ModalBody, ModalContent, ModalFooter, ModalOverlay } from '@chakra-ui/react';
import { useState } from 'react';
import { TimeRing } from '../encounters/CountdownRing';
import type { RingLook } from '../encounters/CountdownRing';
import { cardSerif } from '../encounters/encounterLook';
import { wrappedRealmText } from '../../shared/longRuns';

const riddleRing: RingLook = {
  size: 56,
  radius: 22,
  stroke: 5,
  track: 'rgba(255,255,255,0.1)',
  fontSize: '15px',
  numberColour: '#e6e8d2',
  roundEnds: true,
};

const timeNote = '(You have one minute';

/**
 * The riddle as shown: the prompt without its closing "(You have one minute…)" sentence. Found
 * from the end by position, so that a prompt of long blank runs is read once.
 */
export function riddleText(prompt: string): string {
  const text = prompt.trimEnd();
  const open = text.lastIndexOf('(');
  const closesOnce = text.indexOf(')', open) === text.length - 1;
  if (open < 0 || !closesOnce || !text.startsWith(timeNote, open)) return prompt;
  return text.slice(0, open).trimEnd();
}

const eyeRadius = 13;
const pupilRadius = 4.5;
/** The eye's half-height through one 5 s cycle: open, then shut for a moment. */
const eyeBlink = [
  [0, 13],
  [0.9, 13],
  [0.93, 1],
  [0.96, 13],
  [1, 13],
] as const;

/** The slit keeps its share of the eye's height, so that it shuts with the lids. */
const blink = {
  times: eyeBlink.map(([time]) => time).join(';'),
  eye: eyeBlink.map(([, ry]) => ry).join(';'),
  pupil: eyeBlink.map(([, ry]) => Math.round(((ry * pupilRadius) / eyeRadius) * 100) / 100).join(';'),
};

export function GollumEyes() {
  return (
    <svg width={120} height={44} viewBox="0 0 120 44" aria-hidden="true">
      <defs>
        <radialGradient id="gollum-eye">
          <stop offset="0" stopColor="#f4ffd0" />
          <stop offset="0.45" stopColor="#c8e870" />
          <stop offset="1" stopColor="#3c5a10" stopOpacity={0} />
        </radialGradient>
      </defs>
      {[30, 90].map((x) => (
        <g key={x}>
          <ellipse cx={x} cy={22} rx={20} ry={eyeRadius} fill="url(#gollum-eye)" opacity={0.9}>
            <animate attributeName="ry" values={blink.eye} keyTimes={blink.times} dur="5s" repeatCount="indefinite" />
          </ellipse>
          <ellipse cx={x} cy={22} rx={1.5} ry={pupilRadius} fill="#101808">
            <animate attributeName="ry" values={blink.pupil} keyTimes={blink.times} dur="5s" repeatCount="indefinite" />
          </ellipse>
        </g>
      ))}
    </svg>
  );
}

export interface RiddleCardProps {
  readonly prompt: string;
  readonly seconds: number;
  readonly at: number;
  readonly onAnswer: (text: string) => void;
  readonly onGiveUp: () => void;
}

export function RiddleCard({ prompt, seconds, at, onAnswer, onGiveUp }: RiddleCardProps) {
  const [value, setValue] = useState('');
  return (
    <Modal isOpen onClose={onGiveUp} isCentered size="lg" motionPreset="none" closeOnOverlayClick={false}>
      <ModalOverlay background="rgba(0,0,0,0.82)" backdropFilter="blur(2px)" />
      <ModalContent
        className="riddle-card"
        aria-label="Riddles in the Dark"
        background="radial-gradient(ellipse at top, #1b2418 0%, #0b0d0a 70%)"
        border="1px solid rgba(160,200,90,0.35)"
        borderRadius="16px"
        color="#e6e8d2"
      >
        <ModalBody display="flex" flexDirection="column" alignItems="center" textAlign="center" gap="10px" paddingTop="18px">
          <chakra.h2 fontFamily={cardSerif} color="#b8d070" letterSpacing="0.18em" textTransform="uppercase" fontSize="13px">
            Riddles in the Dark
          </chakra.h2>
          <GollumEyes />
          <chakra.p fontStyle="italic" color="#a8b48a" fontSize="14px" margin={0}>
            &quot;Gollum! Gollum! Answer us, precious...&quot;
          </chakra.p>
          <chakra.p fontFamily={cardSerif} fontSize="19px" lineHeight={1.5} whiteSpace="pre-wrap" margin={0}>
            {wrappedRealmText(riddleText(prompt))}
          </chakra.p>
          <Box display="flex" alignItems="center" gap="12px" width="100%">
            <Input
              autoFocus
              value={value}
              placeholder="Your answer..."
              aria-label="Your answer"
              autoComplete="off"
              background="rgba(0,0,0,0.4)"
              borderColor="rgba(160,200,90,0.4)"
              _focus={{ borderColor: '#b8d070', boxShadow: '0 0 0 1px #b8d070' }}
              fontFamily={cardSerif}
              fontSize="17px"
              onChange={(event) => setValue(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === 'Enter') {
                  event.preventDefault();
                  onAnswer(value);
                }
              }}
            />
            {/* A riddle of no time shows no ring rather than an empty one. */}
            {seconds > 0 && <TimeRing seconds={seconds} at={at} colour="#b8d070" look={riddleRing} />}
          </Box>
        </ModalBody>
        <ModalFooter justifyContent="center" gap="10px">
          <Button variant="ghost" color="#a8b48a" onClick={onGiveUp}>
            Give up
          </Button>
          <Button background="#b8d070" color="#141a0c" _hover={{ background: '#c8e080' }} onClick={() => onAnswer(value)}>
            Answer
          </Button>
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}
