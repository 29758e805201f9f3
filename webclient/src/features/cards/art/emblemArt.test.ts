import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { bigCardEmblems, emblemRules } from '../emblemRules';
import { EmblemArt, emblemColour } from './EmblemArt';
import { emblemColours } from './emblemColours';
import { emblemDrawings } from './emblemDrawings';

const draw = (name: string, size?: number): string =>
  renderToStaticMarkup(createElement(EmblemArt, size === undefined ? { name } : { name, size }));

/** The path data of a drawing, without its colour. */
const paths = (markup: string): string[] => [...markup.matchAll(/ d="([^"]+)"/g)].map((match) => match[1] as string);

describe('emblems', () => {
  it('has a colour pair and a drawing for each of the seventy-six names, and for every name the card rules give', () => {
    expect(Object.keys(emblemColours)).toHaveLength(76);
    expect(Object.keys(emblemDrawings).sort()).toEqual(Object.keys(emblemColours).sort());
    const ruled = [...emblemRules.map(([, name]) => name), ...bigCardEmblems, 'badge', 'grinch', 'tax', 'chest'];
    for (const name of ruled) expect(emblemColours, name).toHaveProperty(name);
  });

  it('draws every emblem in its own accent over a 48-unit box, hidden from assistive technology', () => {
    for (const name of Object.keys(emblemColours)) {
      const markup = draw(name, 34);
      expect(markup).toContain('width="34" height="34" viewBox="0 0 48 48" aria-hidden="true"');
      expect(markup).toContain(`stroke="${emblemColour(name).accent}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"`);
      expect(paths(markup).length, name).toBeGreaterThan(0);
      for (const d of paths(markup)) expect(d, name).toMatch(/^M[-\d. MLHVCSQTAZmlhvcsqtaz]+$/);
    }
  });

  it('fills the filled parts at .9, and draws twins alike', () => {
    expect(draw('plague')).toContain('fill="#a8c860" fill-opacity="0.9"');
    expect(draw('fight')).not.toContain('fill-opacity');
    for (const [a, b] of [['treasure', 'chest'], ['tax', 'coins'], ['ring', 'onering']] as const) {
      expect(paths(draw(a))).toEqual(paths(draw(b)));
    }
  });

  it('draws an unknown name as a plain circle of radius 14 in the chest accent, at 40 px by default', () => {
    expect(emblemColour('dragonfly')).toEqual({ accent: '#d8b878', glow: '#241c10' });
    expect(emblemColour('constructor')).toEqual(emblemColour('chest'));
    const markup = draw('constructor');
    expect(markup).toContain('width="40" height="40"');
    expect(markup).toContain('stroke="#d8b878"');
    expect(paths(markup)).toEqual(['M10 24a14 14 0 1 0 28 0a14 14 0 1 0 -28 0z']);
  });
});
