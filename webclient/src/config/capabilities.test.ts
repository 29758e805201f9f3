import { describe, expect, it } from 'vitest';
import {
  hasCapability,
  isWebSiteBuild,
  offersPushAlerts,
  readsRavenReceipts,
  realmOfHost,
  realmTarget,
  sendsDeviceLine,
  sendsResumeLine,
  sendsSigninLine,
  versionWords,
} from './capabilities';
import { clientConfig } from './clientConfig';
import { ServerRealm } from './enums';

describe('the capability words', () => {
  it('this build carries the resume, device and sign-in lines and raven read times', () => {
    expect(sendsResumeLine()).toBe(true);
    expect(sendsDeviceLine()).toBe(true);
    expect(sendsSigninLine()).toBe(true);
    expect(readsRavenReceipts()).toBe(true);
  });

  it('this build offers no push alerts', () => {
    expect(offersPushAlerts()).toBe(false);
  });

  it.each([
    ['stays but not stay', 'desktop-1 stays', 'stay', false],
    ['stay among others', 'desktop-1 resume stay', 'stay', true],
    ['a word inside another', 'desktop-1 resumed', 'resume', false],
    ['runs of white space', 'desktop-1 \t resume\n  device ', 'device', true],
    ['the build word itself is a word', 'desktop-1 resume', 'desktop-1', true],
    ['no empty word', '  desktop-1  ', '', false],
  ])('tests whole words: %s', (_name, version, word, expected) => {
    expect(hasCapability(word, version)).toBe(expected);
  });

  it('tests the three handshake lines and raven reads by whole word', () => {
    const version = 'desktop-1 resumed devices stays ravenreads';
    expect([sendsResumeLine(version), sendsDeviceLine(version), sendsSigninLine(version), readsRavenReceipts(version)]).toEqual([
      false,
      false,
      false,
      false,
    ]);
  });

  it.each([
    ['desktop-1 push', true],
    ['desktop-1 pushy', true],
    ['desktop-1 nopushnotes', true],
    ['desktop-1 resume', false],
  ])('finds push anywhere in %j: %s', (version, expected) => {
    expect(offersPushAlerts(version)).toBe(expected);
  });

  it('splits the version into its words', () => {
    expect(versionWords()).toHaveLength(32);
    expect(versionWords(' a  b\tc ')).toEqual(['a', 'b', 'c']);
  });
});

describe('isWebSiteBuild', () => {
  it.each([
    ['web-1.6.19 push', true],
    ['dev', true],
    ['devtools-x', true],
    ['dev-1.0 resume', true],
    ['desktop-1.6.19 resume', false],
    ['web1.6', false],
    [' dev', false],
  ])('%j: %s', (version, expected) => {
    expect(isWebSiteBuild(version)).toBe(expected);
  });

  it('this build is neither a web nor a dev build', () => {
    expect(isWebSiteBuild()).toBe(false);
  });
});

describe('realm servers', () => {
  it('a realm becomes a target of its host and the game port', () => {
    expect(realmTarget(ServerRealm.Main)).toEqual({ host: clientConfig.realm.main, port: 43302 });
    expect(realmTarget(ServerRealm.Test)).toEqual({ host: clientConfig.realm.test, port: 43302 });
  });

  it('a host maps back to its realm', () => {
    expect(realmOfHost(clientConfig.realm.test)).toBe('test');
    expect(realmOfHost(clientConfig.realm.main)).toBe('main');
    expect(realmOfHost('elsewhere.example')).toBeNull();
  });
});
