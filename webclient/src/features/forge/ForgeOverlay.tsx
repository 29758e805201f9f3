// The smith's offer over the game: one Improve per piece, wired to the realm's own answer
// buttons, the hammer at work, and the result.
import { Box, Button, chakra, Modal, ModalBody, ModalContent, ModalFooter, ModalOverlay } from '@chakra-ui/react';
import { useEffect } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { answerButton } from '../../link/packetDispatch';
import type { StoreDispatch } from '../../store/storeAction';
import { clearButtons, type ButtonLabels } from '../answers/buttonsSlice';
import { cardsEnabled } from '../cards/cardMessage';
import { CardChips } from '../cards/StoryCard';
import { storyForge } from '../cards/storyCardSlice';
import { cardSans, cardSerif } from '../cards/cardLook';
import type { ForgeState } from './forgeLine';
import { wrappedRealmText } from '../../shared/longRuns';

const ember = '#f0904a';
/** How long the hammer may ring before the forge goes without word from the realm. */
export const forgeWorkingMs = 4_000;

/** The answer button of a piece: the first whose label is its name, ignoring case and blanks. */
export function pieceButton(buttons: ButtonLabels, piece: string): number | undefined {
  const name = piece.trim().toLowerCase();
  const index = buttons.findIndex((label) => label.trim() !== '' && label.trim().toLowerCase() === name);
  return index < 0 ? undefined : index;
}

/** The realm's own "Cancel" button, exactly so labelled. */
export function cancelButton(buttons: ButtonLabels): number | undefined {
  const index = buttons.findIndex((label) => label.trim() === 'Cancel');
  return index < 0 ? undefined : index;
}

/** A piece's gain with its sign: "+1,500", "+0", "-5". */
export const forgeGain = (now: number, after: number): string => {
  const gain = after - now;
  return gain < 0 ? gain.toLocaleString() : `+${gain.toLocaleString()}`;
};

export function markForgeWorking(dispatch: StoreDispatch, forge: ForgeState): void {
  dispatch(storyForge({ ...forge, phase: 'working' }));
}

export function ForgeArt() {
  return (
    <svg width={96} height={(96 * 80) / 110} viewBox="0 0 110 80" aria-hidden="true">
      <defs>
        <radialGradient id="forge-embers">
          <stop offset="0" stopColor="#ffd27a" />
          <stop offset="0.5" stopColor="#ff6a2a" stopOpacity={0.8} />
          <stop offset="1" stopColor="#3a0c04" stopOpacity={0} />
        </radialGradient>
      </defs>
      <ellipse cx={55} cy={66} rx={25} ry={8} fill="url(#forge-embers)">
        <animate attributeName="opacity" values="0.75;1;0.8;1;0.75" dur="2.4s" repeatCount="indefinite" />
      </ellipse>
      {[[40, 68], [48, 63], [57, 70], [64, 64], [71, 69]].map(([x, y]) => (
        <circle key={`${x}`} cx={x} cy={y} r={1.4} fill="#ff9a3a" />
      ))}
      <path d="M30,40 L80,40 L80,45 L70,47 L66,56 L44,56 L40,47 L30,45 Z" fill="#3a3f48" stroke="#9aa2b0" strokeWidth={1} />
      <line x1={31} y1={40.5} x2={79} y2={40.5} stroke="#c8ced8" strokeWidth={1.2} opacity={0.6} />
      <g transform="rotate(-28 62 20)">
        <rect x={60} y={16} width={30} height={4} rx={1.5} fill="#8a6a48" stroke="#2a1a10" strokeWidth={0.8} />
        <rect x={52} y={10} width={10} height={16} rx={1.5} fill="#6a5240" stroke="#2a1a10" strokeWidth={0.8} />
      </g>
    </svg>
  );
}

const ignoreClose = (): void => {};

