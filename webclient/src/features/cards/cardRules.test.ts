import { describe, expect, it } from 'vitest';
import { splitCardText } from './cardMessage';
import { parseCardTag } from './cardTags';
import { inferEmblem, isBigCard } from './emblemRules';
import { classifyFightLine } from './fightLines';
import { storyCardWith as card } from './storyCardFixture';

describe('card tags', () => {
  it.each([
    ['a title with bars', 'MORVENDEL_CARD|monster|monster|A|B  ', { type: 'begin', kind: 'monster', emblem: 'monster', title: 'A|B' }],
    ['an end tag with a level only', 'MORVENDEL_CARD_END|gA~bB~c|41~', { type: 'end', chips: [{ tone: 'good', text: 'A' }, { tone: 'bad', text: 'B' }], level: 41, share: false }],
    ['an end tag with a level that is no number', 'MORVENDEL_CARD_END||x~0', { type: 'end', chips: [], percent: 0, share: false }],
    ['a one-line card whose extra holds bars', 'MORVENDEL_CARD_ONE|boss|boss|Smaug||iHoard|Boss|of the mountain', { type: 'one', extra: 'Boss|of the mountain', share: false }],
  ])('reads %s', (_name, line, expected) => {
    const tag = parseCardTag(line);
    expect(tag).toMatchObject(expected);
    if (tag?.type === 'end' && !('percent' in expected)) expect(tag).not.toHaveProperty('percent');
  });

  it.each(['MORVENDEL_CARDS|a|b|c', 'MORVENDEL_CARD|a|b', 'MORVENDEL_CARD_END', 'MORVENDEL_CARD_ONE|a|b|c|d|e', 'x MORVENDEL_CARD|a|b|c'])(
    'finds no tag in %j',
    (line) => {
      expect(parseCardTag(line)).toBeUndefined();
    },
  );
});

describe('emblems and the big layout', () => {
  it.each([
    ['tax', 'The Grinch and the police', '', 'grinch'],
    ['tax', 'A POLICE raid', '', 'badge'],
    ['tax', 'The tax man', '', 'tax'],
    ['wumpus', 'A sword', '', 'wumpus'],
    ['', 'You found the One Ring', '', 'onering'],
    ['find', 'A find', 'You found and equipped a blade (+3 strength)', 'sword'],
    ['find', 'A find', 'You found a shield', 'shield'],
    ['', 'Treasure', 'a ring of power glows', 'ring'],
    ['', 'Treasure', 'You find a ringlet', 'chest'],
    ['', 'Treasure', 'some gems and gold', 'gem'],
    ['', 'Treasure', 'some gold', 'coins'],
    ['', '', '', 'chest'],
  ])('infers from emblem %j, title %j and line %j: %s', (emblem, title, line, expected) => {
    expect(inferEmblem(emblem, title, line)).toBe(expected);
  });

  it.each([
    ['a big emblem', card({ emblem: 'doom' }), true],
    ['an inferred big emblem', card({ title: 'A hoard of gold' }), true],
    ['level 1,000', card({ kind: 'victory', chips: [{ tone: 'good', text: 'Level 1,000!' }] }), true],
    ['level 9999', card({ chips: [{ tone: 'info', text: 'Level 9999!' }] }), true],
    ['level 1,001', card({ chips: [{ tone: 'good', text: 'Level 1,001!' }] }), false],
    ['level 10000', card({ chips: [{ tone: 'good', text: 'Level 10000!' }] }), false],
    ['a level chip with more text', card({ chips: [{ tone: 'good', text: 'Level 100! Hooray' }] }), false],
    ['a fight with a big emblem', card({ kind: 'fight', emblem: 'boss' }), false],
    ['a flight at level 100', card({ kind: 'flight', chips: [{ tone: 'good', text: 'Level 100!' }] }), false],
  ])('%s is big: %s', (_name, value, big) => {
    expect(isBigCard(value)).toBe(big);
  });
});

describe('fight lines', () => {
  it.each([
    ['The orc hits you for 5.', 'hurt'],
    ['You hit the orc for 12 damage, and it hits you back', 'hurt'],
    ['You hit the orc for 1,200.5', 'hit'],
    ['The orc takes 12 fire damage', 'hit'],
    ['You cast a Magic Bolt', 'spell'],
    ['You THROW a dagger', 'skill'],
    ['You missed!', 'miss'],
    ['The spider bites and you feel poison', 'status'],
    ['The orc grins.', 'plain'],
  ])('%j is %s', (line, kind) => {
    expect(classifyFightLine(line)).toBe(kind);
  });
});

describe('card text', () => {
  it.each([
    ['a titled card', card({ title: 'A find', lines: ['', 'One.', '  '] }), 'A find', ['One.']],
    ['a first sentence', card({ lines: ['  You win! The crowd cheers.', 'More.'] }), 'You win!', ['The crowd cheers.', 'More.']],
    ['a quote after the sentence', card({ lines: ['He speaks. "Go."'] }), 'He speaks.', ['"Go."']],
    ['a number after the stop', card({ lines: ['You gain 2.5 gold. 3 left'] }), 'You gain 2.5 gold. 3 left', []],
    ['no lines', card({ chips: [{ tone: 'good', text: '+1 gold' }] }), '', []],
  ])('splits %s', (_name, value, title, body) => {
    expect(splitCardText(value)).toEqual({ title, body });
  });
});
