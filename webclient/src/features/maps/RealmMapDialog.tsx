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

/**
 * The map takes the room the window leaves it: the dialog never grows past the window, and the
 * drawing shrinks (square, centred) before the lines around it do, so nothing around the dialog
 * scrolls. Only a window too small for even a small map lets the dialog's body scroll.
 */
const fitTheWindow = {
  containerType: 'inline-size',
  '.realm-map': { flex: '1 1 auto', minHeight: 0, display: 'flex', flexDirection: 'column' },
  '.realm-map > *': { flex: 'none' },
  '.realm-map > .realm-map-drawing': { flex: '0 1 min(680px, 100cqw)', minHeight: '160px', containerType: 'size' },
  '.realm-map-square': { width: 'min(100cqw, 100cqh)', marginX: 'auto' },
} as const;

export function RealmMapDialog({ isOpen, onClose }: { readonly isOpen: boolean; readonly onClose: () => void }) {
  const realm = useRealmIndex();
  return (
    <Modal isOpen={isOpen} onClose={onClose} size="3xl" isCentered scrollBehavior="inside">
      <ModalOverlay backdropFilter="blur(3px)" />
      <ModalContent marginY="8px" maxHeight="calc(100% - 16px)">
        <ModalHeader fontFamily="Georgia, serif" color="#d9b04d" letterSpacing="0.12em" textTransform="uppercase">
          {realm === 0 ? 'The realm' : realmNames[realm]}
        </ModalHeader>
        <ModalCloseButton />
        <ModalBody display="flex" flexDirection="column" sx={fitTheWindow}>
          <Suspense fallback={<Box minHeight="300px" />}>
            <RealmMap size={680} full />
          </Suspense>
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
