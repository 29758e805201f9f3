// The server's questions: a text or password, a player, coordinates, and the account name.
import { accountNamePrompt } from './accountNamePrompt';
import { Box, FormControl, FormLabel, Input, Select, Text } from '@chakra-ui/react';
import { useEffect, useMemo, useState } from 'react';
import type { ReactNode } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { QRCodeSVG } from 'qrcode.react';
import { gameConnection } from '../../link/gameConnection';
import { answerButton } from '../../link/packetDispatch';
import { settingsStore } from '../../session/settings';
import { DialogShell } from './DialogShell';
import { takeMapMove } from './mapMove';
import { PromptForm, PromptInput, submitOnEnter } from './promptField';
import { wrappedRealmText } from '../../shared/longRuns';

export interface PromptProps {
  /** The prompt text. */
  readonly prompt: string;
  /** Clears the dialog slice. */
  readonly onDone: () => void;
}

function cancel(onDone: () => void): void {
  gameConnection.sendCancel();
  onDone();
}

/** The frame every question shares: "Ok" or Enter answers, closing it cancels. */
function PromptShell({
  onDone,
  onSubmit,
  closeOnOverlayClick,
  children,
}: {
  readonly onDone: () => void;
  readonly onSubmit: () => void;
  readonly closeOnOverlayClick?: boolean;
  readonly children: ReactNode;
}) {
  return (
    <DialogShell
      isOpen
      isCentered
      onClose={() => cancel(onDone)}
      onSave={onSubmit}
      saveText="Ok"
      {...(closeOnOverlayClick === undefined ? {} : { closeOnOverlayClick })}
    >
      <PromptForm onSubmit={onSubmit}>{children}</PromptForm>
    </DialogShell>
  );
}

/** The most bytes a QR code holds: the largest code (version 40) at its lowest error correction. */
const qrCodeBytes = 2953;

/**
 * Whether a QR code can hold the text: UTF-8 (the code's byte mode, which a lower-case address
 * always takes) within the code's capacity. A lone surrogate has no UTF-8 form at all.
 */
export function fitsQrCode(text: string): boolean {
  let encoded: string;
  try {
    encoded = encodeURI(text);
  } catch {
    return false;
  }
  // Every "%" of the encoded text begins one escaped byte written as three characters.
  const escapes = encoded.split('%').length - 1;
  return encoded.length - 2 * escapes <= qrCodeBytes;
}

/**
 * A new authenticator's secret as a QR code, for the player's authenticator app. An address no
 * QR code can hold shows nothing here: the setup key is in the message panel all the same.
 */
function AuthenticatorSetup({ address }: { readonly address: string }) {
  if (!fitsQrCode(address)) return null;
  return (
    <Box display="flex" flexDirection="column" alignItems="center" gap={2} marginBottom={4}>
      <Box background="white" lineHeight={0}>
        <QRCodeSVG value={address} size={220} marginSize={4} aria-label="Authenticator set-up code" />
      </Box>
      <Text fontSize="sm" textAlign="center">
        Scan with your authenticator app, or enter the Base32 setup key shown in the message panel.
      </Text>
    </Box>
  );
}

export function TextPromptDialog({ prompt, onDone, type }: PromptProps & { readonly type: 'text' | 'password' }) {
  const [value, setValue] = useState('');
  const setupAddress = useClientSelector((state) => state.dialog.mfaSetupUri);
  const submit = (): void => {
    answerButton(value);
    onDone();
  };
  return (
    <PromptShell onDone={onDone} onSubmit={submit} closeOnOverlayClick={false}>
      {type === 'password' && setupAddress !== undefined && <AuthenticatorSetup address={setupAddress} />}
      <PromptInput label={prompt} type={type} value={value} onChange={setValue} />
    </PromptShell>
  );
}

/** The names of the player list without repeats, in list order. */
export function playerChoices(players: readonly { readonly name: string }[]): string[] {
  return [...new Set(players.map((player) => player.name))];
}

