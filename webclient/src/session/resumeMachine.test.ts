import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createResumeMachine, parseResumeLine, resumePassKey, resumeRetryDelay, resumeSinceKey } from './resumeMachine';
import type { ResumeNoteKind } from './resumeNote';
import { memoryTextStorage } from '../testing/memoryStorage';

const pass = 'ab'.repeat(32);
const freshPass = 'cd'.repeat(32);
const start = Date.UTC(2026, 11, 1, 20, 0, 0);

/** A machine over fake dependencies on Vitest's fake clock; `events` records what it did, with the time. */
function setup(stored: Record<string, string> = {}, onReconnect: () => void = () => {}) {
  const storage = memoryTextStorage(stored);
  const events: string[] = [];
  let character: string | null = 'Thalion';
  const at = (): string => `${(Date.now() - start) / 1000}s`;
  const machine = createResumeMachine({
    storage,
    now: () => Date.now(),
    setTimer: (callback, ms) => setTimeout(callback, ms),
    clearTimer: (handle) => clearTimeout(handle),
    reconnect: () => {
      events.push(`reconnect ${at()}`);
      onReconnect();
    },
    note: (kind: ResumeNoteKind | null) => events.push(`note ${kind ?? 'none'} ${at()}`),
    gaveUp: () => events.push(`gave up ${at()}`),
    failed: () => events.push(`failed ${at()}`),
    character: () => character,
  });
  return {
    machine,
    storage,
    events,
    name: (next: string | null) => {
      character = next;
      machine.characterChanged(next);
    },
  };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(start);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('resume lines and retry delays', () => {
  it.each([
    ['a story line', 'The gate opens.', undefined],
    ['a pass', `MORVENDEL_RESUME:${pass} `, { kind: 'pass', pass }],
    ['a pass of 63 digits', `MORVENDEL_RESUME:${pass.slice(1)}`, { kind: 'ignore' }],
    ['a pass of 65 digits', `MORVENDEL_RESUME:${pass}a`, { kind: 'ignore' }],
    ['a pass in capitals', `MORVENDEL_RESUME:${pass.toUpperCase()}`, { kind: 'ignore' }],
    ['a restart', 'MORVENDEL_RESTARTING:8\t', { kind: 'restarting', seconds: 8 }],
    ['a restart of six digits', 'MORVENDEL_RESTARTING:999999', { kind: 'restarting', seconds: 999999 }],
    ['a restart of seven digits', 'MORVENDEL_RESTARTING:1234567', { kind: 'ignore' }],
    ['a failed resume', 'MORVENDEL_RESUME_FAILED', { kind: 'failed' }],
    ['the handshake line echoed', `MORVENDEL_RESUME_WITH:${pass}`, { kind: 'ignore' }],
  ])('%s', (_case, line, expected) => {
    expect(parseResumeLine(line)).toEqual(expected);
  });

  it.each([
    [0, 8, 8_000],
    [0, 0, 1_000],
    [0, 60, 15_000],
    [0, Number.NaN, 5_000],
    [-1, 3, 3_000],
    [1, 8, 1_000],
    [2, 8, 2_000],
    [4, 8, 4_000],
    [5, 8, 5_000],
    [9, 8, 5_000],
  ])('attempt %i after a notice of %d s waits %i ms', (attempt, seconds, expected) => {
    expect(resumeRetryDelay(attempt, seconds)).toBe(expected);
  });
});

describe('the restart-resume machine', () => {
  it('rides out a restart: notice, close, attempts at the announced time and then a second later, back with a fresh pass', () => {
    const { machine, storage, events } = setup();
    expect(machine.line(`MORVENDEL_RESUME:${pass}`)).toBe(true);
    expect(storage.items.get(resumePassKey)).toBe(pass);
    expect(machine.resumeWith()).toBeNull();

    machine.line('MORVENDEL_RESTARTING:8');
    expect(machine.shutdown()).toBe(true);
    vi.advanceTimersByTime(500);
    expect(machine.closed()).toBe(true);
    expect(storage.items.get(resumeSinceKey)).toBe(String(start + 500));
    expect(machine.resumeWith()).toBe(pass);

    vi.advanceTimersByTime(8_000);
    // The first attempt fails (a refused session); the next waits one second more.
    expect(machine.closed()).toBe(true);
    vi.advanceTimersByTime(1_000);
    machine.handshake();
    expect(machine.resumeWith()).toBe(pass);
    machine.line(`MORVENDEL_RESUME:${freshPass}`);
    vi.advanceTimersByTime(3_000);

    expect(events).toEqual([
      'note restarting 0s',
      'reconnect 8.5s',
      'note reconnecting 9.5s',
      'reconnect 9.5s',
      'note back 9.5s',
      'note none 12.5s',
    ]);
    expect(machine.state()).toEqual({ hasPass: true, restarting: false, resuming: false, attempt: 0 });
    expect(storage.items.get(resumePassKey)).toBe(freshPass);
    expect(storage.items.has(resumeSinceKey)).toBe(false);
  });

  it('an ordinary close, or the server closing without a notice, drops the pass and claims nothing', () => {
    const closed = setup();
    closed.machine.line(`MORVENDEL_RESUME:${pass}`);
    expect(closed.machine.closed()).toBe(false);
    expect(closed.machine.state().hasPass).toBe(false);
    expect(closed.storage.items.size).toBe(0);

    const shut = setup();
    shut.machine.line(`MORVENDEL_RESUME:${pass}`);
    expect(shut.machine.shutdown()).toBe(false);
    expect(shut.machine.state().hasPass).toBe(false);
    expect(shut.events).toEqual([]);
  });

  it('a failed resume shows its notice for ten seconds and clears the character; outside a resume it only drops the pass', () => {
    const { machine, events } = setup();
    machine.line(`MORVENDEL_RESUME:${pass}`);
    machine.line('MORVENDEL_RESTARTING:2');
    machine.closed();
    vi.advanceTimersByTime(2_000);
    machine.line('MORVENDEL_RESUME_FAILED');
    vi.advanceTimersByTime(10_000);
    expect(events).toEqual(['note restarting 0s', 'reconnect 2s', 'note failed 2s', 'failed 2s', 'note none 12s']);
    expect(machine.state()).toEqual({ hasPass: false, restarting: false, resuming: false, attempt: 0 });

    const idle = setup();
    idle.machine.line(`MORVENDEL_RESUME:${pass}`);
    idle.machine.line('MORVENDEL_RESUME_FAILED');
    expect(idle.events).toEqual([]);
    expect(idle.machine.state().hasPass).toBe(false);
  });

  it('a restart without a pass ends at the handshake: the notice goes and the character is cleared', () => {
    const { machine, events } = setup();
    machine.line('MORVENDEL_RESTARTING:1');
    machine.closed();
    vi.advanceTimersByTime(1_000);
    expect(machine.resumeWith()).toBeNull();
    machine.handshake();
    expect(events).toEqual(['note restarting 0s', 'reconnect 1s', 'note none 1s', 'failed 1s']);
    expect(machine.state().resuming).toBe(false);
  });

  it('gives up when the window has passed at the time an attempt would be scheduled', async () => {
    // Every attempt fails at once: the realm stays away.
    const { machine, events, storage } = setup({}, () => queueMicrotask(() => machine.closed()));
    machine.line(`MORVENDEL_RESUME:${pass}`);
    machine.line('MORVENDEL_RESTARTING:15');
    machine.closed();
    await vi.advanceTimersByTimeAsync(120_000);
    const reconnects = events.filter((event) => event.startsWith('reconnect')).map((event) => event.slice('reconnect '.length));
    expect(reconnects).toEqual(['15s', '16s', '18s', '21s', '25s', ...Array.from({ length: 14 }, (_, i) => `${30 + 5 * i}s`)]);
    expect(events.slice(-3)).toEqual(['note gaveUp 95s', 'gave up 95s', 'note none 107s']);
    expect(storage.items.size).toBe(0);
    expect(machine.state().resuming).toBe(false);
  });

  it.each([
    ['another name drops the pass', 'Mirel', false],
    ['the name cleared keeps it', null, true],
    ['the same name keeps it', 'Thalion', true],
  ])('after a pass for one character, %s', (_case, next, kept) => {
    const { machine, name } = setup();
    machine.line(`MORVENDEL_RESUME:${pass}`);
    name(next);
    expect(machine.state().hasPass).toBe(kept);
  });

  it('leaving the realm drops the pass unless a restart is under way; an account switch forgets it', () => {
    const { machine } = setup();
    machine.line(`MORVENDEL_RESUME:${pass}`);
    machine.line('MORVENDEL_RESTARTING:5');
    machine.leftRealm();
    expect(machine.state().hasPass).toBe(true);
    machine.closed();
    machine.forget();
    expect(machine.state()).toEqual({ hasPass: false, restarting: false, resuming: false, attempt: 0 });
    vi.advanceTimersByTime(60_000);
  });
});

describe('a reload during a resume', () => {
  it.each([
    ['30 s into it carries on with the next handshake (attempt 1)', 30_000, true],
    ['100 s after it began starts clean', 100_000, false],
    ['a start time ahead of the clock (the clock was set back) is stale', -5_000, false],
  ])('%s', (_case, age, resuming) => {
    const { machine, storage } = setup({ [resumePassKey]: pass, [resumeSinceKey]: String(start - age) });
    expect(machine.state()).toEqual({ hasPass: true, restarting: false, resuming, attempt: resuming ? 1 : 0 });
    expect(machine.resumeWith()).toBe(resuming ? pass : null);
    expect(storage.items.has(resumeSinceKey)).toBe(resuming);
  });

  it('a failed first connection of the reloaded page tries again a second later, with the reconnecting notice', () => {
    const { machine, events } = setup({ [resumePassKey]: pass, [resumeSinceKey]: String(start - 30_000) });
    expect(machine.closed()).toBe(true);
    vi.advanceTimersByTime(1_000);
    expect(events).toEqual(['note reconnecting 1s', 'reconnect 1s']);
  });

  it('a stored pass that is not 64 lower-case digits is removed at load', () => {
    const { machine, storage } = setup({ [resumePassKey]: pass.toUpperCase(), [resumeSinceKey]: String(start - 1_000) });
    expect(machine.state().hasPass).toBe(false);
    expect(storage.items.has(resumePassKey)).toBe(false);
  });
});
