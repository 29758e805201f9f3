// Reporting a player to the game staff.
import { Button, Input, Modal, ModalBody, ModalCloseButton, ModalContent, ModalFooter, ModalHeader, ModalOverlay, Text } from '@chakra-ui/react';
import { useRef, useState } from 'react';
import { sendChatText } from '../chat/chatSend';
import { submitOnEnter } from '../dialogs/promptField';
import { reportCommand } from './playerActions';
import { wrappedRealmText } from '../../shared/longRuns';

export function ReportDialog({ name, onClose }: { readonly name: string | null; readonly onClose: () => void }) {
  const [reason, setReason] = useState('');
  const field = useRef<HTMLInputElement>(null);
  if (name === null) return null;
  const send = (): void => {
    sendChatText(reportCommand(name, reason));
    setReason('');
    onClose();
  };
  return (
    <Modal isOpen onClose={onClose} isCentered initialFocusRef={field}>
      <ModalOverlay />
      <ModalContent>
        <ModalHeader>Report {wrappedRealmText(name)}</ModalHeader>
        <ModalCloseButton />
        <ModalBody>
          <Text marginBottom={3}>The game staff will review it. You can also block this player so you no longer see their messages.</Text>
          {/* The Enter that sends stops here: the dialog hands the focus back to the menu item that
              opened it, which the same key would press again. */}
          <Input ref={field} placeholder="What happened?" value={reason} onChange={(event) => setReason(event.target.value)} onKeyDown={submitOnEnter(send)} />
        </ModalBody>
        <ModalFooter gap={2}>
          <Button variant="outline" onClick={onClose}>
            Cancel
          </Button>
          <Button colorScheme="red" onClick={send}>
            Send Report
          </Button>
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}
