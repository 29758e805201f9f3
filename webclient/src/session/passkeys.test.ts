import { describe, expect, it, vi } from 'vitest';
import type { PasskeyRequest } from '../features/dialogs/dialogSlice';
import { createPasskeyFlow, finishInBrowserText, passkeyAcceptedText, statusPollMs } from './passkeyFlow';
import type { PasskeyFlowState } from './passkeyFlow';
import {
  ceremonyFailureText,
  hostWithin,
  isPasskeySite,
  parseOpenPageUrl,
  pollPasskeyStatus,
  postPasskey,
  runPasskeyCeremony,
} from './passkeys';

const ticket = 'ab'.repeat(32);
const site = 'https://morvendel.example';

const json = (status: number, body: string): Response => new Response(body, { status, headers: { 'content-type': 'application/json' } });

describe('the passkey page status', () => {
  it.each([
    ['a status', json(200, '{"status":"new"}'), 'new'],
    ['a finished page', json(200, '{"status":"ok"}'), 'ok'],
    ['an expired ticket', json(200, '{"status":"expired"}'), 'expired'],
    ['a readable answer without a status', json(200, '{"other":1}'), 'expired'],
    ['an HTTP error, even with a readable status in its body', json(500, '{"status":"ok"}'), 'new'],
    ['a 404 with an error text', json(404, '{"error":"Unknown ticket"}'), 'new'],
    ['an unreadable answer', json(200, '<html>'), 'new'],
    ['an answer that is no object', json(200, '"ok"'), 'new'],
  ])('%s', async (_name, response, status) => {
    expect(await pollPasskeyStatus(ticket, () => Promise.resolve(response))).toBe(status);
  });

  it('asks without the cache for the ticket, and a network failure gives new', async () => {
    const fetcher = vi.fn((_input: string, _init?: RequestInit) => Promise.reject(new TypeError('Failed to fetch')));
    expect(await pollPasskeyStatus(ticket, fetcher)).toBe('new');
    expect(fetcher.mock.calls[0]?.[0]).toMatch(new RegExp(`/web-client/passkey/status\\?t=${ticket}$`));
    expect(fetcher.mock.calls[0]?.[1]?.cache).toBe('no-store');
  });

  it('gives new when no answer comes in time, and gives up the question', async () => {
    let aborted = false;
    const never = (_input: string, init?: RequestInit): Promise<Response> =>
      new Promise((_resolve, reject) => {
        init?.signal?.addEventListener('abort', () => {
          aborted = true;
          reject(new DOMException('aborted', 'AbortError'));
        });
      });
    expect(await pollPasskeyStatus(ticket, never, 20)).toBe('new');
    expect(aborted).toBe(true);
  });
});

describe('the passkey service', () => {
  it.each([
    ['the error text of a failed answer', json(409, '{"error":"Ticket used"}'), 'Ticket used'],
    ['the unavailable text without one', json(500, 'oops'), 'The passkey service is unavailable. Try again later.'],
  ])('fails with %s', async (_name, response, text) => {
    await expect(postPasskey('options', { ticket }, () => Promise.resolve(response))).rejects.toThrow(text);
  });

  it('posts JSON and gives the answer of a success', async () => {
    const fetcher = vi.fn((_input: string, _init?: RequestInit) => Promise.resolve(json(200, '{"purpose":"login"}')));
    expect(await postPasskey('options', { ticket }, fetcher)).toEqual({ purpose: 'login' });
    expect(fetcher.mock.calls[0]?.[1]).toMatchObject({ method: 'POST', headers: { 'content-type': 'application/json' }, body: `{"ticket":"${ticket}"}` });
  });

  it('a network failure is the unavailable text', async () => {
    await expect(postPasskey('verify', {}, () => Promise.reject(new TypeError('Failed to fetch')))).rejects.toThrow(
      'The passkey service is unavailable. Try again later.',
    );
  });

  it.each([
    [{ name: 'NotAllowedError', message: 'x' }, 'The passkey prompt was closed or timed out.'],
    [{ name: 'AbortError', message: 'x' }, 'The passkey prompt was closed or timed out.'],
    [{ name: 'InvalidStateError', message: 'x' }, 'That passkey is already registered on this account.'],
    [new Error('The authenticator broke.'), 'The authenticator broke.'],
    [new Error(''), 'The passkey prompt failed.'],
    ['nothing useful', 'The passkey prompt failed.'],
  ])('a refused prompt %j reads %s', (error, text) => {
    expect(ceremonyFailureText(error)).toBe(text);
  });

  it('runs registration for register and authentication otherwise, and verifies the answer', async () => {
    const posted: [string, unknown][] = [];
    const deps = (purpose: string) => ({
      post: (name: 'options' | 'verify', body: unknown) => {
        posted.push([name, body]);
        return Promise.resolve(name === 'options' ? { purpose, options: { challenge: 'c' } } : {});
      },
      register: vi.fn(() => Promise.resolve('registered')),
      authenticate: vi.fn(() => Promise.resolve('authenticated')),
    });
    const register = deps('register');
    await runPasskeyCeremony(ticket, register);
    expect(register.register).toHaveBeenCalledWith({ challenge: 'c' });
    expect(posted.at(-1)).toEqual(['verify', { ticket, response: 'registered' }]);
    const login = deps('login');
    await runPasskeyCeremony(ticket, login);
    expect(login.authenticate).toHaveBeenCalled();
    expect(posted.at(-1)).toEqual(['verify', { ticket, response: 'authenticated' }]);

    const dismissed = { ...deps('verify'), authenticate: () => Promise.reject(Object.assign(new Error('no'), { name: 'NotAllowedError' })) };
    await expect(runPasskeyCeremony(ticket, dismissed)).rejects.toThrow('The passkey prompt was closed or timed out.');
  });
});

