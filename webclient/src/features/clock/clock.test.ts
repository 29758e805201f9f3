import { describe, expect, it } from 'vitest';
import {
  formatRealmTime,
  isNightMinute,
  parseRealmClockLine,
  parseRealmGoal,
  realmMinuteNow,
  seasonLook,
  timeLeftText,
} from './clockLines';
import type { RealmGoalState } from './realmGoalSlice';

describe('clock lines', () => {
  const now = 1_700_000_000_000;
  it.each([
    [
      'Realm time: 7:05 (Day), Late Spring (Tuilë).',
      { minute: 425, receivedAt: now, season: 'Late Spring (Tuilë)', effects: [], event: null },
    ],
    ['Realm time: 23:59 (Night), Deep Winter.  ', { minute: 1439, receivedAt: now, season: 'Deep Winter', effects: [], event: null }],
    ['Realm date: 3rd of Narvinyë, Year 1042.', { date: '3rd of Narvinyë, Year 1042' }],
    ['Season event: Harvest Moon; +5% gold total.', { event: { name: 'Harvest Moon', effect: '+5% gold' } }],
    ['Season event:  Frost Giants ; wolves roam', { event: { name: 'Frost Giants', effect: 'Wolves roam' } }],
    ['Season effects: more herbs; fewer wolves', { effects: ['More herbs', 'Fewer wolves'] }],
    ['Season effect: quiet roads.', { effects: ['Quiet roads'] }],
    ['Realm time unavailable.', 'reset'],
  ])('%j', (line, expected) => {
    expect(parseRealmClockLine(line, now)).toEqual(expected);
  });

  it.each(['Realm time: 7:5 (Day), Spring.', 'Realm time: 7:05 (Dusk), Spring.', 'Realm time unavailable', 'The realm time: 7:05'])(
    '%j is a story line',
    (line) => expect(parseRealmClockLine(line, now)).toBeUndefined(),
  );
});

describe('the realm time between reports', () => {
  const at = 1_700_000_000_000;
  it('runs one realm minute per five seconds and wraps at midnight', () => {
    const clock = { minute: 1435, receivedAt: at };
    expect(realmMinuteNow(clock, at + 4999)).toBe(1435);
    expect(formatRealmTime(realmMinuteNow(clock, at + 10 * 60_000) as number)).toBe('01:55');
  });

  it('stays within the day when the wall clock steps back', () => {
    expect(realmMinuteNow({ minute: 2, receivedAt: at }, at - 20_000)).toBe(1438);
  });

  it('knows no time before a report', () => {
    expect(realmMinuteNow({ season: 'Spring' }, at)).toBeUndefined();
  });

  it.each([
    [359, true],
    [360, false],
    [1079, false],
    [1080, true],
  ])('minute %i is night: %s', (minute, night) => expect(isNightMinute(minute)).toBe(night));

  it.each([
    [90_061, '1d 1h'],
    [3_660, '1h 1m'],
    [59, '0m'],
    [-500, '0m'],
  ])('%i seconds ahead leaves %s', (ahead, text) => expect(timeLeftText(1_000_000 + ahead, 1_000_000)).toBe(text));

  it('looks up the season by its words, first match winning', () => {
    expect(seasonLook('Late Spring (Tuilë)')).toMatchObject({ icon: 'ra-sprout', name: 'Late Spring', english: 'Tuilë' });
    expect(seasonLook('Frostbloom')).toMatchObject({ icon: 'ra-snowflake', english: '' });
    expect(seasonLook('The Long Dark').icon).toBe('ra-hourglass');
  });
});

describe('the goal tag', () => {
  it('reads progress, target, times and the top hunters', () => {
    expect(parseRealmGoal('MORVENDEL_GOAL:120:500:1700000000:0:Ann=40,Bob=12 ')).toEqual({
      progress: 120,
      target: 500,
      ends: 1700000000,
      bonusUntil: 0,
      top: [
        { name: 'Ann', kills: 40 },
        { name: 'Bob', kills: 12 },
      ],
    });
  });

  it.each([
    ['Ann=x', [{ name: 'Ann', kills: 0 }]],
    ['a=b=7,,=5,Cy', [{ name: 'a=b', kills: 7 }, { name: 'Cy', kills: 0 }]],
    ['', []],
  ])('top list %j', (top, expected) => {
    expect((parseRealmGoal(`MORVENDEL_GOAL:1:2:3:4:${top}`) as RealmGoalState).top).toEqual(expected);
  });

  it.each(['MORVENDEL_GOAL:1:x:3:4:', 'MORVENDEL_GOAL:1:2:3:', 'MORVENDEL_GOAL:-1:2:3:4:'])('%j is no goal', (line) =>
    expect(parseRealmGoal(line)).toBeUndefined(),
  );
});
