import { afterEach, describe, expect, it, vi } from 'vitest';
import { DialogType } from '../../features/dialogs/dialogSlice';
import type { DialogState } from '../../features/dialogs/dialogSlice';
import { originalKeyAction } from './originalKeys';
import { originalPromptKind, promptText } from './originalPrompt';
import { originalStatusLines, spreadColumns } from './statusBox';
import { PromptPlace } from './promptPlace';
import { parseEncounter } from '../../features/encounters/parseEncounter';

describe('the status box', () => {
  const bob = {
    name: 'Bob',
    level: '12',
    energy: '80.9',
    maxEnergy: '100',
    forceField: 0,
    strength: '10',
    maxStrength: '12',
    quickness: '9',
    maxQuickness: '9',
    mana: 'lots',
    maxMana: '5',
    gold: '1234',
    cloak: 'Yes',
    crown: '1',
    ring: 'No',
    staff: '0',
    exp: '5000',
    location: 'The Old Forest',
    x: '120',
    y: '-45',
  };

  it('draws seven lines of exactly 80 characters', () => {
    const lines = originalStatusLines(bob);
    expect(lines).toHaveLength(7);
    for (const line of lines) expect(line).toHaveLength(80);
    expect(lines[0]).toBe(`+${'-'.repeat(78)}+`);
    expect(lines[6]).toBe(lines[0]);
  });

  it('puts the level and the place at the right edge', () => {
    const [, name, energy, mana, relics, experience] = originalStatusLines(bob);
    expect(name).toMatch(/^\| Name: Bob +Level: 12 \|$/);
    expect(name!.indexOf('Level: 12') + 'Level: 12'.length).toBe(78);
    expect(energy).toMatch(/^\| Energy:80\/100  Strength:10\/12  Speed:9\/9 +\|$/);
    expect(mana).toMatch(/^\| Mana:0\/5  Gold:1234  Gems:0  Shield:0  Sword:0 +\|$/);
    expect(relics).toMatch(/Relics:C-K---- +\|$/);
    expect(experience).toMatch(/^\| Experience:5000 +The Old Forest \(120, -45\) \|$/);
  });

  it('shows the force field only when there is one', () => {
    expect(originalStatusLines({ ...bob, forceField: 5 })[2]).toContain('Energy:80/100(+5)  Strength');
  });

  it('joins a right part that leaves no room with one blank, and cuts the line', () => {
    const place = 'x'.repeat(60);
    const left = 'Experience:5000';
    // 76 less the right part's length is 1: the parts are joined by one blank and cut at 76.
    expect(spreadColumns(left, 'y'.repeat(75))).toBe(`${left} ${'y'.repeat(75)}`.slice(0, 76));
    expect(spreadColumns(left, 'y'.repeat(74))).toBe(`${'Experience:5000'.slice(0, 2)}${'y'.repeat(74)}`);
    const line = originalStatusLines({ ...bob, location: place, x: '1', y: '2' })[5]!;
    expect(line).toHaveLength(80);
  });

  it('names an adventurer without a character and no level', () => {
    expect(originalStatusLines({})[1]).toBe(`| ${'Name: Adventurer'.padEnd(76)} |`);
  });
});

describe('which prompts are answered in the screen', () => {
  const dialog = (state: DialogState): DialogState => state;
  it.each<[string, DialogState, string]>([
    ['a text question', dialog({ type: DialogType.String, data: 'Your name?' }), 'string'],
    ['the account name', dialog({ type: DialogType.String, data: 'What is the name of your account?' }), 'none'],
    ['a question while a riddle is open', dialog({ type: DialogType.String, data: 'Answer?', riddle: { seconds: 30, at: 0 } }), 'none'],
    [
      'a question while the smoke game is on',
      dialog({ type: DialogType.String, data: 'Ring?', smoke: { mode: 'm', round: 1, rounds: 3, target: 1, millis: 1, at: 0 } }),
      'none',
    ],
    ['a password', dialog({ type: DialogType.Password, data: 'Password:' }), 'password'],
    ['a password during authenticator setup', dialog({ type: DialogType.Password, data: 'Code:', mfaSetupUri: 'otpauth://x' }), 'none'],
    ['a player', dialog({ type: DialogType.Player, data: 'Whom?' }), 'player'],
    ['coordinates', dialog({ type: DialogType.Coordinates, data: 'Where?' }), 'coords'],
    ['a notice', dialog({ type: DialogType.Error, data: 'Oops' }), 'none'],
    ['nothing', dialog({}), 'none'],
  ])('%s', (_, state, kind) => {
    expect(originalPromptKind(state)).toBe(kind);
  });

  it('gives a text question to the ent while its window lasts, and takes it back after', () => {
    const at = 1_000_000;
    const ent = parseEncounter('MORVENDEL_ENCOUNTER:ent:60:oak ash', at)!;
    const asked: DialogState = { type: DialogType.String, data: 'Speak the saying.', encounter: ent };
    expect(originalPromptKind(asked, at + 75_000)).toBe('none');
    expect(originalPromptKind(asked, at + 75_001)).toBe('string');
    // An untyped encounter never takes a question.
    expect(originalPromptKind({ ...asked, encounter: parseEncounter('MORVENDEL_ENCOUNTER:marsh:', at)! }, at)).toBe('string');
  });

  it('reads the question as one line', () => {
    expect(promptText(['Where', '  to\n now? '])).toBe('Where to now?');
    expect(promptText(null)).toBe('');
  });
});

