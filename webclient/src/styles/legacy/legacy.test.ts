import { describe, expect, it } from 'vitest';
import { barColourScheme, barPercent, createPressThrottle, equipmentImage, playerBadges, playerRows, reservedName } from './legacyRules';

describe('bar colours', () => {
  it.each([
    [35, 100, 0, false, 'red'],
    [40, 100, 0, false, 'red'],
    [70, 100, 0, false, 'orange'],
    [99, 100, 0, false, 'damaged'],
    [100, 100, 0, false, 'green'],
    [5, 0, 0, false, 'green'],
    [10, 100, 2.5, false, 'purple'],
    [10, 100, 2.5, true, 'mana'],
  ])('%d of %d, force field %d, mana %s: %s', (value, max, forceField, isMana, scheme) => {
    expect(barColourScheme(value, max, forceField, isMana)).toBe(scheme);
  });

  it('fills a bar within 0 to 100, without dividing by a zero maximum', () => {
    expect([barPercent(50, 100), barPercent(150, 100), barPercent(-5, 100), barPercent(5, 0), barPercent(0, 0)]).toEqual([50, 100, 0, 100, 0]);
  });
});

describe('player badges', () => {
  const titles = (name: string, info: string) => playerBadges(name, info, '#003300').map((badge) => badge.title);

  it.each([
    ['Ann', 'FWK-3', ['Wizard', 'King', 'Fighter']],
    [reservedName.toUpperCase(), 'MW-1', ['Hero of Time', 'Magic-User']],
    ['Bob', 'EAQ', ['Apprentice', 'Queen', 'Elf']],
    ['Cy', 'DBIO x-7', ['Herald of the West', 'Istar', 'Heir of Andúnië', 'Dwarf']],
    // Title letters end at the first blank: the "T" after it is no title.
    ['Di', 'H T-2', ['Halfling']],
    ['Ed', 'ZHG', ['Herald of the West', 'Warden of the Western Isles']],
  ])('%s with %j', (name, info, expected) => {
    expect(titles(name, info)).toEqual(expected);
  });

  it('colours the class badge in the text colour', () => {
    expect(playerBadges('Ann', 'N', '#123456')).toEqual([{ icon: 'ra-pine-tree', title: 'Ent', colour: '#123456' }]);
  });
});

describe('player rows', () => {
  it("puts a repeated name where it last occurs, with its first entry", () => {
    const players = [
      { name: 'Ann', info: 'F-1' },
      { name: 'Bob', info: 'M-1' },
      { name: 'Ann', info: 'W-9' },
      { name: 'Cy', info: 'E-1' },
    ];
    expect(playerRows(players)).toEqual([
      { name: 'Bob', info: 'M-1' },
      { name: 'Ann', info: 'F-1' },
      { name: 'Cy', info: 'E-1' },
    ]);
  });
});

describe('equipment pictures', () => {
  it.each([
    ['classic', 'crown', true, 'images/classic/equipment/crown.Yes.gif'],
    ['modern', 'ring', false, 'images/modern/equipment/ring.No.png'],
    ['../../secret', 'cloak', true, 'images/modern/equipment/cloak.Yes.png'],
    [undefined, 'virgin', false, 'images/modern/equipment/virgin.No.png'],
  ] as const)('set %j, %s carried %s', (set, item, carried, path) => {
    expect(equipmentImage(set, item, carried)).toBe(path);
  });
});

describe('the answer keys throttle', () => {
  /** Timers run by hand, and the buttons the store would hold. */
  function harness() {
    const timers: Array<() => void> = [];
    let buttons: object = {};
    const acted: Array<[number, boolean]> = [];
    const press = createPressThrottle<number>(
      (value, stale) => acted.push([value, stale]),
      () => buttons,
      100,
      { setTimer: (callback) => timers.push(callback) },
    );
    const tick = (): void => timers.shift()?.();
    return { press, tick, acted, newButtons: () => (buttons = {}) };
  }

  it('acts on the first press at once and on the last of the burst when the time has passed', () => {
    const { press, tick, acted } = harness();
    press(1);
    press(2);
    press(3);
    expect(acted).toEqual([[1, false]]);
    tick();
    expect(acted).toEqual([
      [1, false],
      [3, false],
    ]);
    tick();
    press(4);
    expect(acted.at(-1)).toEqual([4, false]);
  });

  it('marks the trailing press stale when new buttons arrived after the first', () => {
    const { press, tick, acted, newButtons } = harness();
    press(0);
    press(1);
    newButtons();
    tick();
    expect(acted).toEqual([
      [0, false],
      [1, true],
    ]);
  });
});
