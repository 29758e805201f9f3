// The frame of every encounter screen: a modal in the kind's colours that only its own buttons
// close.
import { Box, Modal, ModalBody, ModalContent, ModalFooter, ModalOverlay } from '@chakra-ui/react';
import type { ReactNode } from 'react';
import { cardSerif, encounterPalettes, encounterTitles, type EncounterKind } from './encounterLook';

const ignoreClose = (): void => {};

export function EncounterFrame({ kind, children, footer }: { kind: EncounterKind; children: ReactNode; footer: ReactNode }) {
  const palette = encounterPalettes[kind];
  return (
    <Modal isOpen onClose={ignoreClose} isCentered size="lg" motionPreset="none" closeOnEsc={false} closeOnOverlayClick={false}>
      <ModalOverlay background="rgba(0,0,0,0.8)" backdropFilter="blur(2px)" />
      <ModalContent
        className={`encounter encounter-${kind}`}
        background={palette.background}
        border={`1px solid ${palette.border}`}
        color={palette.text}
        borderRadius={kind === 'palantir' ? '28px' : '16px'}
        aria-label={encounterTitles[kind]}
      >
        <Box
          as="h2"
          textAlign="center"
          paddingTop="18px"
          fontFamily={cardSerif}
          color={palette.title}
          letterSpacing="0.18em"
          textTransform="uppercase"
          fontSize="13px"
        >
          {encounterTitles[kind]}
        </Box>
        <ModalBody display="flex" flexDirection="column" alignItems="center" textAlign="center" gap="12px">
          {children}
        </ModalBody>
        <ModalFooter display="flex" flexWrap="wrap" justifyContent="center" gap="10px">
          {footer}
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}
