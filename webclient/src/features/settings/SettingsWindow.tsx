// The open settings dialog: tabs of the settings that apply to the style and the device, and
// the accounts this device keeps.
import { Box, Button, Select, Tab, TabList, TabPanel, TabPanels, Tabs, Text, useToast, VStack } from '@chakra-ui/react';
import type { UseToastOptions } from '@chakra-ui/react';
import { useEffect, useState } from 'react';
import type { ReactNode } from 'react';
import { useDispatch, useStore } from 'react-redux';
import { installedBridge } from '../../bridge/desktopBridge';
import { appearanceOptions } from '../../shared/appearance/palettes';
import { ServerRealm, UiStyle } from '../../config';
import { gameConnection } from '../../link/gameConnection';
import { isStaffDevice, settingOn, settingsStore } from '../../session/settings';
import type { Settings, SettingSwitch } from '../../session/settings';
import { updateSettings } from '../../session/settingsSlice';
import { signinKeyStore } from '../../session/signinKeyStore';
import type { ClientState } from '../../store/clientStore';
import { AlertsPanel } from '../alerts/AlertsPanel';
import { DialogShell } from '../dialogs/DialogShell';
import { accountLabel, forgetAccount, forgetLabel, signOutAccounts } from './keptAccounts';
import type { AccountChange, AccountNotice } from './keptAccounts';
import { SettingsField, SettingsSection, SettingsSwitch, settingsTabBarStyle, settingsTabStyle } from './SettingsBlocks';
import { createSettingsEditor, lookStyle, selectedTab, settingsTabs } from './settingsEditor';
import type { SavedSetting, SettingsEditor, SettingsTab } from './settingsEditor';

const styleOptions: readonly (readonly [UiStyle, string])[] = [
  [UiStyle.Modern, 'Modern'],
  [UiStyle.Legacy, 'Legacy'],
  [UiStyle.Terminal, 'Terminal (Unix)'],
  [UiStyle.Java, 'Java (morClient)'],
  [UiStyle.Original, 'Original Morvendel (1985)'],
];

const tabLabels: Record<SettingsTab, string> = {
  look: 'Look',
  sound: 'Sound',
  weather: 'Weather',
  device: 'Device',
  account: 'Account',
  staff: 'Staff',
};

export const keepPlayingOffHint = 'Closing the window quits the app and leaves the realm.';
export const keepPlayingOnHint =
  'Closing the window hides it and your character stays in the realm (idle ten minutes, it steps away). The Morvendel icon in the menu bar or tray, or the Dock, brings it back. Quitting the app leaves the realm.';

const keptAccountsHint =
  "Opening the app signs in to these accounts without a password (with more than one, it asks which). Forget one and it asks for that account's password next time. In the game, /signout everywhere signs out every device of your account.";
const noKeptAccountsHint =
  'No account stays signed in here. Say Yes when the game asks, after you sign in, and opening the app signs you in. Keep up to five accounts.';

/** What the settings can do on this device, looked at once per opening. */
interface DeviceFeatures {
  readonly keepPlaying: boolean;
  readonly accounts: boolean;
  readonly staff: boolean;
}

function deviceFeatures(): DeviceFeatures {
  return {
    keepPlaying: installedBridge()?.keepPlaying !== undefined,
    accounts: signinKeyStore.enabled,
    staff: isStaffDevice(),
  };
}

/** The realm whose kept accounts the dialog lists: the one played, or the one about to be. */
const currentRealm = (): ServerRealm => gameConnection.realm() ?? gameConnection.plannedRealm();

function SmallSelect({ name, label, value, onChange, children }: { name: string; label: string; value: string; onChange: (value: string) => void; children: ReactNode }) {
  return (
    <Select size="sm" name={name} aria-label={label} value={value} onChange={(event) => onChange(event.target.value)}>
      {children}
    </Select>
  );
}

