// The rows of a table of labels and their values, as the information dialogs draw them.
import { Td, Tr } from '@chakra-ui/react';
import { wrappedRealmText } from '../../shared/longRuns';

export interface LabelValueRowsProps {
  readonly rows: readonly (readonly [string, string])[];
  /** Space between a label and its value. */
  readonly labelGap?: number;
  /** When given, a row without a label is a spacer of this height. */
  readonly spacerHeight?: string;
}

export function LabelValueRows({ rows, labelGap, spacerHeight }: LabelValueRowsProps) {
  return (
    <>
      {rows.map(([label, value], at) => (
        <Tr key={at} {...(spacerHeight === undefined ? {} : { height: label === '' ? spacerHeight : 'auto' })}>
          <Td fontWeight="bold" whiteSpace="nowrap" {...(labelGap === undefined ? {} : { paddingRight: labelGap })}>
            {label}
          </Td>
          <Td>{wrappedRealmText(value)}</Td>
        </Tr>
      ))}
    </>
  );
}
