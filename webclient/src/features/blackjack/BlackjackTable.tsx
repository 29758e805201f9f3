// The gambler's table over the game: both hands as playing cards, the stakes, the result, his
// last words, and the moves or the wager field.
import { Box, Button, chakra, Input, Modal, ModalBody, ModalContent, ModalOverlay } from '@chakra-ui/react';
import { useState } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { answerControls } from '../answers/answerControls';
import { answerButton } from '../../link/packetDispatch';
import { cardsEnabled } from '../cards/cardMessage';
import { dialogActions, DialogType } from '../dialogs/dialogSlice';
import { cardSans, cardSerif } from '../cards/cardLook';
import { PlayingCard } from './playingCards';
import { blackjackResultText, parseWagerRange, type PlayingCard as Card, type TableState } from './tableLine';
import { wrappedRealmText } from '../../shared/longRuns';

const ink = '#e8d9a8';
const gold = '#e8c85a';
const brass = '#c9a85a';

export const defaultTableTalk = 'Closest to twenty-one wins. He draws to seventeen; a blackjack pays three to two.';

/** The quick wager amounts: the least, a tenth and half of the most (never below the least), the most. */
export function wagerPresets(min: number, max: number): number[] {
  return [...new Set([min, Math.max(min, Math.floor(max / 10)), Math.max(min, Math.floor(max / 2)), max])];
}

/** The winnings badge: only for a good result with stakes and gold paid back. */
export function winningsBadge(table: TableState): string | undefined {
  const result = blackjackResultText(table.result);
  if (result?.tone !== 'good' || table.staff || !(table.back > 0)) return undefined;
  return `+${(table.back - table.wager).toLocaleString()} gold`;
}

/** The wager prompt's range, when the open dialog is a text prompt that names one. */
export function useWagerPrompt(): { text: string; min: number; max: number } | undefined {
  return useClientSelector((state) => {
    const { type, data } = state.dialog;
    if (type !== DialogType.String || typeof data !== 'string') return undefined;
    const range = parseWagerRange(data);
    return range && { text: data, ...range };
  }, (a, b) => a?.text === b?.text);
}

export function BlackjackHand({ name, cards, total }: { name: string; cards: readonly Card[]; total: number | undefined }) {
  return (
    <Box textAlign="center" aria-label={name} role="group">
      <Box display="flex" justifyContent="center" alignItems="center" gap="8px" marginBottom="6px">
        <chakra.span fontFamily={cardSerif} fontSize="13px" letterSpacing=".14em" textTransform="uppercase" color={ink}>
          {name}
        </chakra.span>
        {cards.length > 0 && (
          <chakra.span
            className="hand-total"
            fontFamily={cardSans}
            fontSize="12px"
            fontWeight="bold"
            color="#0f2a1e"
            background={ink}
            borderRadius="999px"
            paddingX="8px"
          >
            {total === undefined ? '?' : total}
          </chakra.span>
        )}
      </Box>
      <Box display="flex" justifyContent="center" gap="6px" minHeight="92px">
        {cards.map((card, index) => (
          <PlayingCard key={index} card={card} />
        ))}
      </Box>
    </Box>
  );
}

function WagerField({ prompt }: { prompt: { text: string; min: number; max: number } }) {
  const dispatch = useDispatch();
  const [amount, setAmount] = useState('');
  const send = (value: string): void => {
    answerButton(value);
    dispatch(dialogActions.clear());
    setAmount('');
  };
  const outlined = { variant: 'outline', color: ink, borderColor: brass, _hover: { background: 'rgba(0,0,0,.2)' } } as const;
  return (
    <Box display="flex" flexDirection="column" alignItems="center" gap="8px">
      <chakra.p fontFamily={cardSerif} fontSize="14px" textAlign="center" whiteSpace="pre-wrap" margin={0}>
        {wrappedRealmText(prompt.text)}
      </chakra.p>
      <Box display="flex" gap="8px" width="100%" maxWidth="360px">
        <Input
          autoFocus
          aria-label="Wager"
          inputMode="numeric"
          value={amount}
          placeholder={`${prompt.min.toLocaleString()} to ${prompt.max.toLocaleString()}`}
          background="rgba(0,0,0,.3)"
          borderColor={brass}
          fontFamily={cardSans}
          onChange={(event) => setAmount(event.target.value.replace(/\D/g, ''))}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && amount !== '') {
              event.preventDefault();
              send(amount);
            }
          }}
        />
        <Button background={gold} color="#1a1206" _hover={{ background: '#f0d470' }} isDisabled={amount === ''} onClick={() => send(amount)}>
          Wager
        </Button>
        <Button {...outlined} onClick={() => send('0')}>
          Leave
        </Button>
      </Box>
      <Box display="flex" gap="6px" flexWrap="wrap" justifyContent="center">
        {wagerPresets(prompt.min, prompt.max).map((value) => (
          <Button key={value} size="xs" {...outlined} borderColor="rgba(201,168,90,.6)" onClick={() => setAmount(String(value))}>
            {value.toLocaleString()}
          </Button>
        ))}
      </Box>
    </Box>
  );
}