export function ForgeOverlay() {
  const forge = useClientSelector((state) => state.storyCard.forge);
  const enabled = useClientSelector((state) => cardsEnabled(state.settings));
  const buttons = useClientSelector((state) => state.buttons);
  const dispatch = useDispatch();
  const working = forge?.phase === 'working';
  const hasButtons = buttons.some((label) => label.trim() !== '');

  // The realm's next question ends the work; failing that, four seconds do.
  useEffect(() => {
    if (!working) return undefined;
    if (hasButtons) {
      dispatch(storyForge());
      return undefined;
    }
    const timer = window.setTimeout(() => dispatch(storyForge()), forgeWorkingMs);
    return () => window.clearTimeout(timer);
  }, [working, hasButtons, forge, dispatch]);

  if (!forge || !enabled) return null;
  const offer = forge.phase === 'offer';
  const choose = (index: number): void => {
    dispatch(clearButtons());
    markForgeWorking(dispatch, forge);
    answerButton(index);
  };
  const cancel = cancelButton(buttons);
  const notToday = (): void => {
    // Without the realm's Cancel there is nothing to answer: the offer just goes.
    if (cancel === undefined) dispatch(storyForge());
    else choose(cancel);
  };
  const remove = (): void => {
    dispatch(storyForge());
  };
  return (
    <Modal isOpen onClose={ignoreClose} isCentered motionPreset="none" closeOnEsc={false} closeOnOverlayClick={false}>
      <ModalOverlay background="rgba(0,0,0,.75)" />
      <ModalContent
        className="forge-overlay"
        aria-label="The Dwarven Forge"
        maxWidth="420px"
        borderRadius="16px"
        color="#f2e6d6"
        background="radial-gradient(ellipse at 50% 30%, #3a2014 0%, #170c08 70%)"
        border="1px solid rgba(240,144,74,.4)"
      >
        <ModalBody display="flex" flexDirection="column" alignItems="center" textAlign="center" gap="10px" paddingTop="18px">
          <chakra.h2 fontFamily={cardSerif} color={ember} letterSpacing=".18em" textTransform="uppercase" fontSize="12.5px">
            The Dwarven Forge
          </chakra.h2>
          <ForgeArt />
          {forge.phase === 'done' ? (
            <>
              <chakra.p fontFamily={cardSerif} fontSize="16px" margin={0}>
                {forge.chips.length > 0 ? 'The hammer rings, and the work is done.' : 'The smith nods and goes his way.'}
              </chakra.p>
              <Box display="flex" justifyContent="center">
                <CardChips chips={forge.chips} centred />
              </Box>
            </>
          ) : (
            <>
              <chakra.p fontFamily={cardSerif} fontSize="16px" margin={0}>
                {working
                  ? 'The hammer rings on the anvil...'
                  : 'Wayland Smith offers to improve a piece of your equipment. Which shall it be?'}
              </chakra.p>
              {forge.pieces.map((piece, index) => {
                const button = pieceButton(buttons, piece.piece);
                return (
                  <Box
                    key={index}
                    className="forge-piece"
                    width="100%"
                    display="flex"
                    alignItems="center"
                    justifyContent="space-between"
                    gap="10px"
                    padding="8px 12px"
                    borderRadius="10px"
                    background="rgba(0,0,0,.3)"
                    border="1px solid rgba(240,144,74,.25)"
                    textAlign="left"
                  >
                    <Box>
                      <chakra.div fontFamily={cardSerif} fontSize="15px" color={ember}>
                        {wrappedRealmText(piece.piece)}
                      </chakra.div>
                      <chakra.div fontFamily={cardSans} fontSize="12.5px" opacity={0.85}>
                        {piece.now.toLocaleString()} → <b>{piece.after.toLocaleString()}</b>{' '}
                        <chakra.span color="#a8e09a">{forgeGain(piece.now, piece.after)}</chakra.span>
                      </chakra.div>
                    </Box>
                    <Button
                      size="sm"
                      background={ember}
                      color="#1a0c04"
                      _hover={{ background: '#f8a86a' }}
                      isDisabled={!offer || button === undefined}
                      onClick={() => button !== undefined && choose(button)}
                    >
                      Improve
                    </Button>
                  </Box>
                );
              })}
            </>
          )}
        </ModalBody>
        <ModalFooter justifyContent="center">
          {forge.phase === 'done' ? (
            <Button background={ember} color="#1a0c04" _hover={{ background: '#f8a86a' }} onClick={remove}>
              Continue
            </Button>
          ) : (
            <Button variant="outline" color={ember} borderColor="rgba(240,144,74,.5)" isDisabled={!offer} onClick={notToday}>
              Not today
            </Button>
          )}
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}
