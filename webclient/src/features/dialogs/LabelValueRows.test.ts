// @vitest-environment jsdom
// The label-and-value rows as each information dialog asks for them: the same rows, with or
// without a gap after the label and spacer rows.
import { ChakraProvider, Table, Tbody } from '@chakra-ui/react';
import { createElement as h } from 'react';
import { render, unmountComponentAtNode } from 'react-dom';
import { act } from 'react-dom/test-utils';
import { afterEach, describe, expect, it } from 'vitest';
import { LabelValueRows, type LabelValueRowsProps } from './LabelValueRows';

const into = document.createElement('div');
document.body.appendChild(into);
afterEach(() => {
  act(() => {
    unmountComponentAtNode(into);
  });
});

function drawn(props: LabelValueRowsProps) {
  act(() => {
    render(h(ChakraProvider, null, h(Table, null, h(Tbody, null, h(LabelValueRows, props)))), into);
  });
  return [...into.querySelectorAll('tr')].map((row) => {
    const [label, value] = [...row.querySelectorAll('td')];
    const labelStyle = getComputedStyle(label as Element);
    return {
      cells: [label?.textContent, value?.textContent],
      height: getComputedStyle(row).height,
      labelLook: [labelStyle.fontWeight, labelStyle.whiteSpace],
      gap: labelStyle.paddingRight,
    };
  });
}

const rows = [
  ['Level:', ' 12'],
  ['', ''],
] as const;

describe.each([
  { name: 'plain rows (examine, connection details)', props: {}, heights: ['', ''], gap: '' },
  {
    name: 'rows with a gap and spacers (character information)',
    props: { labelGap: 4, spacerHeight: '1em' },
    heights: ['auto', '1em'],
    gap: 'var(--chakra-space-4)',
  },
])('$name', ({ props, heights, gap }) => {
  it('draws each label in bold on one line beside its value, spaced as asked', () => {
    const drawnRows = drawn({ rows, ...props });
    expect(drawnRows.map((row) => row.cells)).toEqual([
      ['Level:', ' 12'],
      ['', ''],
    ]);
    for (const row of drawnRows) {
      expect(row.labelLook).toEqual(['var(--chakra-fontWeights-bold)', 'nowrap']);
      expect(row.gap).toBe(gap);
    }
    expect(drawnRows.map((row) => row.height)).toEqual(heights);
  });
});