describe('where the ceremony runs', () => {
  const domains = ['morvendel.example'];
  it.each([
    ['the site itself', { protocol: 'https:', hostname: 'morvendel.example', webauthn: true }, true],
    ['a subdomain', { protocol: 'https:', hostname: 'play.morvendel.example', webauthn: true }, true],
    ['a look-alike host', { protocol: 'https:', hostname: 'evilmorvendel.example', webauthn: true }, false],
    ['plain http', { protocol: 'http:', hostname: 'morvendel.example', webauthn: true }, false],
    ['a browser without passkeys', { protocol: 'https:', hostname: 'morvendel.example', webauthn: false }, false],
    ['the desktop window', { protocol: 'morvendel:', hostname: 'localhost', webauthn: true }, false],
  ])('%s: %s', (_name, page, expected) => {
    expect(isPasskeySite(page, domains)).toBe(expected);
  });

  it('matches hosts without regard to case', () => {
    expect(hostWithin('Play.Morvendel.Example', 'morvendel.example')).toBe(true);
  });
});

describe('one-time page lines', () => {
  const page = `${site}/reset-password.php?t=${ticket}`;
  it.each([
    ['the site host', `MORVENDEL_OPEN:${page}  `, page],
    ['the site host in capitals', `MORVENDEL_OPEN:https://MORVENDEL.example/reset.php?t=${ticket}`, `${site}/reset.php?t=${ticket}`],
    ['the site with its default port written out', `MORVENDEL_OPEN:https://morvendel.example:443/reset.php?t=${ticket}`, `${site}/reset.php?t=${ticket}`],
    ['a subdomain of the site', `MORVENDEL_OPEN:https://account.morvendel.example/reset.php?t=${ticket}`, undefined],
    ['a look-alike host', `MORVENDEL_OPEN:https://evilmorvendel.example/reset.php?t=${ticket}`, undefined],
    ['a host that only begins like the site', `MORVENDEL_OPEN:https://morvendel.example.evil.test/reset.php?t=${ticket}`, undefined],
    ['a user name in the address', `MORVENDEL_OPEN:https://x@morvendel.example/reset.php?t=${ticket}`, undefined],
    ['a password in the address', `MORVENDEL_OPEN:https://x:y@morvendel.example/reset.php?t=${ticket}`, undefined],
    ['plain http', `MORVENDEL_OPEN:http://morvendel.example/reset.php?t=${ticket}`, undefined],
    ['another port', `MORVENDEL_OPEN:https://morvendel.example:8443/reset.php?t=${ticket}`, undefined],
    ['an upper-case ticket', `MORVENDEL_OPEN:${site}/reset.php?t=${ticket.toUpperCase()}`, undefined],
    ['a second parameter', `MORVENDEL_OPEN:${page}&x=1`, undefined],
    ['another parameter name', `MORVENDEL_OPEN:${site}/reset.php?u=${ticket}`, undefined],
    ['a fragment', `MORVENDEL_OPEN:${page}#top`, undefined],
    ['a bare trailing #', `MORVENDEL_OPEN:${page}#`, undefined],
    ['a path outside the pages', `MORVENDEL_OPEN:${site}/admin/reset.php?t=${ticket}`, undefined],
    ['an upper-case page name', `MORVENDEL_OPEN:${site}/Reset.php?t=${ticket}`, undefined],
    ['two addresses', `MORVENDEL_OPEN:${page} ${page}`, undefined],
    ['no address', 'MORVENDEL_OPEN:', undefined],
  ])('%s', (_name, line, expected) => {
    expect(parseOpenPageUrl(line, site)).toBe(expected);
  });
});

