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

type EndStep = readonly ['end', offset: number] | readonly ['scroll', top: number, following: boolean, at: number] | readonly ['settle'];

describe('ReaderMove: a move that reached an end the list has since moved past', () => {
  const cases: readonly { name: string; steps: readonly EndStep[]; top: number; landed: boolean }[] = [
    {
      name: 'the end as it stood when the move began',
      steps: [['scroll', 0, false, 0], ['end', 5250], ['scroll', 237, false, 500], ['end', 5280], ['scroll', 4000, false, 520], ['end', 5388]],
      top: 5250,
      landed: true,
    },
    {
      name: 'an end the list had while the move went',
      steps: [['end', 5250], ['scroll', 237, false, 500], ['end', 5280], ['scroll', 5280, false, 520], ['end', 5388]],
      top: 5280,
      landed: true,
    },
    {
      name: 'short of every end',
      steps: [['end', 5250], ['scroll', 237, false, 500], ['end', 5280], ['scroll', 5100, false, 520]],
      top: 5100,
      landed: false,
    },
    {
      name: 'an end from before an earlier move',
      steps: [['end', 1000], ['scroll', 900, false, 0], ['settle'], ['scroll', 500, false, 600], ['end', 1200], ['scroll', 1000, false, 700]],
      top: 1000,
      landed: false,
    },
    {
      name: 'a move away from the end',
      steps: [['scroll', 900, false, 0], ['end', 800], ['scroll', 800, false, 16]],
      top: 800,
      landed: false,
    },
    {
      name: 'a move while following',
      steps: [['end', 900], ['scroll', 100, true, 0], ['scroll', 900, true, 16]],
      top: 900,
      landed: false,
    },
  ];
  it.each(cases)('$name', ({ steps, top, landed }) => {
    const move = new ReaderMove();
    for (const step of steps) {
      if (step[0] === 'end') move.endIs(step[1]);
      else if (step[0] === 'scroll') move.scrolled(step[1], step[2], step[3]);
      else move.settle();
    }
    expect(move.landedOnEnd(top)).toBe(landed);
    move.settle();
    expect(move.landedOnEnd(top), 'a settled move has landed nowhere').toBe(false);
  });
});
