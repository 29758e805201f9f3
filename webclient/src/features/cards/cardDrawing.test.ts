import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { beforeAll, describe, expect, it } from 'vitest';
import { appearancePalettes } from '../../shared/appearance/palettes';
import { emblemArt } from './art/lazyEmblemArt';
import { CardViewContext } from './cardLook';
import { StoryCard } from './StoryCard';
import type { StoryCard as StoryCardRecord } from './storyCard';
import { storyCardWith as card } from './storyCardFixture';

function draw(value: StoryCardRecord, palette = appearancePalettes.dark): string {
  return renderToStaticMarkup(
    createElement(CardViewContext.Provider, { value: { palette, portraits: false } }, createElement(StoryCard, { card: value })),
  );
}

const texts = (markup: string, className: string): string[] =>
  [...markup.matchAll(new RegExp(`class="${className}"[^>]*>([^<]*)<`, 'g'))].map((match) => match[1] as string);

describe('a story card as drawn', () => {
  // The emblems as players see them once their drawings are in.
  beforeAll(async () => {
    await emblemArt.load();
  });

  it('draws nothing for an empty card, and a card of chips only under an empty title', () => {
    expect(draw(card({ lines: ['  ', ''] }))).toBe('');
    const chipsOnly = draw(card({ chips: [{ tone: 'info', text: 'Quiet' }] }));
    expect(chipsOnly).toContain('class="card-small card-chest"');
    expect(texts(chipsOnly, 'card-title')).toEqual(['']);
    expect(texts(chipsOnly, 'card-chip')).toEqual(['Quiet']);
  });

  it('takes the big layout for a great emblem, with a badge for a boss and the body lines trimmed', () => {
    const big = draw(card({ kind: 'boss', emblem: 'boss', title: 'Smaug', extra: 'Dragon', lines: ['  He wakes.', 'Fire!'] }));
    expect(big).toContain('class="card-big card-boss"');
    expect(big).toContain('width="64" height="64"');
    expect(texts(big, 'card-badge')).toEqual(['Dragon']);
    expect(texts(big, 'card-body card-first')).toEqual(['He wakes.']);
    expect(texts(big, 'card-body')).toEqual(['Fire!']);
    const small = draw(card({ kind: 'find', emblem: 'gem', title: 'A gem', extra: 'Rare', lines: ['  It glints.'] }));
    expect(small).toContain('width="34" height="34"');
    expect(small).not.toContain('card-badge');
    expect(texts(small, 'card-body card-first')).toEqual(['  It glints.']);
  });

  it.each([
    [9, '1 earlier line...', 8],
    [11, '3 earlier lines...', 8],
    [8, undefined, 8],
  ])('folds a fight of %i lines', (count, button, shown) => {
    const markup = draw(card({ kind: 'fight', emblem: 'fight', title: 'The fight', lines: Array.from({ length: count }, (_, i) => `Line ${i + 1}`) }));
    expect(texts(markup, 'card-earlier')).toEqual(button === undefined ? [] : [button]);
    expect(markup.match(/card-fight-line/g)).toHaveLength(shown);
    expect(markup).toContain(`Line ${count}`);
  });

  it('fills the level bar at least 2 %, and tells the level and the next', () => {
    const markup = draw(card({ kind: 'victory', emblem: 'victory', title: 'Victory!', level: 41, percent: 0 }));
    expect(markup).toContain('width:2%');
    expect(markup).toContain('>Level 41<');
    expect(markup).toContain('>0% to 42<');
    expect(draw(card({ kind: 'find', title: 'A find', level: 41, percent: 0 }))).not.toContain('card-level');
    expect(draw(card({ kind: 'victory', title: 'Victory!', level: 41 }))).not.toContain('card-level');
  });

  it('offers Share while the card is offered, and reads "Shared" once shared', () => {
    expect(draw(card({ title: 'Gold', share: true }))).toMatch(/<button[^>]*title="Share this to the forums&#x27; Tales of the Realm"[^>]*>Share<\/button>/);
    expect(draw(card({ title: 'Gold', share: true, shared: true }))).toMatch(/<button[^>]*disabled=""[^>]*title="Shared to the forums"[^>]*>Shared<\/button>/);
    expect(draw(card({ title: 'Gold', share: false }))).not.toContain('card-share');
  });

  // The emblem is the server's word; the stylesheet dresses a card only by an emblem it knows,
  // never by one that spells a class of the card's own layout.
  it.each([
    ['x modern-story-line morvendel-stuck', 'card-small'],
    ['Crown', 'card-small'],
    ['doom"><b', 'card-small'],
    ['big', 'card-small'],
    ['body', 'card-small'],
    ['share', 'card-small'],
    ['toString', 'card-small'],
    ['old-map2', 'card-small'],
    ['gem', 'card-small card-gem'],
    ['crown', 'card-big card-crown'],
  ])('a card of emblem %j has the classes %j', (emblem, classes) => {
    const markup = draw(card({ kind: 'find', emblem, title: 'A find' }));
    expect(/^<div class="([^"]*)"/.exec(markup)?.[1]).toBe(classes);
  });

  it('raises fixed text colours on light palettes only', () => {
    const chip = card({ title: 'Gold', chips: [{ tone: 'good', text: 'Well done' }] });
    expect(draw(chip)).toContain('color:#a8e09a');
    expect(draw(chip, appearancePalettes.light)).not.toContain('color:#a8e09a');
  });
});
