import { describe, expect, it } from 'vitest';
import { goalBar, relicsTitle, seasonName, terminalKeyAction, terminalStatusFields, terminalStatusLines } from './terminalText';
import { reactionCounts } from './TerminalChat';
import { reactionKey } from '../../features/chat/reactions';

describe('the status lines', () => {
  const thalion = {
    energy: '80',
    maxEnergy: '100',
    forceField: 0,
    strength: '10',
    maxStrength: '12',
    quickness: '9',
    maxQuickness: '9',
    mana: '3',
    maxMana: '5',
    gold: '12.9',
    cloak: 'Yes',
    crown: '1',
    palantir: 'No',
    exp: 'lots',
    location: 'Bree',
    x: '3',
    y: '-4',
  };

  it('writes the figures, the relics and the place', () => {
    expect(terminalStatusLines(thalion)).toEqual([
      'Energy:80/100  Strength:10/12  Speed:9/9  Mana:3/5',
      'Gold:12  Gems:0  Shield:0  Sword:0  Quicksilver:0  Amulets:0  Charms:0',
      'Experience:0  Relics: C-K----  Bree (3, -4)',
    ]);
  });

  it.each([
    ['The Sea of Rhun', 'The Sea of Rhûn'],
    ['Avallone', 'Avallónë'],
    ['The Drowned Haven of Andunie', 'The Drowned Haven of Andúnië'],
    ['The Old Forest', 'The Old Forest'],
  ])('shows the place %j as %j', (location, shown) => {
    expect(terminalStatusLines({ ...thalion, location })[2]).toBe(`Experience:0  Relics: C-K----  ${shown} (3, -4)`);
  });

  it('leaves the place out while it is not known', () => {
    expect(terminalStatusLines({ ...thalion, location: '' })[2]).toBe('Experience:0  Relics: C-K----');
  });

  it('cuts the lines into whole fields, only the place free to wrap inside itself', () => {
    const [figures, treasure, experience] = terminalStatusFields({ ...thalion, forceField: 5 });
    expect(figures!.map((field) => field.text)).toEqual(['Energy:80/100(+5)', 'Strength:10/12', 'Speed:9/9', 'Mana:3/5']);
    expect(treasure!.map((field) => field.text)).toEqual(['Gold:12', 'Gems:0', 'Shield:0', 'Sword:0', 'Quicksilver:0', 'Amulets:0', 'Charms:0']);
    expect(experience).toEqual([
      { text: 'Experience:0' },
      { text: 'Relics: ', tip: { text: 'C-K----', title: relicsTitle } },
      { text: 'Bree (3, -4)', long: true },
    ]);
  });

  it('shows the force field only when it is not 0', () => {
    expect(terminalStatusLines({ ...thalion, forceField: 5 })[0]).toBe('Energy:80/100(+5)  Strength:10/12  Speed:9/9  Mana:3/5');
  });
});

describe('the goal bar and the season', () => {
  it.each([
    [450, 1000, 14],
    [0, 1000, 0],
    [1000, 1000, 30],
    [5000, 1000, 30],
  ])('%d of %d fills %d cells', (progress, target, filled) => {
    const bar = goalBar(progress, target);
    expect(bar).toHaveLength(30);
    expect(bar.replace(/\./g, '')).toHaveLength(filled);
  });

  it('drops a trailing part in parentheses from the season', () => {
    expect(seasonName('Spring (the Thaw)')).toBe('Spring');
    expect(seasonName('Deep Winter')).toBe('Deep Winter');
  });
});

describe('the keys', () => {
  const labels = ['Fight', '', 'Run', '', '', '', '', ''];
  it.each<[string, string, boolean, ReturnType<typeof terminalKeyAction>]>([
    ['1', 'Digit1', false, { kind: 'answer', index: 0 }],
    ['3', 'Digit3', false, { kind: 'answer', index: 2 }],
    // The number pad does not answer.
    ['3', 'Numpad3', false, { kind: 'none' }],
    ['9', 'Digit9', false, { kind: 'none' }],
    [' ', 'Space', false, { kind: 'answer', index: 0 }],
    ['k', 'KeyK', false, { kind: 'none' }],
    ['k', 'KeyK', true, { kind: 'answer', index: 9 }],
    ['n', 'KeyN', false, { kind: 'none' }],
    ['ArrowRight', 'ArrowRight', true, { kind: 'answer', index: 13 }],
    ['.', 'Period', true, { kind: 'answer', index: 12 }],
    ['Enter', 'Enter', false, { kind: 'chat' }],
    ['R', 'KeyR', false, { kind: 'ravens' }],
    ['d', 'KeyD', true, { kind: 'deeds' }],
  ])('%s (%s) with the compass %s', (key, code, compass, action) => {
    expect(terminalKeyAction(key, code, labels, compass)).toEqual(action);
  });
});

describe('reaction counts', () => {
  it('counts each reaction with names in the table order', () => {
    const key = reactionKey('Ann', 'hail');
    const reactions = new Map([
      [
        key,
        new Map([
          ['fire', ['bob']],
          ['sword', ['bob', 'cid']],
          ['laugh', []],
        ]),
      ],
    ]);
    expect(reactionCounts(reactions, { name: 'Ann', text: 'hail' })).toBe('⚔️2 🔥1');
    expect(reactionCounts(reactions, { name: 'Ann', text: 'other' })).toBe('');
  });
});
