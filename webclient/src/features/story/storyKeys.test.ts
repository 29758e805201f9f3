import { describe, expect, it } from 'vitest';
import { noStoryKeys, storyKeys } from './storyKeys';

describe('storyKeys', () => {
  it('keeps the keys of the lines that stay as the story slides', () => {
    const first = storyKeys(noStoryKeys, ['a', 'b', 'c']);
    expect(first.keys).toEqual([0, 1, 2]);
    const appended = storyKeys(first, ['a', 'b', 'c', 'd']);
    expect(appended.keys).toEqual([0, 1, 2, 3]);
    const slid = storyKeys(appended, ['c', 'd', 'e', 'f']);
    expect(slid.keys).toEqual([2, 3, 4, 5]);
  });

  it('tells repeated lines apart by where they stand', () => {
    const first = storyKeys(noStoryKeys, ['', 'x', '', 'x']);
    const slid = storyKeys(first, ['', 'x', '', 'x', 'y']);
    expect(slid.keys).toEqual([0, 1, 2, 3, 4]);
    const dropped = storyKeys(slid, ['', 'x', 'y', 'z']);
    expect(dropped.keys).toEqual([2, 3, 4, 5]);
  });

  it('gives every line a new key when the story was cleared or changed inside', () => {
    const first = storyKeys(noStoryKeys, ['a', 'b']);
    expect(storyKeys(first, []).keys).toEqual([]);
    expect(storyKeys(first, ['a', 'B']).keys).toEqual([2, 3]);
    expect(storyKeys(storyKeys(first, []), ['a']).keys).toEqual([2]);
  });

  it('keeps a card entry\'s key through its rewrites, and tells cards apart by id', () => {
    const card = (id: number, lines: string[]): string => `\u0001CARD{"id":${id},"kind":"fight","lines":${JSON.stringify(lines)}}`;
    const first = storyKeys(noStoryKeys, ['a', card(1, []), card(12, [])]);
    const grown = storyKeys(first, ['a', card(1, ['You hit it.']), card(12, []), 'b']);
    expect(grown.keys).toEqual([0, 1, 2, 3]);
    const slid = storyKeys(grown, [card(1, ['You hit it.', 'It flees.']), card(12, ['x']), 'b', 'c']);
    expect(slid.keys).toEqual([1, 2, 3, 4]);
    expect(storyKeys(slid, [card(2, []), card(12, ['x']), 'b', 'c']).keys).toEqual([5, 6, 7, 8]);
  });

  it('answers the same keys for the same list', () => {
    const first = storyKeys(noStoryKeys, ['a']);
    expect(storyKeys(first, first.entries)).toBe(first);
  });
});
