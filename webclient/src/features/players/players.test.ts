import { describe, expect, it } from 'vitest';
import { experiencePercent, heroName, isStaffCard, parseExamineText, splitStat, wagerOf, examineNumber, examineNumberText } from './examine';
import { heraldRename } from './heraldRename';
import { channelOfInfo } from '../chat/chatText';
import { classIcon, clientKind, mergedPlayers, playerClass, playerDescription } from './playerInfo';

describe('player info texts', () => {
  it.each([
    ['MWK-3', 'Wizard · King · Magic-User'],
    ['FDB', 'Blue Wizard · Herald of the West · Fighter'],
    ['DTO', 'Warden · Heir of Andúnië · Dwarf'],
    ['EHAV rest ignored K', 'Apprentice · Herald of the West · Valar · Elf'],
    // Title letters stop at the first blank; the class letter is not a title letter.
    ['K', ''],
    ['Q', ''],
    ['IUGX', 'Warden of the Sea of Rhun · Warden of the Western Isles · Ex-Valar · Maiar'],
  ])('%s reads %s', (info, description) => {
    expect(playerDescription(info)).toBe(description);
  });

  it('gives class names and icons only for the table letters', () => {
    expect([playerClass('MWK-3'), playerClass('Q'), playerClass('')]).toEqual(['Magic-User', undefined, undefined]);
    expect([classIcon('N'), classIcon('c'), classIcon('constructor')]).toEqual(['ra-pine-tree', 'ra-player', 'ra-player']);
    expect(channelOfInfo('MWK-3')).toBe(3);
    expect([clientKind('desktop')?.label, clientKind('toString'), clientKind(undefined)]).toEqual(['Desktop app', undefined, undefined]);
  });

  it('shows each name once, at its first place, with its last entry', () => {
    const bob1 = { name: 'Bob', info: 'F-1' };
    const ann = { name: 'Ann', info: 'E' };
    const bob2 = { name: 'Bob', info: 'F-2' };
    expect(mergedPlayers([bob1, ann, bob2])).toEqual([bob2, ann]);
  });

  it('renames Bashar titles as whole words only', () => {
    expect(heraldRename('Bashar General Ann')).toBe('Herald of the West Ann');
    expect(heraldRename('Bashar Ann')).toBe('Herald Ann');
    expect(heraldRename('Basharian')).toBe('Basharian');
  });
});

describe('the examine answer', () => {
  it('reads fields, the doubled gender line, buffs and other lines', () => {
    const text = parseExamineText([
      '  Ann the Bold ',
      'Location: The Old Forest (3, 4)',
      'Gender: MalePoison: 0.25 ',
      'Buffs:',
      '  Blessed ',
      'NONE',
      '',
      'Time: 12:30',
      'A wandering soul.',
      ':odd',
    ]);
    expect(text.title).toBe('Ann the Bold');
    expect([...text.fields]).toEqual([
      ['Location', 'The Old Forest (3, 4)'],
      ['Gender', 'Male'],
      ['Poison', '0.25'],
      ['Time', '12:30'],
    ]);
    expect(text.buffs).toEqual(['Blessed']);
    expect(text.extra).toEqual(['A wandering soul.', ':odd']);
  });

  it('keeps server field names such as "constructor" as plain fields', () => {
    const { fields } = parseExamineText(['x', 'constructor: 1', '__proto__: 2']);
    expect([fields.get('constructor'), fields.get('__proto__'), fields.get('toString')]).toEqual(['1', '2', undefined]);
  });

  it.each([
    ['1,234', 1234, '1,234'],
    ['12 gold', 12, '12'],
    ['-3.5', -3.5, '-3.5'],
    ['1-2', 0, '0'],
    ['none', 0, '0'],
    ['', 0, '—'],
  ])('the value %j counts as %d', (value, number, shown) => {
    expect(examineNumber(value)).toBe(number);
    expect(examineNumberText(value)).toBe(shown);
  });

  it('splits stats into total, base and bonus', () => {
    expect(splitStat('150 (100 + 50)')).toEqual({ total: 150, base: 100, bonus: 50 });
    expect(splitStat('150(100+50)')).toEqual({ total: 150, base: 100, bonus: 50 });
    expect(splitStat('90')).toEqual({ total: 90, base: 90, bonus: 0 });
  });

  it('fills the experience bar from the level floor', () => {
    expect(experiencePercent(10, 200_000, 250_000)).toBeCloseTo(28.57, 2);
    expect(experiencePercent(1, 500, 1000)).toBe(50);
    expect(experiencePercent(1, 5000, 1000)).toBe(100);
    expect(experiencePercent(1, 5, 0)).toBe(0);
  });

  it.each([
    ['Ann II the Bold', ['Ann'], 'Ann'],
    ['Sir Ann the Bold', ['Ann'], 'Ann'],
    ['Sir Ann the Bold', [], 'Ann'],
    ['Lady Mary Jane the Wise', ['Mary Jane', 'Jane'], 'Mary Jane'],
    // " the " inside the herald's seat is no epithet.
    ['Herald of the West Ann II the Bold', ['Ann'], 'Ann'],
    ['Herald of the West Ann II the Bold', [], 'Ann'],
    ['Ann', [], 'Ann'],
    [' the Nameless', [], undefined],
  ])('%s with %j names %s', (title, names, name) => {
    expect(heroName(title, names)).toBe(name);
  });

  it('knows staff cards', () => {
    expect([isStaffCard('Wizard Ann', undefined), isStaffCard('Wizardly Ann', ' staff '), isStaffCard('Ann', '<Unavailable>'), isStaffCard('Ann', 'ann@x')]).toEqual([
      true,
      true,
      true,
      false,
    ]);
  });

  it.each([
    ['12.7', 12],
    ['-5', 0],
    ['', 0],
    ['12abc', 0],
    [' 7 ', 7],
  ])('a wager of %j is %d', (input, wager) => {
    expect(wagerOf(input)).toBe(wager);
  });
});