describe('the one decision on where a prompt is answered', () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  const start = 1_700_000_000_000;
  const withEnt = (type: DialogType, data: string): DialogState => ({
    type,
    data,
    encounter: parseEncounter('MORVENDEL_ENCOUNTER:ent:60:oak ash', start)!,
  });

  it('keeps its decision for a slice until the window ends, then tells every listener at once', () => {
    vi.useFakeTimers({ now: start });
    const place = new PromptPlace();
    const first = vi.fn();
    const second = vi.fn();
    place.listen(first);
    place.listen(second);
    const asked = withEnt(DialogType.String, 'Speak the saying.');
    expect(place.decision(asked)).toBe('none');
    vi.advanceTimersByTime(75_000);
    expect(place.decision(asked)).toBe('none');
    expect(first).not.toHaveBeenCalled();
    // The clock jumps past the window (a computer waking up) before the timer runs: a redraw of
    // either reader still gets the answer the other one has.
    vi.setSystemTime(start + 90_000);
    expect(place.decision(asked)).toBe('none');
    vi.advanceTimersByTime(1);
    expect(first).toHaveBeenCalledTimes(1);
    expect(second).toHaveBeenCalledTimes(1);
    expect(place.decision(asked)).toBe('string');
  });

  it("decides anew for a new slice, and stays quiet when the window's end changes nothing", () => {
    vi.useFakeTimers({ now: start + 80_000 });
    const place = new PromptPlace();
    const listener = vi.fn();
    const stop = place.listen(listener);
    // A prompt that comes after the window is the plain one from the start.
    expect(place.decision(withEnt(DialogType.String, 'Speak.'))).toBe('string');
    vi.setSystemTime(start);
    expect(place.decision(withEnt(DialogType.Password, 'Password:'))).toBe('password');
    vi.advanceTimersByTime(80_000);
    expect(listener).not.toHaveBeenCalled();

    vi.setSystemTime(start);
    const asked = withEnt(DialogType.String, 'Speak.');
    expect(place.decision(asked)).toBe('none');
    stop();
    vi.advanceTimersByTime(80_000);
    expect(listener).not.toHaveBeenCalled();
    expect(place.decision(asked)).toBe('string');
  });
});

describe('the keys', () => {
  const labels = ['Fight', '', 'Run', '', '', '', '', ''];
  it.each<[string, boolean, ReturnType<typeof originalKeyAction>]>([
    ['1', false, { kind: 'answer', index: 0 }],
    ['2', false, { kind: 'none' }],
    ['9', false, { kind: 'none' }],
    [' ', false, { kind: 'answer', index: 0 }],
    ['k', true, { kind: 'answer', index: 9 }],
    ['ArrowLeft', true, { kind: 'answer', index: 11 }],
    ['.', true, { kind: 'answer', index: 12 }],
    ['n', false, { kind: 'none' }],
    ['b', false, { kind: 'none' }],
    ['b', true, { kind: 'answer', index: 14 }],
    ['r', true, { kind: 'link', link: 'ravens' }],
    ['S', false, { kind: 'link', link: 'settings' }],
    ['m', false, { kind: 'link', link: 'map' }],
    ['Enter', false, { kind: 'chat' }],
  ])('%s with the compass %s', (key, compass, action) => {
    expect(originalKeyAction(key, labels, compass)).toEqual(action);
  });

  it('leaves space alone when nothing can be answered', () => {
    expect(originalKeyAction(' ', ['', ' '], false)).toEqual({ kind: 'none' });
  });
});
