// @vitest-environment jsdom
import { ChakraProvider } from '@chakra-ui/react';
import { createElement as h } from 'react';
import { render, unmountComponentAtNode } from 'react-dom';
import { act } from 'react-dom/test-utils';
import { Provider } from 'react-redux';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createClientStore } from '../../store/clientStore';
import { dialogActions } from './dialogSlice';
import { TextPromptDialog } from './promptDialogs';

const into = document.createElement('div');
document.body.appendChild(into);
afterEach(() => {
  act(() => {
    unmountComponentAtNode(into);
  });
  vi.restoreAllMocks();
});

/** A password prompt drawn while the server has handed an authenticator's address. */
function passwordPromptWith(address: string): void {
  const store = createClientStore();
  store.dispatch(dialogActions.setMfaSetupUri(address));
  act(() => {
    render(
      h(ChakraProvider, null, h(Provider, { store }, h(TextPromptDialog, { prompt: 'Your password:', type: 'password', onDone: () => {} }))),
      into,
    );
  });
}

const setupCode = (): Element | null => document.querySelector('svg[aria-label="Authenticator set-up code"]');

// The prefix is 36 bytes; the largest QR code holds 2,953.
const address = (secret: string): string => `otpauth://totp/Morvendel:Ann?secret=${secret}`;

describe('the password prompt after an authenticator address', () => {
  it.each([
    ['a usual secret', address('JBSWY3DPEHPK3PXP'), true],
    ['an address of exactly the most a QR code holds', address('A'.repeat(2917)), true],
    ['an address one byte longer', address('A'.repeat(2918)), false],
    ['an address of 2,966 bytes', address('A'.repeat(2930)), false],
    ['an address that holds multi-byte letters past the limit', address('é'.repeat(1459)), false],
    ['an address with a lone surrogate', address('AB\ud800CD'), false],
  ])('with %s shows the prompt, and the QR code only when one can hold it', (_name, uri, shown) => {
    const errors = vi.spyOn(console, 'error');
    passwordPromptWith(uri);
    expect(document.body.textContent).toContain('Your password:');
    expect(document.querySelector('input[type="password"]')).not.toBeNull();
    expect(setupCode() !== null).toBe(shown);
    expect(document.body.textContent?.includes('Scan with your authenticator app')).toBe(shown);
    expect(errors).not.toHaveBeenCalled();
  });
});
