import { describe, expect, it } from 'vitest';
import { rowAt, rowTops, visibleRows } from './windowedRows';

const even = (count: number, height: number): number[] => Array.from({ length: count }, () => height);

describe('visibleRows', () => {
  // A hundred rows of 10 pixels (1,000 in all) unless the case gives its own heights.
  const cases: {
    name: string;
    heights?: number[];
    view: { scrollTop: number; height: number; overscan: number; atEnd: boolean };
    rows: [number, number];
    space: [number, number];
  }[] = [
    { name: 'following: the end fills the box', view: { scrollTop: 0, height: 100, overscan: 0, atEnd: true }, rows: [90, 100], space: [900, 0] },
    { name: 'following: the margin lies above the end', view: { scrollTop: 0, height: 100, overscan: 50, atEnd: true }, rows: [85, 100], space: [850, 0] },
    { name: 'the top: a row that begins at the box edge is out', view: { scrollTop: 0, height: 100, overscan: 0, atEnd: false }, rows: [0, 10], space: [0, 900] },
    { name: 'mid-list with a margin on either side', view: { scrollTop: 455, height: 100, overscan: 20, atEnd: false }, rows: [43, 58], space: [430, 420] },
    { name: 'an offset past the end is held at the end', view: { scrollTop: 5000, height: 100, overscan: 0, atEnd: false }, rows: [90, 100], space: [900, 0] },
    { name: 'a list shorter than its box: every row', heights: even(3, 10), view: { scrollTop: 0, height: 100, overscan: 0, atEnd: true }, rows: [0, 3], space: [0, 0] },
    { name: 'an empty list', heights: [], view: { scrollTop: 0, height: 100, overscan: 40, atEnd: true }, rows: [0, 0], space: [0, 0] },
    { name: 'rows of their own heights: those crossing the box', heights: [50, 5, 5, 200, 10], view: { scrollTop: 58, height: 20, overscan: 0, atEnd: false }, rows: [2, 4], space: [55, 10] },
    { name: 'a row taller than the box stands alone', heights: [50, 5, 5, 200, 10], view: { scrollTop: 100, height: 20, overscan: 0, atEnd: false }, rows: [3, 4], space: [60, 10] },
    { name: 'a box not yet measured draws nothing beyond its margin', view: { scrollTop: 300, height: 0, overscan: 0, atEnd: false }, rows: [30, 30], space: [300, 700] },
  ];
  it.each(cases)('$name', ({ heights = even(100, 10), view, rows, space }) => {
    const range = visibleRows(rowTops(heights), view);
    expect([range.start, range.end]).toEqual(rows);
    expect([range.before, range.after]).toEqual(space);
    // The space and the rows drawn always make up the whole list.
    const drawn = heights.slice(range.start, range.end).reduce((sum, h) => sum + h, 0);
    expect(range.before + drawn + range.after).toBe(heights.reduce((sum, h) => sum + h, 0));
  });

  it('following, the newest row is drawn whatever offset the box last had', () => {
    const tops = rowTops(even(1000, 26));
    for (const scrollTop of [0, 1234, 25_974, 99_999]) {
      const range = visibleRows(tops, { scrollTop, height: 300, overscan: 100, atEnd: true });
      expect(range.end).toBe(1000);
      expect(range.end - range.start).toBeLessThan(20);
    }
  });
});

describe('rowAt', () => {
  const tops = rowTops([10, 20, 30]);
  it.each([
    [0, 0],
    [9.5, 0],
    [10, 1],
    [29.9, 1],
    [30, 2],
    [59, 2],
    [500, 2],
  ])('offset %d is in row %d', (y, row) => {
    expect(rowAt(tops, y)).toBe(row);
  });
});
