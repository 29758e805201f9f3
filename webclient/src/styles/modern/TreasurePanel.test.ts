// @vitest-environment jsdom
// The treasure panel's cells: gold and gems, or, where mithril is counted, the isle goods.
import { ChakraProvider } from '@chakra-ui/react';
import { createElement as h } from 'react';
import { render, unmountComponentAtNode } from 'react-dom';
import { act } from 'react-dom/test-utils';
import { Provider } from 'react-redux';
import { afterEach, describe, expect, it } from 'vitest';
import { updateCharacter, type CharacterState } from '../../features/character/characterSlice';
import { testStore } from '../../store/testing';
import { TreasurePanel } from './TreasurePanel';

const into = document.createElement('div');
document.body.appendChild(into);
afterEach(() => {
  act(() => {
    unmountComponentAtNode(into);
  });
});

/** Each value cell as label, value and icon, in the order drawn. */
function cellsFor(character: CharacterState): string[] {
  const store = testStore();
  store.dispatch(updateCharacter(character));
  act(() => {
    render(h(Provider, { store }, h(ChakraProvider, null, h(TreasurePanel))), into);
  });
  const grid = into.firstElementChild?.firstElementChild as Element;
  return [...grid.children].map((cell) => {
    const icon = cell.querySelector('i')?.className.replace(/^ra /, '');
    return `${cell.textContent} ${icon}`;
  });
}

const isle = 'The Black Pines';
const goods = { mithril: 12, lembas: 3, athelas: 4, phial: 1, coats: 2 };
const common = ['Sword0 ra-sword', 'Quicksilver0 ra-droplet', 'Experience0 ra-trophy', 'Amulets0 ra-gem-pendant', 'Charms0 ra-ankh'];

describe('the treasure cells', () => {
  it.each<[string, CharacterState, string[]]>([
    [
      'on an isle with the goods: mithril, lembas, the coats, athelas and the phial',
      { location: isle, gold: '500', shield: '7', ...goods },
      ['Mithril12 ra-crystals', 'Lembas3 ra-honeycomb', 'Shield (2 mithril coats)7 ra-shield', ...common, 'Athelas4 ra-leaf', 'Phial1 ra-bottle-vapors'],
    ],
    [
      'one coat is no plural',
      { location: 'The Western Sea', ...goods, coats: 1 },
      ['Mithril12 ra-crystals', 'Lembas3 ra-honeycomb', 'Shield (1 mithril coat)0 ra-shield', ...common, 'Athelas4 ra-leaf', 'Phial1 ra-bottle-vapors'],
    ],
    [
      'no coats: the plain shield',
      { location: isle, ...goods, coats: 0 },
      ['Mithril12 ra-crystals', 'Lembas3 ra-honeycomb', 'Shield0 ra-shield', ...common, 'Athelas4 ra-leaf', 'Phial1 ra-bottle-vapors'],
    ],
    [
      'on an isle before the goods arrive: gold and gems',
      { location: isle, gold: '500', gems: '2' },
      ['Gold500 ra-gold-bar', 'Gems2 ra-gem', 'Shield0 ra-shield', ...common],
    ],
    [
      'the goods elsewhere: gold and gems',
      { location: 'The Shire', gold: '500', ...goods },
      ['Gold500 ra-gold-bar', 'Gems0 ra-gem', 'Shield0 ra-shield', ...common],
    ],
    [
      'poison and sin follow the isle goods',
      { location: isle, ...goods, coats: 0, poison: '0.5', sin: '0.25' },
      [
        'Mithril12 ra-crystals', 'Lembas3 ra-honeycomb', 'Shield0 ra-shield', ...common, 'Athelas4 ra-leaf', 'Phial1 ra-bottle-vapors',
        'Poison0.50 ra-bone-bite', 'Sin0.2500 ra-monster-skull',
      ],
    ],
  ])('%s', (_name, character, cells) => {
    expect(cellsFor(character)).toEqual(cells);
  });

  it('colours the isle goods as their own', () => {
    cellsFor({ location: isle, ...goods });
    const colours = [...into.querySelectorAll('i')].slice(0, 10).map((icon) => getComputedStyle(icon.parentElement as Element).color);
    expect([colours[0], colours[1], colours[8], colours[9]]).toEqual(['rgb(207, 216, 227)', 'rgb(232, 216, 168)', 'rgb(143, 207, 143)', 'rgb(230, 237, 245)']);
  });
});
