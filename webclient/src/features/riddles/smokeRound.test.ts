import { describe, expect, it } from 'vitest';
import { riddleText } from './RiddleCard';
import { isNear, puffValue, ringAt, shipTrackX, smokePromptText } from './smokeRound';

describe('the riddle text', () => {
  it.each([
    ['What has roots as nobody sees? (You have one minute.)', 'What has roots as nobody sees?'],
    ['Voiceless it cries.\n  (You have one minute to answer!)  ', 'Voiceless it cries.'],
    ['(You have one minute.) comes first here', '(You have one minute.) comes first here'],
    ['No time given.', 'No time given.'],
  ])('shows %j as %j', (prompt, shown) => {
    expect(riddleText(prompt)).toBe(shown);
  });
});

describe('a smoke round', () => {
  const smoke = { at: 10_000, millis: 2_000 };

  it.each([
    // A puff at 63.4 % of the time scores 63; the very first frame scores 1, never 0.
    [10_000 + 1_268, 63.4, false, '63'],
    [10_000, 0, false, '1'],
    [9_000, 0, false, '1'],
    [12_000, 100, true, '100'],
    [20_000, 100, true, '100'],
  ])('at %d ms the ring is %d %% (burst %s), a puff scores %s', (now, size, burst, puff) => {
    const ring = ringAt(smoke, now);
    expect(ring.size).toBeCloseTo(size, 6);
    expect(ring.burst).toBe(burst);
    expect(puffValue(ring.size)).toBe(puff);
  });

  it('bursts at once for a round of no time', () => {
    expect(ringAt({ at: 0, millis: 0 }, 0)).toEqual({ size: 100, burst: true });
  });

  it('is near within 6 of the target', () => {
    expect([33.9, 34, 40, 46, 46.1].map((size) => isNear(size, 40))).toEqual([false, true, true, true, false]);
  });

  it('cuts the prompt before the best-ring sentence', () => {
    expect(smokePromptText('Blow a ring through the last one.  The best ring is near 40. Good luck!')).toBe(
      'Blow a ring through the last one.',
    );
    expect(smokePromptText('The best ring is near forty.')).toBe('The best ring is near forty.');
  });

  it('puts the ship target of 50 at x 160 with the near bar from 143.2 to 176.8', () => {
    expect(shipTrackX(50)).toBe(160);
    expect(shipTrackX(44)).toBeCloseTo(143.2, 6);
    expect(shipTrackX(56)).toBeCloseTo(176.8, 6);
  });
});