/** A flow over fake timers and fake answers. */
function flowOver(options: { inPage?: boolean; statuses?: string[]; ceremony?: () => Promise<void>; purpose?: PasskeyRequest['purpose'] }) {
  const opened: string[] = [];
  const answers: number[] = [];
  const states: PasskeyFlowState[] = [];
  const statuses = [...(options.statuses ?? [])];
  const ticks: (() => void)[] = [];
  let polls = 0;
  const flow = createPasskeyFlow({
    request: { purpose: options.purpose ?? 'login', ticket },
    inPage: options.inPage ?? false,
    runCeremony: options.ceremony ?? (() => Promise.resolve()),
    openPasskeyPage: (t) => opened.push(t),
    pollStatus: () => {
      polls += 1;
      return Promise.resolve(statuses.shift() ?? 'new');
    },
    setInterval: (callback, ms) => {
      expect(ms).toBe(statusPollMs);
      ticks.push(callback);
      return ticks.length - 1;
    },
    clearInterval: (handle) => {
      ticks[handle as number] = () => {};
    },
    finish: (answer) => answers.push(answer),
    changed: (state) => states.push(state),
  });
  const tick = async (): Promise<void> => {
    for (const callback of [...ticks]) callback();
    await new Promise((resolve) => setTimeout(resolve, 0));
  };
  return { flow, opened, answers, states, tick, polls: () => polls };
}

describe('the passkey dialog in the browser flow', () => {
  it('opens the page with the ticket, polls until the page reports, then presses Done when the server shows it', async () => {
    const run = flowOver({ statuses: ['new', 'new', 'ok'] });
    run.flow.save();
    expect(run.opened).toEqual([ticket]);
    expect(run.flow.state()).toMatchObject({ started: true, message: finishInBrowserText, done: false });
    await run.tick();
    await run.tick();
    expect(run.flow.state().done).toBe(false);
    await run.tick();
    expect(run.flow.state().done).toBe(true);
    await run.tick();
    expect(run.polls()).toBe(3);
    // Buttons without Done first change nothing; then Done is pressed once.
    run.flow.buttons(['Wait', '', '', '', '', '', '', '']);
    expect(run.answers).toEqual([]);
    run.flow.buttons([' Done ', '', '', '', '', '', '', '']);
    run.flow.buttons(['Done', '', '', '', '', '', '', '']);
    expect(run.answers).toEqual([0]);
  });

  it('an expired ticket also ends the polling and leaves the decision to the server', async () => {
    const run = flowOver({ statuses: ['expired'] });
    run.flow.buttons(['Done', '', '', '', '', '', '', '']);
    run.flow.save();
    await run.tick();
    expect(run.answers).toEqual([0]);
  });

  it('"I\'m done in the browser" marks it done without stopping the polling; Open Browser Again reopens', async () => {
    const run = flowOver({});
    run.flow.save();
    run.flow.save();
    expect(run.opened).toEqual([ticket, ticket]);
    run.flow.markDone();
    expect(run.flow.state().done).toBe(true);
    await run.tick();
    expect(run.polls()).toBe(1);
  });

  it.each([
    ['Cancel as the eighth button', ['Go', '', '', '', '', '', '', ' Cancel '], 7],
    ['no Cancel', ['Go', '', '', '', '', '', '', 'Leave'], 0],
    ['no buttons at all', [], 0],
  ])('closing with %s answers %s, once, and stops polling', async (_name, labels, answer) => {
    const run = flowOver({ statuses: ['ok'] });
    run.flow.save();
    run.flow.close(labels);
    run.flow.close(labels);
    await run.tick();
    expect(run.answers).toEqual([answer]);
    expect(run.polls()).toBe(0);
  });
});

describe('the passkey dialog in the page', () => {
  it('a dismissed prompt shows why and lets the player try again; an accepted one is done', async () => {
    let attempt = 0;
    const run = flowOver({
      inPage: true,
      ceremony: () => (attempt++ === 0 ? Promise.reject(new Error('The passkey prompt was closed or timed out.')) : Promise.resolve()),
    });
    run.flow.save();
    expect(run.flow.state()).toMatchObject({ started: true, running: true });
    run.flow.save();
    expect(attempt).toBe(1);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(run.flow.state()).toMatchObject({ started: false, running: false, done: false, message: 'The passkey prompt was closed or timed out.' });
    run.flow.save();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(run.flow.state()).toMatchObject({ done: true, message: passkeyAcceptedText });
    expect(run.opened).toEqual([]);
  });
});