function Moves() {
  const controls = answerControls();
  return (
    <Box display="flex" gap="8px" flexWrap="wrap" justifyContent="center">
      {controls.buttons.map((label, index) =>
        label.trim() === '' ? null : (
          <Button
            key={index}
            minWidth="96px"
            fontFamily={cardSerif}
            border={`1px solid ${brass}`}
            background={index === 0 ? gold : 'transparent'}
            color={index === 0 ? '#1a1206' : ink}
            _hover={{ background: index === 0 ? '#f0d470' : 'rgba(0,0,0,.2)' }}
            onClick={() => controls.answer(index)}
          >
            {label}
          </Button>
        ),
      )}
    </Box>
  );
}

const resultLooks = {
  good: { background: 'rgba(232,200,90,.2)', border: '#e8c85a' },
  bad: { background: 'rgba(180,40,40,.25)', border: '#d86a5a' },
  neither: { background: 'rgba(255,255,255,.1)', border: 'rgba(255,255,255,.3)' },
} as const;

const ignoreClose = (): void => {};

export function BlackjackTable() {
  const table = useClientSelector((state) => state.storyCard.bj);
  const enabled = useClientSelector((state) => cardsEnabled(state.settings));
  const wagerPrompt = useWagerPrompt();
  if (!table || !enabled) return null;
  const result = table.phase === 'done' ? blackjackResultText(table.result) : undefined;
  const badge = winningsBadge(table);
  return (
    <Modal isOpen onClose={ignoreClose} isCentered size="xl" motionPreset="none" closeOnEsc={false} closeOnOverlayClick={false}>
      <ModalOverlay background="rgba(0,0,0,.72)" />
      <ModalContent
        className="blackjack-table"
        aria-label="The Gambler's Table"
        borderRadius="22px"
        overflow="hidden"
        color="#f4ecd8"
        background="radial-gradient(ellipse at 50% 35%, #2f7a52 0%, #1d5a3b 55%, #123a27 100%)"
        border="10px solid #6b4423"
        outline="2px solid #2a170a"
        boxShadow="inset 0 0 40px rgba(0,0,0,.45), 0 20px 50px rgba(0,0,0,.6)"
      >
        <ModalBody padding="18px 18px 16px" display="flex" flexDirection="column" gap="10px">
          <chakra.h2 textAlign="center" fontFamily={cardSerif} fontSize="13px" letterSpacing=".2em" textTransform="uppercase" color={ink}>
            The Gambler&apos;s Table
          </chakra.h2>
          <chakra.p className="table-talk" textAlign="center" fontFamily={cardSerif} fontStyle="italic" fontSize="13.5px" opacity={0.85} minHeight="20px" margin={0}>
            {table.talk === '' ? defaultTableTalk : wrappedRealmText(table.talk)}
          </chakra.p>
          <BlackjackHand name="The Gambler" cards={table.him} total={table.hisTotal} />
          <Box height="1px" background="rgba(232,217,168,.25)" marginY="12px" />
          <BlackjackHand name="You" cards={table.you} total={table.yourTotal} />
          {result && (
            <Box display="flex" justifyContent="center" alignItems="center" gap="8px">
              <chakra.span
                className="table-result"
                fontFamily={cardSerif}
                fontSize="17px"
                fontWeight="bold"
                padding="5px 16px"
                borderRadius="8px"
                border="1px solid"
                background={resultLooks[result.tone].background}
                borderColor={resultLooks[result.tone].border}
              >
                {result.text}
              </chakra.span>
              {badge && (
                <chakra.span fontFamily={cardSans} fontSize="13px" color="#1a1206" background={gold} borderRadius="999px" paddingX="10px" paddingY="2px">
                  {badge}
                </chakra.span>
              )}
            </Box>
          )}
          <Box display="flex" justifyContent="space-between" fontFamily={cardSans} fontSize="12.5px" opacity={0.9}>
            <span>{table.staff ? 'Playing for the fun of it' : `Wager: ${table.wager.toLocaleString()} gold`}</span>
            {!table.staff && <span>Purse: {table.purse.toLocaleString()} gold</span>}
          </Box>
          {wagerPrompt ? <WagerField key={wagerPrompt.text} prompt={wagerPrompt} /> : <Moves />}
        </ModalBody>
      </ModalContent>
    </Modal>
  );
}