function LookTab({ copy, apply, keep }: { copy: Settings; apply: (key: string, value: unknown) => void; keep: (key: SavedSetting, value: unknown) => void }) {
  const style = lookStyle(copy);
  const appearance = appearanceOptions.find((option) => option.value === copy.appearance) ?? appearanceOptions[0];
  return (
    <SettingsSection>
      <SettingsField label="Style" hint="How the whole game is laid out.">
        <SmallSelect name="uiStyle" label="Style" value={style} onChange={(value) => apply('uiStyle', value)}>
          {styleOptions.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </SmallSelect>
      </SettingsField>
      {style === UiStyle.Modern && appearance && (
        <SettingsField label="Appearance" hint={appearance.note ?? 'Colours and touches for the Modern style.'}>
          <SmallSelect name="appearance" label="Appearance" value={appearance.value} onChange={(value) => apply('appearance', value)}>
            {appearanceOptions.map((option) => (
              <option key={option.value} value={option.value}>
                {option.value === 'dark' ? `${option.label} (default)` : option.label}
              </option>
            ))}
          </SmallSelect>
        </SettingsField>
      )}
      {style === UiStyle.Original && (
        <SettingsField label="Screen" hint="The colour of the old terminal's glow.">
          <SmallSelect
            name="originalAmber"
            label="Screen"
            value={copy.originalAmber === true ? 'amber' : 'green'}
            onChange={(value) => apply('originalAmber', value === 'amber')}
          >
            <option value="green">Green phosphor</option>
            <option value="amber">Amber</option>
          </SmallSelect>
        </SettingsField>
      )}
      {style === UiStyle.Legacy && (
        <SettingsField label="Equipment icons" hint="The pictures in the equipment panel.">
          <SmallSelect
            name="equipmentIcons"
            label="Equipment icons"
            value={copy.equipmentIcons === 'classic' ? 'classic' : 'modern'}
            onChange={(value) => keep('equipmentIcons', value)}
          >
            <option value="modern">Modern</option>
            <option value="classic">Classic</option>
          </SmallSelect>
        </SettingsField>
      )}
      {style === UiStyle.Modern && (
        <SettingsSwitch
          label="Story cards"
          hint="Encounters, fights and finds as cards in the story. Off: plain text."
          isChecked={settingOn(copy, 'storyCards')}
          onChange={(on) => apply('storyCards', on)}
        />
      )}
      {style === UiStyle.Modern && settingOn(copy, 'storyCards') && (
        <SettingsSwitch
          label="Pictures"
          hint="The monster's portrait on its card, and the people you meet."
          isChecked={settingOn(copy, 'monsterPortraits')}
          onChange={(on) => apply('monsterPortraits', on)}
        />
      )}
    </SettingsSection>
  );
}

function KeptAccounts({ notify }: { notify: (notice: AccountNotice) => void }) {
  const [names, setNames] = useState<readonly string[] | null>(null);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let open = true;
    signinKeyStore
      .accounts(currentRealm())
      .then((accounts) => {
        if (open) setNames(accounts.map((account) => account.name));
      })
      .catch(() => {
        if (open) setNames([]);
      });
    // A list that arrives after the dialog closed is dropped.
    return () => {
      open = false;
    };
  }, []);

  // The buttons stay off until the store has answered; then the notice says what happened.
  const remove = async (work: () => Promise<AccountChange>, whenGone: () => void): Promise<void> => {
    setBusy(true);
    const { notice, gone } = await work();
    setBusy(false);
    if (gone) whenGone();
    notify(notice);
  };
  const forget = (name: string): Promise<void> =>
    remove(
      () => forgetAccount(signinKeyStore, currentRealm(), name),
      () => setNames((list) => (list ?? []).filter((kept) => kept !== name)),
    );
  const forgetAll = (): Promise<void> =>
    remove(
      () => signOutAccounts(signinKeyStore, currentRealm()),
      () => setNames([]),
    );

  const kept = names ?? [];
  return (
    <SettingsField label="Stay signed in" hint={kept.length > 0 ? keptAccountsHint : noKeptAccountsHint}>
      {kept.length > 0 && (
        <VStack className="kept-accounts" align="stretch" spacing={1}>
          {kept.map((name) => (
            <Box key={name} display="flex" alignItems="center" justifyContent="space-between" gap={3}>
              <Text>{accountLabel(name)}</Text>
              <Button size="sm" variant="outline" aria-label={forgetLabel(name)} isDisabled={busy} onClick={() => void forget(name)}>
                Forget
              </Button>
            </Box>
          ))}
          {kept.length > 1 && (
            <Box>
              <Button size="sm" variant="outline" isDisabled={busy} onClick={() => void forgetAll()}>
                Forget All
              </Button>
            </Box>
          )}
        </VStack>
      )}
    </SettingsField>
  );
}

