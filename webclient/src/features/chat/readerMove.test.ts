import { describe, expect, it } from 'vitest';
import { ReaderMove, readerMoveGap } from './readerMove';

type Step =
  | readonly ['scroll', top: number, following: boolean, at: number]
  | readonly ['kept', top: number]
  | readonly ['correct', delta: number, at: number, defers: boolean];

interface Case {
  readonly name: string;
  readonly steps: readonly Step[];
  /** What is owed once the move ends. */
  readonly owed: number;
}

const cases: readonly Case[] = [
  {
    name: 'corrections during a move toward the end wait, and are owed in sum',
    steps: [
      ['scroll', 100, false, 0],
      ['scroll', 900, false, 16],
      ['correct', 40, 30, true],
      ['scroll', 2000, false, 32],
      ['correct', -10, 40, true],
    ],
    owed: 30,
  },
  {
    name: 'a move away from the end is corrected at once',
    steps: [
      ['scroll', 900, false, 0],
      ['scroll', 600, false, 16],
      ['correct', 40, 20, false],
    ],
    owed: 0,
  },
  {
    name: 'a pause longer than the gap ends the move',
    steps: [
      ['scroll', 100, false, 0],
      ['scroll', 300, false, 16],
      ['correct', 40, 16 + readerMoveGap, false],
    ],
    owed: 0,
  },
  {
    name: 'the list setting the offset itself is no move of the reader',
    steps: [
      ['scroll', 100, false, 0],
      ['kept', 140],
      ['scroll', 140, false, 500],
      ['correct', 25, 510, false],
    ],
    owed: 0,
  },
  {
    name: 'turning back drops what was owed',
    steps: [
      ['scroll', 100, false, 0],
      ['scroll', 300, false, 16],
      ['correct', 40, 20, true],
      ['scroll', 250, false, 32],
    ],
    owed: 0,
  },
  {
    name: 'reaching the end, and following again, drops what was owed',
    steps: [
      ['scroll', 100, false, 0],
      ['scroll', 300, false, 16],
      ['correct', 40, 20, true],
      ['scroll', 4000, true, 32],
      ['correct', 10, 40, false],
    ],
    owed: 0,
  },
  {
    name: 'a move down while following defers nothing',
    steps: [
      ['scroll', 100, true, 0],
      ['scroll', 300, true, 16],
      ['correct', 40, 20, false],
    ],
    owed: 0,
  },
];

describe('ReaderMove', () => {
  it.each(cases)('$name', ({ steps, owed }) => {
    const move = new ReaderMove();
    for (const step of steps) {
      if (step[0] === 'scroll') move.scrolled(step[1], step[2], step[3]);
      else if (step[0] === 'kept') move.kept(step[1]);
      else expect(move.defers(step[1], step[2]), `a correction of ${step[1]} at ${step[2]} ms`).toBe(step[3]);
    }
    expect(move.settle()).toBe(owed);
    expect(move.settle(), 'nothing is owed twice').toBe(0);
  });
});
