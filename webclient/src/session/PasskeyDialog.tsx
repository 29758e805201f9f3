// The passkey request's dialog, shown by every style while the server waits for a passkey, and
// the web build's one-time page dialog.
import { Box, Button, Text } from '@chakra-ui/react';
import { useEffect, useRef, useState } from 'react';
import { useDispatch, useStore } from 'react-redux';
import { useClientSelector } from '../store/useClientSelector';
import { clearButtons } from '../features/answers/buttonsSlice';
import { dialogActions } from '../features/dialogs/dialogSlice';
import type { PasskeyRequest } from '../features/dialogs/dialogSlice';
import { DialogShell } from '../features/dialogs/DialogShell';
import { openOutside } from '../bridge/externalLinks';
import { answerButton } from '../link/packetDispatch';
import type { ClientState } from '../store/clientStore';
import { createPasskeyFlow } from './passkeyFlow';
import type { PasskeyFlow, PasskeyFlowState } from './passkeyFlow';
import { isPasskeySite, passkeyPageUrl, passkeyTitles, pollPasskeyStatus, runPasskeyCeremony } from './passkeys';

const registerText = 'Create a passkey with this device (fingerprint, face or PIN), your phone, or a security key.';
const useText = 'Use a passkey saved on this device, your phone, or a security key.';
const browserStepText = 'The desktop app opens a secure Morvendel page in your web browser for this step.';

/** Opens the web site's passkey page in the system browser (a plain page opens a new tab). */
function openPasskeyPage(ticket: string): void {
  openOutside(passkeyPageUrl(ticket));
}

export function PasskeyDialog({ request }: { readonly request: PasskeyRequest }) {
  const dispatch = useDispatch();
  const store = useStore<ClientState>();
  const buttons = useClientSelector((state) => state.buttons);
  const [inPage] = useState(() => isPasskeySite());
  const [state, setState] = useState<PasskeyFlowState>({ started: false, message: '', done: false, running: false });
  const flow = useRef<PasskeyFlow | null>(null);
  flow.current ??= createPasskeyFlow({
    request,
    inPage,
    runCeremony: (ticket) => runPasskeyCeremony(ticket),
    openPasskeyPage,
    pollStatus: (ticket) => pollPasskeyStatus(ticket),
    setInterval: (callback, ms) => window.setInterval(callback, ms),
    clearInterval: (handle) => window.clearInterval(handle as number),
    finish: (answer) => {
      dispatch(dialogActions.setPasskeyRequest(undefined));
      dispatch(clearButtons());
      answerButton(answer);
    },
    changed: setState,
  });

  useEffect(() => () => flow.current?.dispose(), []);
  useEffect(() => flow.current?.buttons(buttons), [buttons]);

  const saveText = inPage ? 'Use Passkey' : state.started ? 'Open Browser Again' : 'Open Browser';
  const showSave = !state.done && !(inPage && state.running);
  return (
    <DialogShell
      isOpen
      isCentered
      title={passkeyTitles[request.purpose]}
      closeText="Cancel"
      onClose={() => flow.current?.close(store.getState().buttons)}
      {...(showSave ? { onSave: () => flow.current?.save(), saveText } : {})}
    >
      <Text>{request.purpose === 'register' ? registerText : useText}</Text>
      {!inPage && !state.started && (
        <Text fontSize="sm" opacity={0.7} marginTop={2}>
          {browserStepText}
        </Text>
      )}
      {state.message !== '' && (
        <Text fontWeight="bold" marginTop={3} role="status">
          {state.message}
        </Text>
      )}
      {!inPage && state.started && !state.done && (
        <Box marginTop={3}>
          <Button variant="link" onClick={() => flow.current?.markDone()}>
            I'm done in the browser
          </Button>
        </Box>
      )}
    </DialogShell>
  );
}

/** Shows the passkey dialog while a request is pending: a fresh one for each ticket. */
export function PasskeyGate() {
  const request = useClientSelector((state) => state.dialog.passkeyRequest);
  return request ? <PasskeyDialog key={request.ticket} request={request} /> : null;
}

/** A web build's one-time page: opened by the player's own click, once. */
export function OpenPageDialog() {
  const dispatch = useDispatch();
  const address = useClientSelector((state) => state.dialog.openPage);
  const openButton = useRef<HTMLButtonElement>(null);
  if (address === undefined) return null;
  const close = (): void => {
    dispatch(dialogActions.setOpenPage(undefined));
  };
  return (
    <DialogShell isOpen isCentered title="Your page is ready" initialFocusRef={openButton} onClose={close}>
      <Text>It opens in a new window, once, within five minutes.</Text>
      <Box marginTop={4}>
        <Button
          ref={openButton}
          colorScheme="green"
          onClick={() => {
            openOutside(address);
            close();
          }}
        >
          Open the page
        </Button>
      </Box>
    </DialogShell>
  );
}
