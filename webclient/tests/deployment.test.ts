// Deployment values: read from the file shared with the native build, checked, overridden
// by the environment, and compiled into the client.
import { fileURLToPath } from 'node:url';
import { describe, expect, it, vi } from 'vitest';
import { deployment, testRunSiteOrigin } from '../src/config/deployment';
import { clientDeployment, loadDeployment, normalizeOrigin, parseDeployment } from '../tools/deployment';

const file = fileURLToPath(new URL('../../context/deployment.json', import.meta.url));

const document = {
  siteOrigin: 'https://morvendel.example',
  mainRealmHost: 'main.morvendel.example',
  testRealmHost: 'test.morvendel.example',
  appIdentifier: 'example.morvendel.play',
  updateFolder: 'desktop',
  updaterPubkey: 'RWTkey',
  devAddress: 'http://127.0.0.1:5174/',
};

describe('the compiled deployment values', () => {
  it('are the shared file with the environment applied, without the development address', () => {
    expect(deployment).toEqual(clientDeployment(loadDeployment(file, process.env), false));
    expect(deployment.devAddress).toBe('');
  });

  it('are frozen', () => {
    expect(Object.isFrozen(deployment)).toBe(true);
  });
});

describe("a test run's own site", () => {
  it('replaces the compiled site when given, and only then', () => {
    expect(testRunSiteOrigin('https://morvendel.example', undefined)).toBe('https://morvendel.example');
    expect(testRunSiteOrigin('https://morvendel.example', 'http://127.0.0.1:41234')).toBe('http://127.0.0.1:41234');
  });

  it.each([
    ['a path', 'http://127.0.0.1:41234/relay'],
    ['a trailing slash', 'http://127.0.0.1:41234/'],
    ['another scheme', 'ws://127.0.0.1:41234'],
    ['no URL', 'localhost'],
    ['no text', 41234],
    ['null', null],
  ])('refuses %s', (_what, given) => {
    expect(() => testRunSiteOrigin('https://morvendel.example', given)).toThrow(/is not an http or https origin/);
  });

  it('is what the page of a test build takes as its site when set before the page starts', async () => {
    globalThis.__MORVENDEL_TEST_SITE_ORIGIN__ = 'http://127.0.0.1:41234';
    try {
      vi.resetModules();
      const fresh = await import('../src/config/deployment');
      expect(fresh.siteOrigin).toBe('http://127.0.0.1:41234');
    } finally {
      globalThis.__MORVENDEL_TEST_SITE_ORIGIN__ = undefined;
    }
  });
});

describe('parseDeployment', () => {
  it('takes the document as it is', () => {
    expect(parseDeployment(document)).toEqual(document);
  });

  it('lets MORVENDEL_SITE_ORIGIN point the site at a loopback fake relay', () => {
    const parsed = parseDeployment(document, { MORVENDEL_SITE_ORIGIN: 'http://127.0.0.1:43380' });
    expect(parsed.siteOrigin).toBe('http://127.0.0.1:43380');
    expect(parsed.mainRealmHost).toBe(document.mainRealmHost);
  });

  it('ignores an empty override', () => {
    expect(parseDeployment(document, { MORVENDEL_SITE_ORIGIN: '' }).siteOrigin).toBe(document.siteOrigin);
  });

  it('refuses a non-https site origin in a release build', () => {
    expect(() => parseDeployment(document, { MORVENDEL_SITE_ORIGIN: 'http://127.0.0.1:43380', MORVENDEL_RELEASE: '1' })).toThrow(
      /release build needs an https siteOrigin/,
    );
    expect(parseDeployment(document, { MORVENDEL_RELEASE: '1' }).siteOrigin).toBe(document.siteOrigin);
  });

  it.each([
    ['a value that is not a text', { ...document, updateFolder: 3 }, /updateFolder must be a text/],
    ['a missing value', { ...document, devAddress: undefined }, /devAddress must be a text/],
    ['a realm host that is not a host name', { ...document, testRealmHost: 'test realm' }, /testRealmHost/],
    ['the same host for both realms', { ...document, testRealmHost: 'MAIN.morvendel.example' }, /must differ/],
    ['a document that is not an object', [document], /JSON object/],
  ])('refuses %s', (_name, doc, message) => {
    expect(() => parseDeployment(doc)).toThrow(message);
  });
});

describe('normalizeOrigin', () => {
  it.each([
    ['https://morvendel.example', 'https://morvendel.example'],
    ['https://morvendel.example/', 'https://morvendel.example'],
    ['http://127.0.0.1:43380', 'http://127.0.0.1:43380'],
  ])('takes %s', (text, origin) => {
    expect(normalizeOrigin(text)).toBe(origin);
  });

  it.each(['morvendel.example', 'ftp://morvendel.example', 'https://morvendel.example/web-client/', 'https://a@morvendel.example', 'https://morvendel.example?x=1'])(
    'refuses %s',
    (text) => {
      expect(() => normalizeOrigin(text)).toThrow();
    },
  );
});

describe('clientDeployment', () => {
  it('keeps the development address only for development builds', () => {
    expect(clientDeployment(document, true).devAddress).toBe(document.devAddress);
    expect(clientDeployment(document, false)).toEqual({ ...document, devAddress: '' });
  });
});
