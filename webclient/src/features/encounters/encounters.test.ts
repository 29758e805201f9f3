import { describe, expect, it } from 'vitest';
import { fragmentCross, runeHash, runeStrokes } from './encounterArt';
import { encounterAnswerOpen, encounterOnScreen, parseEncounter } from './parseEncounter';
import { toggleTrayWord, turnDial } from './TypedEncounter';

const at = 1_700_000_000_000;
const tag = (rest: string) => `MORVENDEL_ENCOUNTER:${rest}`;

describe('parseEncounter', () => {
  it.each([
    ['marsh with its colon', 'marsh:', { kind: 'marsh', at }],
    ['trailing white space', 'marsh:  \t', { kind: 'marsh', at }],
    ['an ent saying', 'ent:45:the old  saying: holds', { kind: 'ent', seconds: 45, words: ['the', 'old', 'saying:', 'holds'], at }],
    ['an ent with seconds 0', 'ent:0:oak ash', { kind: 'ent', seconds: 60, words: ['oak', 'ash'], at }],
    ['an ent with negative seconds', 'ent:-30:oak', { kind: 'ent', seconds: 60, words: ['oak'], at }],
    ['an ent with endless seconds', 'ent:1e999:oak', { kind: 'ent', seconds: 60, words: ['oak'], at }],
    ['an ent with seconds that are partly a number', 'ent:30s:oak', { kind: 'ent', seconds: 60, words: ['oak'], at }],
    [
      'a lock',
      'lock::mellon,,friend;door; gate ,stone:speak, friend|and enter: now|',
      {
        kind: 'lock',
        seconds: 90,
        dials: [['mellon', 'friend'], ['door'], ['gate', 'stone']],
        clues: ['speak, friend', 'and enter: now'],
        at,
      },
    ],
    ['a fragment', 'fragment:3:4:120:-45:Under the old oak: dig', { kind: 'fragment', dx: 3, dy: 4, x: 120, y: -45, hint: 'Under the old oak: dig', at }],
    ['a fragment of missing and bad numbers', 'fragment:x:2', { kind: 'fragment', dx: 0, dy: 2, x: 0, y: 0, hint: '', at }],
    ['a palantir of sight 0', 'palantir:0:A tower: burning', { kind: 'palantir', sight: 1, text: 'A tower: burning', at }],
    ['a palantir of sight 3', 'palantir:3:Ships', { kind: 'palantir', sight: 3, text: 'Ships', at }],
  ])('reads %s', (_name, rest, record) => {
    expect(parseEncounter(tag(rest), at)).toEqual(record);
  });

  it.each([
    ['marsh without its colon', tag('marsh')],
    ['an unknown kind', tag('dragon:1')],
    ['an ent without words', tag('ent:60:   ')],
    ['an ent without a words field', tag('ent:60')],
    ['a lock of two dials', tag('lock:60:a,b;c:clue')],
    ['a lock with an empty dial', tag('lock:60:a;;c:clue')],
    ['a lock without dials', tag('lock:60')],
    ['another tag', 'MORVENDEL_ENCOUNTERS:marsh:'],
    ['a tag not at the start', ` ${tag('marsh:')}`],
  ])('refuses %s', (_name, line) => {
    expect(parseEncounter(line, at)).toBeUndefined();
  });
});

describe('the answer window and the screen', () => {
  const ent = parseEncounter(tag('ent:60:oak ash'), at);
  it('holds for the seconds plus 15, to the millisecond', () => {
    expect(encounterAnswerOpen(ent, at + 75_000)).toBe(true);
    expect(encounterAnswerOpen(ent, at + 75_001)).toBe(false);
    expect(encounterAnswerOpen(parseEncounter(tag('marsh:'), at), at)).toBe(false);
    expect(encounterAnswerOpen(undefined, at)).toBe(false);
  });

  const none = ['', '', '', '', '', '', '', ''];
  const some = ['', ' Dig ', '', '', '', '', '', ''];
  const marsh = parseEncounter(tag('marsh:'), at);
  it.each([
    ['an untyped one over labelled buttons', marsh, some, undefined, at, true],
    ['an untyped one once its buttons are gone', marsh, none, undefined, at, false],
    ['a typed one in its text prompt', ent, none, 'string', at + 1000, true],
    ['a typed one without a prompt', ent, some, undefined, at + 1000, false],
    ['a typed one after its window', ent, none, 'string', at + 76_000, false],
    ['a typed one in a password prompt', ent, none, 'password', at, false],
  ])('counts %s as drawn: %s', (_name, encounter, buttons, dialogType, now, drawn) => {
    expect(encounterOnScreen(encounter, { buttons, dialogType }, now)).toBe(drawn);
  });
});

describe('the screens', () => {
  it('keeps a repeated word as two tray entries, in the order tapped', () => {
    let tray = toggleTrayWord([], 2);
    tray = toggleTrayWord(tray, 0);
    tray = toggleTrayWord(tray, 1);
    expect(tray).toEqual([2, 0, 1]);
    expect(toggleTrayWord(tray, 0)).toEqual([2, 1]);
  });

  it('turns dials around their ends', () => {
    expect(turnDial(0, -1, 3)).toBe(2);
    expect(turnDial(2, 1, 3)).toBe(0);
    expect(turnDial(0, 1, 1)).toBe(0);
  });

  it.each([
    // Hashes worked out independently; an astral character adds only its first UTF-16 unit.
    ['oak', 109785, [
      { x1: 15, x2: 6, y1: 4, y2: 18 },
      { x1: 6, x2: 15, y1: 18, y2: 18 },
      { x1: 24, x2: 24, y1: 18, y2: 32 },
    ]],
    ['🔥ring', 3882212333, [
      { x1: 15, x2: 6, y1: 4, y2: 18 },
      { x1: 15, x2: 15, y1: 18, y2: 18 },
      { x1: 15, x2: 24, y1: 18, y2: 32 },
    ]],
  ])('draws the rune of %s', (word, hash, strokes) => {
    expect(runeHash(word)).toBe(hash);
    expect(runeStrokes(word)).toEqual(strokes);
  });

  it('wraps the hash of a long word at 2^32', () => {
    expect(runeHash('Mellon friend of the dwarves')).toBe(1010029345);
  });

  it.each([
    [3, 4, { x: 186, y: 37 }],
    [0, 0, { x: 150, y: 85 }],
    [0.5, 0, { x: 180, y: 85 }],
    [-30, 0, { x: 90, y: 85 }],
  ])('puts the cross of (%d, %d) at %j', (dx, dy, cross) => {
    expect(fragmentCross(dx, dy)).toEqual(cross);
  });

  it('places no cross for an endless offset', () => {
    expect(fragmentCross(Number.POSITIVE_INFINITY, 1)).toBeUndefined();
    expect(fragmentCross(1, Number.NaN)).toBeUndefined();
  });
});
