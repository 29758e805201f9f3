// The client's own notices: the connection failed or ended, the server reported an error,
// and an update is required or offered.
import {
  Box,
  Button,
  Link,
  Modal,
  ModalBody,
  ModalContent,
  ModalFooter,
  ModalHeader,
  ModalOverlay,
  Progress,
  Text,
} from '@chakra-ui/react';
import { useState } from 'react';
import type { MouseEvent } from 'react';
import { installedBridge } from '../../bridge/desktopBridge';
import { openOutside } from '../../bridge/externalLinks';
import { ServerRealm, siteOrigin } from '../../config';
import { gameConnection } from '../../link/gameConnection';
import { reloadAndContinue, rememberedCharacter } from '../../session/awayMode';
import { isStaffDevice, loadSettings, realmSetting, settingsStore } from '../../session/settings';
import { DialogShell } from './DialogShell';
import { wrappedRealmText } from '../../shared/longRuns';

const reloadPage = (): void => window.location.reload();

/** A link's click that opens its address outside the game instead of in the game's page. */
function openOutsideOnClick(address: string) {
  return (event: MouseEvent): void => {
    event.preventDefault();
    openOutside(address);
  };
}

/** The realm this page plays; before a target is settled, the stored choice. */
export function playedRealm(): ServerRealm {
  return gameConnection.realm() ?? realmSetting(loadSettings());
}

const realmLabel = (realm: ServerRealm): string => (realm === ServerRealm.Test ? 'Test' : 'Main');
const otherRealm = (realm: ServerRealm): ServerRealm => (realm === ServerRealm.Test ? ServerRealm.Main : ServerRealm.Test);

export const forumsAddress = `${siteOrigin}/forums/`;

export function ConnectionFailedDialog() {
  const staff = isStaffDevice();
  const realm = playedRealm();
  const character = rememberedCharacter();
  const switchRealm = (): void => {
    try {
      settingsStore.set('settings', { ...loadSettings(), realm: otherRealm(realm) });
    } catch {
      // The reload plays the stored realm as it was.
    }
    reloadPage();
  };
  return (
    <DialogShell
      isOpen
      isCentered
      title="Connection Failed"
      onClose={() => {}}
      allowClose={false}
      onSave={character ? () => reloadAndContinue() : reloadPage}
      saveText={character ? `Continue as ${character}` : 'Retry'}
      footer={
        staff && (
          <Button size="sm" variant="ghost" onClick={switchRealm}>
            {`Switch to the ${realmLabel(otherRealm(realm))} realm`}
          </Button>
        )
      }
    >
      <Box textAlign="center">
        <Text>{`There was a problem connecting to the ${staff ? `${realmLabel(realm)} realm` : 'server'}.`}</Text>
        <Text marginTop={2}>
          Please try again or check the{' '}
          <Link href={forumsAddress} target="_blank" rel="noopener noreferrer" textDecoration="underline">
            Morvendel forums
          </Link>{' '}
          for more information
        </Text>
      </Box>
    </DialogShell>
  );
}

export function FarewellDialog() {
  const character = rememberedCharacter();
  return (
    <Modal isOpen onClose={() => {}} size="lg" isCentered closeOnEsc={false} closeOnOverlayClick={false}>
      <ModalOverlay backdropFilter="blur(3px)" />
      <ModalContent>
        <ModalHeader fontSize="2xl" sx={{ fontVariant: "small-caps" }}>
          Farewell
        </ModalHeader>
        <ModalBody>
          <Text fontSize="lg">
            {character
              ? 'Morvendel was in the background, so your character was saved and you left the realm.'
              : 'You have left the realm.'}
          </Text>
        </ModalBody>
        <ModalFooter>
          <Box display="flex" flexWrap="wrap" gap={3} justifyContent="flex-end">
            {character && (
              <Button colorScheme="blue" onClick={() => reloadAndContinue()}>
                {`Continue as ${character}`}
              </Button>
            )}
            <Button colorScheme="blue" variant={character ? 'outline' : 'solid'} onClick={reloadPage}>
              Play Again
            </Button>
            <Button variant="outline" onClick={() => openOutside(`${siteOrigin}/`)}>
              Website
            </Button>
          </Box>
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}

export function ErrorDialog({ message, onDone }: { readonly message: string; readonly onDone: () => void }) {
  const close = (): void => {
    onDone();
    reloadPage();
  };
  return (
    <DialogShell isOpen isCentered title="Error" onClose={close}>
      <Text whiteSpace="pre-wrap">{wrappedRealmText(message)}</Text>
    </DialogShell>
  );
}

export function UpdateRequiredDialog() {
  return (
    <DialogShell isOpen isCentered title="Update Required" onClose={() => {}} allowClose={false}>
      Please wait while we update the client to the latest version...
    </DialogShell>
  );
}

/** The site's download page and the text its link shows: the bare domain and /play. */
export function downloadPage(origin: string = siteOrigin): { address: string; text: string } {
  const url = new URL(origin);
  return { address: `${url.origin}/play`, text: `${url.host.replace(/^www\./, '')}/play` };
}

export function UpdateAvailableDialog({ onDone }: { readonly onDone: () => void }) {
  const bridge = installedBridge();
  const installable = Boolean(bridge?.installUpdate) && bridge?.canInstallUpdate() === true;
  const [installing, setInstalling] = useState(false);
  const [failed, setFailed] = useState(false);
  const [percent, setPercent] = useState<number | null>(null);
  const download = downloadPage();

  const install = (): void => {
    if (!bridge) return;
    setInstalling(true);
    setFailed(false);
    bridge.installUpdate((share) => setPercent(share)).catch((error: unknown) => {
      console.error('Update failed:', error);
      setInstalling(false);
      setFailed(true);
    });
  };

  const offersInstall = installable && !failed;
  return (
    <DialogShell
      isOpen
      isCentered
      title="Update Available"
      onClose={() => {
        if (!installing) onDone();
      }}
      {...(offersInstall && !installing ? { onSave: install, saveText: 'Update now' } : {})}
    >
      <Text>A new update is available!</Text>
      {offersInstall && installing && (
        <Box marginTop={3}>
          <Text>{percent === null ? 'Downloading the update…' : `Downloading the update… ${percent}%`}</Text>
          <Progress
            size="sm"
            marginTop={2}
            colorScheme="blue"
            {...(percent === null ? { isIndeterminate: true } : { value: percent })}
          />
          <Text fontSize="sm" marginTop={2}>
            Morvendel will restart by itself when it is done.
          </Text>
        </Box>
      )}
      {!offersInstall && (
        <Text marginTop={3}>
          {failed && 'The update could not be installed. '}
          Please visit{' '}
          <Link href={download.address} fontWeight="bold" onClick={openOutsideOnClick(download.address)}>
            {download.text}
          </Link>{' '}
          to download
        </Text>
      )}
    </DialogShell>
  );
}
