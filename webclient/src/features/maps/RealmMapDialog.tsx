// The realm map at full size in a dialog; the maps' code loads when it first opens.
import {
  Box,
  Button,
  Modal,
  ModalBody,
  ModalCloseButton,
  ModalContent,
  ModalFooter,
  ModalHeader,
  ModalOverlay,
  Text,
} from '@chakra-ui/react';
import { Suspense, lazy } from 'react';
import { realmNames } from '../realms/realms';
import { useRealmIndex } from '../realms/useRealmIndex';

const RealmMap = lazy(() => import('./RealmMap'));

export function RealmMapDialog({ isOpen, onClose }: { readonly isOpen: boolean; readonly onClose: () => void }) {
  const realm = useRealmIndex();
  return (
    <Modal isOpen={isOpen} onClose={onClose} size="3xl" isCentered>
      <ModalOverlay backdropFilter="blur(3px)" />
      <ModalContent>
        <ModalHeader fontFamily="Georgia, serif" color="#d9b04d" letterSpacing="0.12em" textTransform="uppercase">
          {realm === 0 ? 'The realm' : realmNames[realm]}
        </ModalHeader>
        <ModalCloseButton />
        <ModalBody>
          {/* The whole map stays on screen in a short window. */}
          <Box marginX="auto" maxWidth="max(320px, calc(100vh - 230px))">
            <Suspense fallback={<Box minHeight="300px" />}>
              <RealmMap size={680} full />
            </Suspense>
          </Box>
        </ModalBody>
        <ModalFooter gap="12px">
          <Text fontStyle="italic" fontSize="13px" flex="1 1 auto">
            Hover or tap anywhere to see its land{realm === 0 ? ', coordinates and nearest post' : ' and coordinates'}. Only your own
            position is shown.
          </Text>
          <Button onClick={onClose}>Close</Button>
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}
