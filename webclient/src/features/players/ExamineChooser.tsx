// The examine answer: a plain table of its lines in the Legacy style, the hero card elsewhere.
import { Table, Tbody } from '@chakra-ui/react';
import { useClientSelector } from '../../store/useClientSelector';
import { UiStyle } from '../../config';
import { DialogShell } from '../dialogs/DialogShell';
import { drawnStyle } from '../settings/drawnStyle';
import { LabelValueRows } from '../dialogs/LabelValueRows';
import { ExamineDialog } from './ExamineDialog';
import { wrappedRealmText } from '../../shared/longRuns';

/** A line of the Legacy table: the label with its colon, and the rest. */
export function examineRow(line: string): [string, string] {
  const colon = line.indexOf(':');
  return colon < 0 ? [line.trim(), ''] : [`${line.slice(0, colon).trim()}:`, line.slice(colon + 1)];
}

export function ExamineChooser({ data, onClose }: { readonly data: readonly string[]; readonly onClose: () => void }) {
  const legacy = useClientSelector((state) => drawnStyle(state.settings.uiStyle) === UiStyle.Legacy);
  if (!legacy) return <ExamineDialog data={data} onClose={onClose} />;
  return (
    <DialogShell isOpen onClose={onClose} title={wrappedRealmText(data[0] ?? '')} size="2xl" scrollBehavior="inside">
      <Table size="sm">
        <Tbody>
          <LabelValueRows rows={data.slice(1).map(examineRow)} />
        </Tbody>
      </Table>
    </DialogShell>
  );
}
