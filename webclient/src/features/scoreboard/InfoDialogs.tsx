// The scoreboard, a character's full information and a character's connection details, each
// as the realm sent it in one packet.
import { ArrowBackIcon, ArrowForwardIcon } from '@chakra-ui/icons';
import { Button, HStack, Table, Tbody, Td, Th, Thead, Tr } from '@chakra-ui/react';
import { useClientSelector } from '../../store/useClientSelector';
import { UiStyle } from '../../config';
import { DialogShell } from '../dialogs/DialogShell';
import { drawnStyle } from '../settings/drawnStyle';
import { LabelValueRows } from '../dialogs/LabelValueRows';
import type { ScoreboardData } from '../dialogs/dialogSlice';
import { scoreboardPager } from './scoreboardPager';
import { wrappedRealmText } from '../../shared/longRuns';

/** The record that marks the last page. */
const noEntry = 'No entry.';

/** What the page shows: its records without the end marks, and whether a next page exists. */
export function scoreboardPage(records: readonly string[]): { shown: string[]; last: boolean } {
  const shown = records.filter((record) => !record.includes(noEntry));
  return { shown, last: shown.length !== records.length };
}

const darkRows = {
  'td, th': { color: '#ede0c4', borderColor: 'transparent' },
  'tbody tr:nth-of-type(odd) td': { background: 'rgba(255, 255, 255, 0.05)', borderColor: 'transparent' },
  'tbody tr:nth-of-type(even) td': { background: 'transparent', borderColor: 'transparent' },
} as const;

function useLegacy(): boolean {
  return useClientSelector((state) => drawnStyle(state.settings.uiStyle) === UiStyle.Legacy);
}

export function ScoreboardDialog({ data, onClose }: { readonly data: ScoreboardData; readonly onClose: () => void }) {
  const legacy = useLegacy();
  const { shown, last } = scoreboardPage(data.records);
  const close = (): void => {
    scoreboardPager.clear();
    onClose();
  };
  return (
    <DialogShell
      isOpen
      onClose={close}
      title="Scoreboard"
      size="3xl"
      scrollBehavior="inside"
      footer={
        <HStack className="actions" spacing={8} justifyContent="center" width="100%">
          <Button variant="outline" leftIcon={<ArrowBackIcon />} onClick={() => scoreboardPager.prev()} visibility={data.start === 0 ? 'hidden' : 'visible'}>
            Prev
          </Button>
          <Button variant="outline" rightIcon={<ArrowForwardIcon />} onClick={() => scoreboardPager.next()} visibility={last ? 'hidden' : 'visible'}>
            Next
          </Button>
        </HStack>
      }
    >
      <Table variant="striped" size="xs" {...(legacy ? {} : { sx: darkRows })}>
        <Tbody>
          {shown.map((record, at) => (
            <Tr key={at}>
              <Td>{wrappedRealmText(record)}</Td>
            </Tr>
          ))}
        </Tbody>
      </Table>
    </DialogShell>
  );
}

/** The character information's rows: a label and how its value is made; null is a spacer. */
const characterRows: readonly (readonly [string, (v: (n: number) => string) => string] | null)[] = [
  ['Location:', (v) => v(1)],
  null,
  ['Account:', (v) => v(2)],
  ['Network:', (v) => v(3)],
  ['Channel:', (v) => v(4)],
  null,
  ['Level:', (v) => v(5)],
  ['Experience:', (v) => v(6)],
  ['Next Level At:', (v) => v(7)],
  null,
  ['Energy:', (v) => `${v(8)} / (${v(9)} + ${v(10)} shield)`],
  ['Strength:', (v) => `${v(11)} / (${v(12)} + ${v(13)} sword)`],
  ['Quickness:', (v) => `${v(14)} / (${v(15)} + ${v(16)} quicksilver)`],
  ['Brains:', (v) => v(17)],
  ['Magic Level:', (v) => v(18)],
  ['Mana:', (v) => v(19)],
  ['Gender:', (v) => v(20)],
  ['Poison:', (v) => v(21)],
  ['Sin:', (v) => v(22)],
  ['Lives:', (v) => v(23)],
  null,
  ['Gold:', (v) => v(24)],
  ['Gems:', (v) => v(25)],
  ['Holy Water:', (v) => v(26)],
  ['Amulets:', (v) => v(27)],
  ['Charms:', (v) => v(28)],
  ['Tokens:', (v) => v(29)],
  ['Staves/Crowns:', (v) => v(30)],
  ['Virgin:', (v) => v(31)],
  ['Blessing:', (v) => v(32)],
  ['Palantir:', (v) => v(33)],
  ['Ring:', (v) => v(34)],
  ['Staff Of Istari:', (v) => v(35)],
  null,
  ['Cloaked:', (v) => v(36)],
  ['Blind:', (v) => v(37)],
  ['Age:', (v) => v(38)],
  ['Degenerated:', (v) => v(39)],
  ['Played For:', (v) => v(40)],
  ['Loaded On:', (v) => v(41)],
  ['Created On:', (v) => v(42)],
];

/** The rows of the character information, as label and value texts ("" and "" for a spacer). */
export function characterInfoRows(values: readonly string[]): [string, string][] {
  const value = (n: number): string => values[n] ?? '';
  return characterRows.map((row) => (row === null ? ['', ''] : [row[0], row[1](value)]));
}

export function CharacterInfoDialog({ data, onClose }: { readonly data: readonly string[]; readonly onClose: () => void }) {
  return (
    <DialogShell isOpen onClose={onClose} title={wrappedRealmText(data[0] ?? '')} size="2xl" scrollBehavior="inside">
      <Table size="xs">
        <Tbody>
          <LabelValueRows rows={characterInfoRows(data)} labelGap={4} spacerHeight="1em" />
        </Tbody>
      </Table>
    </DialogShell>
  );
}

const connectionTables: readonly (readonly [string, readonly (readonly [string, number])[]])[] = [
  [
    'Character Information',
    [
      ['Modified Name:', 0],
      ['Name:', 1],
      ['Faithful:', 2],
      ['Parent Account:', 3],
      ['Parent Network:', 4],
      ['Mute Count:', 5],
    ],
  ],
  [
    'Account Information',
    [
      ['Account:', 6],
      ['E-Mail:', 7],
      ['Parent Network:', 8],
    ],
  ],
  [
    'Connection Information',
    [
      ['IP Address:', 9],
      ['Network:', 10],
      ['Machine ID:', 11],
      ['Connected On:', 12],
    ],
  ],
];

export function ConnectionDetailsDialog({ data, onClose }: { readonly data: readonly string[]; readonly onClose: () => void }) {
  const legacy = useLegacy();
  return (
    <DialogShell isOpen onClose={onClose} title={wrappedRealmText(data[0] ?? '')} size="2xl" scrollBehavior="inside">
      {connectionTables.map(([heading, rows], at) => (
        <Table
          key={heading}
          variant="striped"
          size="xs"
          marginBottom={at < connectionTables.length - 1 ? 4 : 0}
          {...(legacy ? {} : { sx: darkRows })}
        >
          <Thead>
            <Tr>
              <Th colSpan={2} textAlign="center" padding={3}>
                {heading}
              </Th>
            </Tr>
          </Thead>
          <Tbody>
            <LabelValueRows rows={rows.map(([label, index]) => [label, data[index] ?? ''])} />
          </Tbody>
        </Table>
      ))}
    </DialogShell>
  );
}
