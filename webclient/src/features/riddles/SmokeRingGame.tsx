// The smoke-ring contest: puff when the ring is the size of the target. One value goes back as
// the answer to the server's prompt, whichever way it comes first.
import { Button, chakra, Modal, ModalBody, ModalContent, ModalFooter, ModalOverlay } from '@chakra-ui/react';
import { useCallback, useEffect, useRef, useState } from 'react';
import type { Smoke } from '../dialogs/dialogSlice';
import { cardSerif } from '../encounters/encounterLook';
import { SmokeRingArt, SmokeShipArt } from './smokeArt';
import { isNear, missedPuff, missedPuffDelayMs, puffValue, ringAt, smokePromptText } from './smokeRound';
import { wrappedRealmText } from '../../shared/longRuns';

export interface SmokeRingGameProps {
  readonly smoke: Smoke;
  readonly prompt: string;
  /** Sends the value and closes the prompt. */
  readonly onPuff: (value: string) => void;
}

function SmokeRound({ smoke, prompt, onPuff }: SmokeRingGameProps) {
  const [ring, setRing] = useState(() => ringAt(smoke, Date.now()));
  const sent = useRef(false);
  const latestOnPuff = useRef(onPuff);
  latestOnPuff.current = onPuff;
  const send = useCallback((value: string): void => {
    if (sent.current) return;
    sent.current = true;
    latestOnPuff.current(value);
  }, []);
  /** A puff now, at the ring's size: full size (100) once it has burst. */
  const puff = useCallback((): void => send(puffValue(ringAt(smoke, Date.now()).size)), [smoke, send]);
  /** The button is spent with the ring, even in the moment before it is drawn disabled. */
  const puffButton = (): void => {
    if (!ringAt(smoke, Date.now()).burst) puff();
  };

  useEffect(() => {
    let frame = 0;
    const step = (): void => {
      const now = ringAt(smoke, Date.now());
      setRing(now);
      if (!now.burst && !sent.current) frame = window.requestAnimationFrame(step);
    };
    frame = window.requestAnimationFrame(step);
    const missed = window.setTimeout(
      () => send(missedPuff),
      Math.max(0, smoke.at + Math.max(0, smoke.millis) + missedPuffDelayMs - Date.now()),
    );
    return () => {
      window.cancelAnimationFrame(frame);
      window.clearTimeout(missed);
    };
  }, [smoke, send]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent): void => {
      if (event.key !== ' ' && event.key !== 'Enter') return;
      event.preventDefault();
      // Unlike the button, the keys still puff after the burst, until the missed puff goes.
      puff();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [puff]);

  const ship = smoke.mode === 'ship';
  const near = isNear(ring.size, smoke.target);
  const Art = ship ? SmokeShipArt : SmokeRingArt;
  return (
    <Modal isOpen onClose={() => send(missedPuff)} isCentered size="lg" motionPreset="none" closeOnOverlayClick={false}>
      <ModalOverlay background="rgba(0,0,0,0.78)" backdropFilter="blur(2px)" />
      <ModalContent
        className="smoke-game"
        aria-label={ship ? "A Wizard's Smoke-Ship" : 'The Smoke-Ring Contest'}
        background="radial-gradient(ellipse at top, #2a2118 0%, #0e0b08 75%)"
        border="1px solid rgba(220,180,120,0.35)"
        borderRadius="16px"
        color="#efe6d6"
      >
        <ModalBody display="flex" flexDirection="column" alignItems="center" textAlign="center" gap="8px" paddingTop="18px">
          <chakra.h2 fontFamily={cardSerif} color="#e0b878" letterSpacing="0.18em" textTransform="uppercase" fontSize="13px">
            {ship ? "A Wizard's Smoke-Ship" : 'The Smoke-Ring Contest'}
          </chakra.h2>
          <chakra.p fontStyle="italic" color="#b8a88a" fontSize="14px" margin={0}>
            Round {smoke.round} of {smoke.rounds}
          </chakra.p>
          <Art size={ring.size} target={smoke.target} burst={ring.burst} />
          <chakra.p fontFamily={cardSerif} fontSize="17px" whiteSpace="pre-wrap" margin={0}>
            {ring.burst ? (ship ? 'The ship drifts past the ring...' : 'Pop! The ring bursts.') : wrappedRealmText(smokePromptText(prompt))}
          </chakra.p>
        </ModalBody>
        <ModalFooter display="flex" flexDirection="column" alignItems="center" gap="6px">
          <Button
            size="lg"
            minWidth="160px"
            background={near ? '#f0c878' : '#c8a060'}
            color="#1a120a"
            _hover={{ background: '#f8d890' }}
            data-near={near}
            isDisabled={ring.burst}
            onClick={puffButton}
          >
            {ship ? 'Loose it!' : 'Puff!'}
          </Button>
          <chakra.span fontSize="12px" color="#8a7c66">
            Space or Enter works too
          </chakra.span>
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}

/** A new round (another mode, round or arrival) starts a fresh game. */
export function SmokeRingGame(props: SmokeRingGameProps) {
  const { smoke } = props;
  return <SmokeRound key={`${smoke.mode}:${smoke.round}:${smoke.at}`} {...props} />;
}