/** The last tab: the Legacy style's saved account names, and a staff device's realm. */
function AccountOrStaff({
  style,
  staff,
  copy,
  keep,
  notify,
}: {
  style: UiStyle;
  staff: boolean;
  copy: Settings;
  keep: (key: SavedSetting, value: unknown) => void;
  notify: (notice: UseToastOptions) => void;
}) {
  return (
    <SettingsSection>
      {style === UiStyle.Legacy && (
        <SettingsField label="Saved accounts" hint="Forget the account names this device remembers.">
          <Box>
            <Button
              size="sm"
              variant="outline"
              onClick={() => {
                settingsStore.reset('accounts');
                notify({ status: 'success', title: 'Account data cleared' });
              }}
            >
              Clear Saved Account Data
            </Button>
          </Box>
        </SettingsField>
      )}
      {staff && (
        <SettingsField label="Realm" hint="Which realm this device plays.">
          <SmallSelect name="realm" label="Realm" value={copy.realm === ServerRealm.Test ? 'test' : 'main'} onChange={(value) => keep('realm', value)}>
            <option value="main">Main</option>
            <option value="test">Test</option>
          </SmallSelect>
        </SettingsField>
      )}
    </SettingsSection>
  );
}

export interface SettingsWindowProps {
  readonly tab: number;
  readonly onTabChange: (index: number) => void;
  readonly onClose: () => void;
}

export default function SettingsWindow({ tab, onTabChange, onClose }: SettingsWindowProps) {
  const dispatch = useDispatch();
  const store = useStore<ClientState>();
  const toast = useToast();
  const [editor] = useState<SettingsEditor>(() =>
    createSettingsEditor({
      store: settingsStore,
      update: (settings) => dispatch(updateSettings(settings)),
      reload: () => window.location.reload(),
      currentStyle: () => store.getState().settings.uiStyle,
    }),
  );
  const [copy, setCopy] = useState<Settings>(() => editor.open());
  const [features] = useState(deviceFeatures);

  const notify = (notice: AccountNotice | UseToastOptions): void => {
    toast({ position: 'top', isClosable: true, ...notice });
  };
  const apply = (key: string, value: unknown): void => setCopy(editor.apply(key, value));
  const keep = (key: SavedSetting, value: unknown): void => setCopy(editor.keep(key, value));
  const toggle = (key: SettingSwitch) => (on: boolean) => apply(key, on);
  const save = (): void => {
    if (editor.save() === 'saved') onClose();
  };

  const style = lookStyle(copy);
  const tabs = settingsTabs({ style, deviceFeatures: features.keepPlaying || features.accounts, staffDevice: features.staff });
  const index = selectedTab(tab, tabs.length);
  const keepPlaying = settingOn(copy, 'keepPlaying');

  const panels: Record<SettingsTab, () => ReactNode> = {
    look: () => <LookTab copy={copy} apply={apply} keep={keep} />,
    sound: () => (
      <SettingsSection>
        <SettingsSwitch
          label="Mention sound"
          hint="A soft ping when someone writes @YourName in chat."
          isChecked={settingOn(copy, 'mentionSound')}
          onChange={toggle('mentionSound')}
        />
        <AlertsPanel />
      </SettingsSection>
    ),
    weather: () => (
      <SettingsSection>
        <SettingsSwitch
          label="Weather"
          hint="Snow, rain, storms and the like drift across the game when the realm has them, and its moments, such as fireworks. Never on devices set to reduce motion."
          isChecked={settingOn(copy, 'weather')}
          onChange={toggle('weather')}
        />
        <SettingsSwitch
          label="Lightning and flashes"
          hint="Lightning strikes and bright flashes. Turn these off if flashing light bothers you."
          isChecked={settingOn(copy, 'flashes')}
          onChange={toggle('flashes')}
        />
      </SettingsSection>
    ),
    device: () => (
      <SettingsSection>
        {features.keepPlaying && (
          <SettingsSwitch
            label="Keep playing when the window is closed"
            hint={keepPlaying ? keepPlayingOnHint : keepPlayingOffHint}
            isChecked={keepPlaying}
            onChange={toggle('keepPlaying')}
          />
        )}
        {features.accounts && <KeptAccounts notify={notify} />}
      </SettingsSection>
    ),
    account: () => <AccountOrStaff style={style} staff={features.staff} copy={copy} keep={keep} notify={notify} />,
    staff: () => <AccountOrStaff style={style} staff={features.staff} copy={copy} keep={keep} notify={notify} />,
  };

  return (
    <DialogShell isOpen isCentered title="Settings" scrollBehavior="inside" onClose={onClose} onSave={save}>
      <Tabs className="settings-panel" isFitted isLazy lazyBehavior="keepMounted" variant="unstyled" index={index} onChange={onTabChange}>
        <TabList sx={settingsTabBarStyle}>
          {tabs.map((name) => (
            <Tab key={name} sx={settingsTabStyle}>
              {tabLabels[name]}
            </Tab>
          ))}
        </TabList>
        <TabPanels>
          {tabs.map((name) => (
            <TabPanel key={name} padding={0}>
              {panels[name]()}
            </TabPanel>
          ))}
        </TabPanels>
      </Tabs>
    </DialogShell>
  );
}
