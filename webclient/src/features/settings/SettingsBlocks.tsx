// The settings dialog's building blocks: a section of fields, a labelled control with its
// hint, a labelled switch, and the look of the tabs.
import { Box, chakra, Switch, Text, VStack } from '@chakra-ui/react';
import type { SystemStyleObject } from '@chakra-ui/react';
import { useState } from 'react';
import type { ReactNode } from 'react';

export function SettingsSection({ title, children }: { readonly title?: string; readonly children: ReactNode }) {
  return (
    <Box className="settings-section">
      {title !== undefined && (
        <Text fontSize="xs" textTransform="uppercase" letterSpacing="0.12em" opacity={0.7} marginBottom={2}>
          {title}
        </Text>
      )}
      <VStack align="stretch" spacing={3}>
        {children}
      </VStack>
    </Box>
  );
}

function Hint({ children }: { readonly children?: ReactNode }) {
  if (children === undefined || children === null || children === '') return null;
  return (
    <Text className="settings-hint" fontSize="xs" opacity={0.7} marginTop={1}>
      {children}
    </Text>
  );
}

export function SettingsField({ label, hint, children }: { readonly label: string; readonly hint?: ReactNode; readonly children: ReactNode }) {
  return (
    <Box className="settings-field">
      <Text fontWeight="semibold" marginBottom={1}>
        {label}
      </Text>
      {children}
      <Hint>{hint}</Hint>
    </Box>
  );
}

let switchCount = 0;

export function SettingsSwitch({
  label,
  hint,
  isChecked,
  onChange,
}: {
  readonly label: string;
  readonly hint?: ReactNode;
  readonly isChecked: boolean;
  readonly onChange: (on: boolean) => void;
}) {
  const [id] = useState(() => `settings-switch-${(switchCount += 1)}`);
  return (
    <Box className="settings-field">
      <Box display="flex" alignItems="center" justifyContent="space-between" gap={3}>
        <chakra.label htmlFor={id} fontWeight="semibold">
          {label}
        </chakra.label>
        <Switch id={id} aria-label={label} isChecked={isChecked} onChange={(event) => onChange(event.target.checked)} />
      </Box>
      <Hint>{hint}</Hint>
    </Box>
  );
}

const gold = (alpha: number): string => `rgb(var(--mor-gold-rgb) / ${alpha})`;

/** The tab bar: a rounded, faintly gold strip. */
export const settingsTabBarStyle: SystemStyleObject = {
  marginBottom: 4,
  padding: '3px',
  gap: '2px',
  borderRadius: '10px',
  border: `1px solid ${gold(0.38)}`,
  background: gold(0.06),
};

/**
 * One tab: the dialog's own text, muted, gold when selected, a ring only for keyboard focus. The
 * text follows the dialog (parchment on the Modern panel, green ink on the legacy theme's light
 * one) so that a tab reads on every style's dialog.
 */
export const settingsTabStyle: SystemStyleObject = {
  paddingX: 1,
  paddingY: '6px',
  fontSize: 'sm',
  fontWeight: 'semibold',
  whiteSpace: 'nowrap',
  borderRadius: '7px',
  border: 'none',
  marginBottom: 0,
  color: 'inherit',
  opacity: 0.75,
  transition: 'background 0.15s, color 0.15s',
  _hover: { opacity: 1, background: gold(0.12) },
  _selected: { opacity: 1, background: 'var(--mor-gold)', color: '#1d1608' },
  _focus: { boxShadow: 'none' },
  '&:focus-visible': { boxShadow: '0 0 0 2px var(--mor-gold-light)' },
};