export function PlayerPromptDialog({ prompt, onDone }: PromptProps) {
  const players = useClientSelector((state) => state.players);
  const names = useMemo(() => playerChoices(players), [players]);
  const [value, setValue] = useState(() => names[0] ?? '');
  const submit = (): void => {
    answerButton(value);
    onDone();
  };
  return (
    <PromptShell onDone={onDone} onSubmit={submit} closeOnOverlayClick={false}>
      {names.length > 0 ? (
        <FormControl>
          <FormLabel whiteSpace="pre-wrap">{wrappedRealmText(prompt)}</FormLabel>
          <Select value={value} autoFocus onChange={(event) => setValue(event.target.value)} onKeyDown={submitOnEnter(submit)}>
            {names.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </Select>
        </FormControl>
      ) : (
        <PromptInput label={prompt} type="text" value={value} onChange={setValue} />
      )}
    </PromptShell>
  );
}

export function CoordinatesDialog({ prompt, onDone }: PromptProps) {
  // A point picked on a map a moment ago answers the question without the player.
  const [picked] = useState(() => takeMapMove());
  const [x, setX] = useState('');
  const [y, setY] = useState('');
  useEffect(() => {
    if (!picked) return;
    answerButton(String(picked.x));
    answerButton(String(picked.y));
    onDone();
  }, [picked, onDone]);
  if (picked) return null;
  const submit = (): void => {
    answerButton(x);
    answerButton(y);
    onDone();
  };
  const field = (name: 'x' | 'y', label: string, value: string, set: (value: string) => void) => (
    <FormControl display="flex" alignItems="center" gap={3}>
      <FormLabel htmlFor={`coordinate-${name}`} margin={0} minWidth="1.5em">
        {label}
      </FormLabel>
      <Input
        id={`coordinate-${name}`}
        name={name}
        value={value}
        inputMode="numeric"
        autoComplete="off"
        autoFocus={name === 'x'}
        onChange={(event) => set(event.target.value)}
      />
    </FormControl>
  );
  return (
    <PromptShell onDone={onDone} onSubmit={submit} closeOnOverlayClick={false}>
      <Text marginBottom={3} whiteSpace="pre-wrap">
        {wrappedRealmText(prompt)}
      </Text>
      <Box display="flex" flexDirection="column" gap={2}>
        {field('x', 'X', x, setX)}
        {field('y', 'Y', y, setY)}
      </Box>
      {/* Enter in either field submits. */}
      <button type="submit" hidden />
    </PromptShell>
  );
}

export { accountNamePrompt };

interface RememberedAccount {
  readonly name: string;
}

/** The remembered account names (lower-cased, once each); an unreadable list counts as empty. */
export function rememberedAccounts(read: () => unknown = () => settingsStore.get('accounts')): string[] {
  let stored: unknown;
  try {
    stored = read();
  } catch {
    return [];
  }
  if (!Array.isArray(stored)) return [];
  return stored
    .filter((entry): entry is RememberedAccount => typeof (entry as RememberedAccount | null)?.name === 'string')
    .map((entry) => entry.name);
}

/** The old names plus this one in lower case, without repeats (the first stays), sorted. */
export function withAccount(names: readonly string[], typed: string): RememberedAccount[] {
  const all = [...new Set([...names, typed.toLowerCase()])];
  return all.sort((a, b) => (a < b ? -1 : a > b ? 1 : 0)).map((name) => ({ name }));
}

export function AccountNameDialog({ onDone }: { readonly onDone: () => void }) {
  const [names] = useState(() => rememberedAccounts());
  // The choice and the typed text each keep their own field; the later of the two is sent.
  const [chosen, setChosen] = useState('');
  const [typed, setTyped] = useState('');
  const [value, setValue] = useState('');
  const submit = (): void => {
    answerButton(value);
    if (value !== '') {
      try {
        settingsStore.set('accounts', withAccount(names, value));
      } catch {
        // The name is answered all the same; it is just not offered next time.
      }
    }
    onDone();
  };
  return (
    <PromptShell onDone={onDone} onSubmit={submit}>
      <FormControl>
        <FormLabel>{accountNamePrompt}</FormLabel>
        {names.length > 0 && (
          <Select
            placeholder="Choose an existing account..."
            value={chosen}
            marginBottom={3}
            onKeyDown={submitOnEnter(submit)}
            onChange={(event) => {
              setChosen(event.target.value);
              setValue(event.target.value);
            }}
          >
            {names.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </Select>
        )}
        <Input
          value={typed}
          autoFocus
          autoComplete="off"
          placeholder={names.length > 0 ? 'Or use a different account' : ''}
          onChange={(event) => {
            setTyped(event.target.value);
            setValue(event.target.value);
          }}
        />
      </FormControl>
    </PromptShell>
  );
}
