// The duel challenge: opened by the "morvendel-duel" window event for a player, with a wager
// that may not exceed the gold carried.
import { Box, Button, FormLabel, Input, Modal, ModalBody, ModalCloseButton, ModalContent, ModalFooter, ModalHeader, ModalOverlay, Text } from '@chakra-ui/react';
import { useEffect, useState } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { v } from '../../shared/appearance/palettes';
import { sendChatText } from '../chat/chatSend';
import { submitOnEnter } from '../dialogs/promptField';
import { wagerOf, wholeNumberOrZero } from './examine';
import { duelCommand, duelEvent } from './playerActions';
import { wrappedRealmText } from '../../shared/longRuns';

export function DuelDialog() {
  const [name, setName] = useState<string | null>(null);
  const [wagerText, setWagerText] = useState('');
  const goldText = useClientSelector((state) => state.character.gold);
  const gold = wholeNumberOrZero(typeof goldText === 'string' ? goldText : undefined);

  useEffect(() => {
    const open = (event: Event): void => {
      const detail = (event as CustomEvent<unknown>).detail;
      if (typeof detail !== 'string' || detail === '') return;
      setName(detail);
      setWagerText('');
    };
    window.addEventListener(duelEvent, open);
    return () => window.removeEventListener(duelEvent, open);
  }, []);

  if (name === null) return null;
  const wager = wagerOf(wagerText);
  const tooMuch = wager > gold;
  const close = (): void => setName(null);
  const challenge = (): void => {
    if (tooMuch) return;
    sendChatText(duelCommand(name, wager));
    close();
  };

  return (
    <Modal isOpen onClose={close} isCentered>
      <ModalOverlay />
      <ModalContent>
        <ModalHeader>⚔ Challenge {wrappedRealmText(name)} to a duel</ModalHeader>
        <ModalCloseButton />
        <ModalBody>
          <Text marginBottom={3}>
            A friendly duel: the loser yields and is helped to their feet, nobody dies. You must be within 3 circles of each other; {wrappedRealmText(name)} is
            asked to accept when you next act.
          </Text>
          <FormLabel htmlFor="duel-wager" fontSize="sm">
            Wager (optional, gold): the loser pays the winner.
          </FormLabel>
          <Input
            id="duel-wager"
            type="number"
            min={0}
            max={gold}
            placeholder="0"
            value={wagerText}
            onChange={(event) => setWagerText(event.target.value)}
            // The Enter stops here, not on the menu item the focus goes back to.
            onKeyDown={submitOnEnter(challenge)}
          />
          {tooMuch && (
            <Box marginTop={2} color={v('danger')} fontSize="sm" role="alert">
              You only carry {gold.toLocaleString()} gold.
            </Box>
          )}
        </ModalBody>
        <ModalFooter gap={2}>
          <Button variant="outline" onClick={close}>
            Cancel
          </Button>
          <Button colorScheme="yellow" isDisabled={tooMuch} onClick={challenge}>
            Throw down the glove
          </Button>
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}
