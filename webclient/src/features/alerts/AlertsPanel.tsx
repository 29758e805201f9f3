// The settings dialog's push alerts: one checkbox per category and one button that turns the
// alerts of this device on or off. Shown only where push alerts are supported.
import { Box, Button, Checkbox, Text, useToast, VStack } from '@chakra-ui/react';
import { useCallback, useEffect, useState } from 'react';
import { alertCategories, pushAlerts } from './pushAlerts';
import type { AlertCategoryId, PushAlerts } from './pushAlerts';

export function AlertsPanel({ alerts = pushAlerts }: { readonly alerts?: PushAlerts }) {
  const supported = alerts.alertsSupported();
  const toast = useToast();
  const [on, setOn] = useState(false);
  const [busy, setBusy] = useState(false);
  const [chosen, setChosen] = useState<AlertCategoryId[]>(() => alerts.loadAlertCategories());

  const lookUp = useCallback(async (): Promise<void> => {
    try {
      const subscription = await alerts.currentPushSubscription();
      setOn(subscription !== null && alerts.permitted());
    } catch {
      setOn(false);
    }
  }, [alerts]);

  useEffect(() => {
    if (supported) void lookUp();
  }, [supported, lookUp]);

  if (!supported) return null;

  const run = async (action: () => Promise<void>, announcement: string): Promise<void> => {
    setBusy(true);
    try {
      await action();
      toast({ position: 'top', status: 'success', title: announcement, duration: 3000 });
    } catch (error) {
      toast({ position: 'top', status: 'error', title: error instanceof Error ? error.message : String(error), duration: 6000, isClosable: true });
    }
    setBusy(false);
    try {
      setOn((await alerts.currentPushSubscription()) !== null);
    } catch {
      setOn(false);
    }
  };

  const toggle = (id: AlertCategoryId, ticked: boolean): void => {
    const next = alertCategories.map((category) => category.id).filter((each) => (each === id ? ticked : chosen.includes(each)));
    setChosen(next);
    if (on) void run(() => alerts.enableAlerts(next), 'Alerts updated');
  };

  return (
    <Box className="alerts settings-field">
      <Text fontWeight="semibold">Alerts</Text>
      <Text fontSize="xs" opacity={0.75} marginBottom={2}>
        Get a notification on this device, even when the game is closed.
      </Text>
      <VStack align="stretch" spacing={1} marginBottom={3}>
        {alertCategories.map((category) => (
          <Checkbox
            key={category.id}
            isChecked={chosen.includes(category.id)}
            isDisabled={busy}
            onChange={(event) => toggle(category.id, event.target.checked)}
          >
            {category.label}{' '}
            <Text as="span" fontSize="sm" opacity={0.7}>
              ({category.detail})
            </Text>
          </Checkbox>
        ))}
      </VStack>
      {on ? (
        <Button size="sm" variant="outline" isLoading={busy} onClick={() => void run(() => alerts.disableAlerts(), 'Alerts are off on this device')}>
          Turn alerts off
        </Button>
      ) : (
        <Button
          size="sm"
          variant="outline"
          isLoading={busy}
          isDisabled={chosen.length === 0}
          onClick={() => void run(() => alerts.enableAlerts(chosen), 'Alerts are on for this device')}
        >
          Turn alerts on
        </Button>
      )}
    </Box>
  );
}
