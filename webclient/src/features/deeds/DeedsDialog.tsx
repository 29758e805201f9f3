// The ledger of deeds: the account's bonuses, the title worn, and one card per deed with its
// tiers and progress, from which an earned deed can be worn as the title.
import { Box, Button, chakra, Modal, ModalBody, ModalContent, ModalFooter, ModalHeader, ModalOverlay, SimpleGrid } from '@chakra-ui/react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { ledgerLook, type LedgerLook, type LedgerLookName } from '../dialogs/ledgerLook';
import { deedPercent, deedProgressText, isDeedComplete, isDeedEarned } from './deedLogic';
import { useDeedsRequest, wearTitle } from './deedsRequests';
import { closeDeeds, type DeedCard, type DeedsState } from './deedsSlice';
import { wrappedRealmText } from '../../shared/longRuns';

function DeedCardView({ card, wearing, look }: { card: DeedCard; wearing: boolean; look: LedgerLook }) {
  const earned = isDeedEarned(card);
  const complete = isDeedComplete(card);
  return (
    <Box
      className="deed-card"
      background={look.card}
      border="1px solid"
      borderColor={wearing ? look.gold : earned ? look.faintBorder : 'transparent'}
      borderRadius="10px"
      padding="10px 12px"
      opacity={earned ? 1 : 0.75}
    >
      <Box display="flex" justifyContent="space-between" alignItems="baseline" gap="8px">
        <chakra.span fontFamily={look.serif} fontSize="16px" color={earned ? look.goldLight : look.faded}>
          {wrappedRealmText(card.name)}
        </chakra.span>
        <chakra.span aria-label={`tier ${card.tier} of ${card.maxTier}`} whiteSpace="nowrap">
          <chakra.span color={look.gold}>{'★'.repeat(Math.max(0, card.tier))}</chakra.span>
          <chakra.span color={look.dim}>
            {'★'.repeat(Math.max(0, card.maxTier - card.tier))}
          </chakra.span>
        </chakra.span>
      </Box>
      <Box height="6px" borderRadius="3px" background={look.track} marginY="6px" overflow="hidden">
        <Box
          height="100%"
          width={`${deedPercent(card)}%`}
          background={complete ? 'linear-gradient(90deg, #6fa85e, #8fc77a)' : 'linear-gradient(90deg, #8c7033, #d9b04d)'}
        />
      </Box>
      <Box display="flex" justifyContent="space-between" alignItems="center" fontSize="13px" color={look.faded}>
        <span>{deedProgressText(card)}</span>
        {earned &&
          (wearing ? (
            <chakra.span color={look.gold}>Wearing</chakra.span>
          ) : (
            <Button size="xs" variant="outline" color={look.text} borderColor={look.faintBorder} {...look.buttonStates} onClick={() => wearTitle(card.num)}>
              Use as title
            </Button>
          ))}
      </Box>
    </Box>
  );
}

function Ledger({ deeds, look }: { deeds: DeedsState; look: LedgerLook }) {
  if (!deeds.loaded) return <chakra.p color={look.faded}>Opening the ledger of deeds…</chakra.p>;
  if (deeds.note !== '' && deeds.cards.length === 0) return <chakra.p>{wrappedRealmText(deeds.note)}</chakra.p>;
  const worn = deeds.cards.find((card) => card.name === deeds.wearing);
  const green = (text: string) => <chakra.span color={look.green}>{text}</chakra.span>;
  return (
    <>
      <Box display="flex" flexWrap="wrap" justifyContent="space-between" gap="8px" marginBottom="12px" fontSize="14px">
        <span>
          Your account&apos;s bonuses: {green(`+${deeds.bonus.xp}% experience`)}, {green(`+${deeds.bonus.gold}% gold`)},{' '}
          {green(`+${deeds.bonus.gear}% gear`)}
        </span>
        <span>
          Title: <chakra.span color={look.goldLight}>{deeds.wearing === '' ? 'none' : wrappedRealmText(deeds.wearing)}</chakra.span>
          {deeds.wearing !== '' && (
            <Button size="xs" variant="ghost" marginLeft="6px" color={look.faded} {...look.buttonStates} onClick={() => wearTitle()}>
              Remove
            </Button>
          )}
        </span>
      </Box>
      <SimpleGrid columns={{ base: 1, md: 2 }} spacing="10px">
        {deeds.cards.map((card) => (
          <DeedCardView key={card.num} card={card} wearing={worn !== undefined && card === worn} look={look} />
        ))}
      </SimpleGrid>
    </>
  );
}

export function DeedsDialog({ look: lookName }: { look?: LedgerLookName }) {
  const deeds = useClientSelector((state) => state.deeds);
  const dispatch = useDispatch();
  useDeedsRequest(deeds.open);
  if (!deeds.open) return null;
  const look = ledgerLook(lookName, 0.55);
  const close = (): void => {
    dispatch(closeDeeds());
  };
  return (
    <Modal isOpen onClose={close} isCentered size="3xl" scrollBehavior="inside">
      <ModalOverlay backdropFilter="blur(3px)" />
      <ModalContent className="deeds-dialog" background={look.background} color={look.text} fontFamily={look.serif}>
        <ModalHeader color={look.heading} letterSpacing="0.12em">
          🏅 Deeds &amp; titles
        </ModalHeader>
        <ModalBody>
          <Ledger deeds={deeds} look={look} />
        </ModalBody>
        <ModalFooter justifyContent="space-between" gap="12px">
          <chakra.span fontSize="13px" color={look.faded}>
            Deeds belong to your account and help every character.
          </chakra.span>
          <Button variant="outline" color={look.text} borderColor={look.faintBorder} {...look.buttonStates} onClick={close}>
            Close
          </Button>
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}
