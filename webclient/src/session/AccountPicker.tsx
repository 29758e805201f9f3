// Asks the player which kept account to play when the device keeps several, or which one to
// take when the server has switched them away from theirs. It cannot be closed: a choice is
// needed before the connection goes on.
import { Button, Text, VStack } from '@chakra-ui/react';
import { useEffect, useRef, useState } from 'react';
import { DialogShell } from '../features/dialogs/DialogShell';
import { accountPickerRequest, answerAccountPicker, watchAccountPicker } from './accountChoice';
import type { AccountPickerRequest } from './accountChoice';

/** The picker's title and text for a request. */
export function accountPickerText(request: AccountPickerRequest): { title: string; text: string } {
  if (request.reason === 'switch') {
    return {
      title: 'Switch account',
      text: `You have left ${request.leaving ?? 'your account'}. Choose another account kept on this device, or sign in to a different one.`,
    };
  }
  return {
    title: 'Which account?',
    text: 'This device stays signed in to more than one account. Choose one to play.',
  };
}

const ignoreClose = (): void => {};

export function AccountPicker() {
  const [request, setRequest] = useState<AccountPickerRequest | null>(accountPickerRequest);
  const first = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    const follow = (): void => setRequest(accountPickerRequest());
    const stop = watchAccountPicker(follow);
    // A request made between the first render and this effect.
    follow();
    return stop;
  }, []);

  if (!request) return null;
  const { title, text } = accountPickerText(request);
  return (
    <DialogShell isOpen isCentered title={title} onClose={ignoreClose} allowClose={false} initialFocusRef={first}>
      <Text fontSize="sm" opacity={0.8}>
        {text}
      </Text>
      <VStack spacing={2} className="account-picker" marginTop={4} align="stretch">
        {request.accounts.map((name, index) => (
          <Button key={`${index}:${name}`} ref={index === 0 ? first : undefined} colorScheme="blue" onClick={() => answerAccountPicker(name)}>
            {name === '' ? 'Your account' : name}
          </Button>
        ))}
        <Button variant="outline" onClick={() => answerAccountPicker(null)}>
          Another account
        </Button>
      </VStack>
    </DialogShell>
  );
}
