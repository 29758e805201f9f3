// Passkeys, one-time pages and authenticator setup in the client as the program runs it: the
// passkey page opens in the system browser with its ticket, the site's status endpoint tells
// when it is done, and the server's button is pressed for the player; one-time pages go to the
// browser only from the web site; a pending request does not outlive its connection.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import type { Page } from 'playwright-core';
import { PasskeySite } from '../realm/passkeySite.ts';
import { stubCalls } from './desktopStub.ts';
import { handshaken, sceneForTests, until } from './harness.ts';
import type { ClientPage, Playing } from './harness.ts';
import { answersAfterHandshake, scriptErrors } from './modernScene.ts';

import { startSessionScene } from './sessionScene.ts';
import { shot } from './shots.ts';

const ticket = '7c'.repeat(32);
const otherTicket = '8d'.repeat(32);

/** How long a wait here may take: the client asks the status endpoint every two seconds. */
const statusWait = 15_000;

let site: PasskeySite;
// Registered first, so that the site's slow answers are called off before the scene closes.
after(() => {
  site?.stop();
});
const scene = sceneForTests(startSessionScene, (started) => {
  site = new PasskeySite(started.realm);
});

/** The client at the realm's login screen. */
async function atLogin(): Promise<Playing> {
  const atStart = await handshaken(scene);
  const { client, session } = atStart;
  session.writeLine('Welcome to Morvendel.');
  session.sendPacket(20, 'Log In', 'Passkey Login', 'New Account', '', '', '', '', '');
  await client.waitForState((state) => state.buttons[1] === 'Passkey Login', 'the login buttons');
  return atStart;
}

const openedLinks = async (page: Page): Promise<string[]> =>
  (await stubCalls(page)).filter((call) => call.cmd === 'plugin:opener|open_url').map((call) => String(call.args.url));

const passkeyDialog = (page: Page, title: string) => page.getByRole('dialog', { name: title });

async function finish(client: ClientPage): Promise<void> {
  assert.deepEqual(scriptErrors(client).filter((text) => !/status of 5\d\d/.test(text)), []);
  await client.page.context().close();
}

test('passkey login from the login screen: the browser opens the passkey page, the status endpoint says done, and Done is pressed', async () => {
  const { client, session, page } = await atLogin();
  // A still-new page, an HTTP error whose body reads like a finished one, an unreadable answer, then done.
  site.statusAnswers = [
    { kind: 'json', body: { status: 'new' } },
    { kind: 'json', status: 500, body: { status: 'ok' } },
    { kind: 'unreadable' },
    { kind: 'json', body: { status: 'ok' } },
  ];
  session.writeLine(`MORVENDEL_PASSKEY:login:${ticket}`);
  const dialog = passkeyDialog(page, 'Log in with a passkey');
  await dialog.waitFor();
  assert.ok(await dialog.getByText('The desktop app opens a secure Morvendel page in your web browser for this step.').isVisible());
  await shot(page, 'passkey-login');

  await dialog.getByRole('button', { name: 'Open Browser' }).click();
  assert.deepEqual(await until(() => openedLinks(page), (links) => links.length > 0, 'the browser opened', statusWait), [
    `${scene.realm.origin}/web-client/passkey.html#t=${ticket}`,
  ]);
  await dialog.getByText('Finish in your web browser. This window continues by itself when you are done.').waitFor();
  assert.ok(await dialog.getByRole('button', { name: 'Open Browser Again' }).isVisible());
  await shot(page, 'passkey-browser');

  await until(() => site.seen('status').length, (count) => count >= 4, 'four status questions', 20_000);
  const asked = site.seen('status');
  assert.ok(asked.every((request) => request.query === `?t=${ticket}` && request.method === 'GET'));
  // Done: the save button is gone, and the dialog waits for the server's Done.
  await until(() => dialog.getByRole('button', { name: /Open Browser/ }).count(), (count) => count === 0, 'the step done', statusWait);
  assert.equal(answersAfterHandshake(session).length, 0, 'nothing pressed before the server shows Done');
  const polled = site.seen('status').length;

  session.sendPacket(20, 'Done', '', '', '', '', '', '', 'Cancel');
  await session.waitFor((s) => answersAfterHandshake(s).length > 0, 10_000, 'the pressed button');
  assert.deepEqual(answersAfterHandshake(session), ['0']);
  await dialog.waitFor({ state: 'hidden' });
  const state = await client.state();
  assert.equal((state.dialog as { passkeyRequest?: unknown }).passkeyRequest, undefined);
  await new Promise((resolve) => setTimeout(resolve, 2_500));
  assert.equal(site.seen('status').length, polled, 'no status question after the status said done');
  await finish(client);
});

test('closing the passkey dialog presses Cancel when the server offers it as the eighth button, else the first', async () => {
  site.statusAnswers = [{ kind: 'slow', ms: 60_000, body: { status: 'ok' } }];
  const { client, session, page } = await atLogin();
  session.sendPacket(20, 'Log In', 'Passkey Login', '', '', '', '', '', 'Cancel');
  await client.waitForState((state) => state.buttons[7] === 'Cancel', 'the Cancel button');
  session.writeLine(`MORVENDEL_PASSKEY:verify:${ticket}`);
  const dialog = passkeyDialog(page, 'Approve with your passkey');
  await dialog.getByRole('button', { name: 'Open Browser' }).click();
  // A status question that hangs holds nothing up: the player can still leave.
  await until(() => site.seen('status').length, (count) => count > 0, 'a status question', statusWait);
  await dialog.getByRole('button', { name: 'Cancel' }).click();
  await session.waitFor((s) => answersAfterHandshake(s).length > 0, 10_000, 'the pressed button');
  assert.deepEqual(answersAfterHandshake(session), ['7']);

  session.sendPacket(20, 'Log In', 'Passkey Login', '', '', '', '', '', '');
  await client.waitForState((state) => state.buttons[0] === 'Log In', 'buttons without Cancel');
  session.writeLine(`MORVENDEL_PASSKEY:register:${otherTicket}`);
  await passkeyDialog(page, 'Add a passkey').waitFor();
  await page.keyboard.press('Escape');
  await session.waitFor((s) => answersAfterHandshake(s).length > 1, 10_000, 'the second pressed button');
  assert.deepEqual(answersAfterHandshake(session), ['7', '0']);
  await finish(client);
});

test('a pending passkey request ends with its connection: the Farewell leaves no passkey dialog to press a button later', async () => {
  const { client, session, page } = await atLogin();
  session.writeLine(`MORVENDEL_PASSKEY:login:${ticket}`);
  await passkeyDialog(page, 'Log in with a passkey').waitFor();
  session.sendPacket(3);
  session.close(1000);
  await client.waitForState((state) => state.dialog.type === 'connectionClosed', 'the Farewell');
  const state = await client.state();
  assert.equal((state.dialog as { passkeyRequest?: unknown }).passkeyRequest, undefined);
  assert.equal(await passkeyDialog(page, 'Log in with a passkey').count(), 0);
  await finish(client);
});

test('one-time pages on the web site open in the browser at once; others are dropped without a word', async () => {
  const { client, session, page } = await atLogin();
  const origin = scene.realm.origin;
  const good = `${origin}/reset-password.php?t=${ticket}`;
  const site = new URL(origin);
  for (const bad of [
    `http://x@${site.host}/reset-password.php?t=${ticket}`,
    `http://${site.hostname}.evil.test:${site.port}/reset-password.php?t=${ticket}`,
    `${origin}/reset-password.php?t=${ticket}#`,
    `${origin}/reset-password.php?t=${ticket}&again=1`,
  ]) {
    session.writeLine(`MORVENDEL_OPEN:${bad}`);
  }
  session.writeLine(`MORVENDEL_OPEN:${good}`);
  session.writeLine('The page is on its way.');
  await client.waitForState((state) => state.messages.includes('The page is on its way.'), 'the story line after them');
  assert.deepEqual(await until(() => openedLinks(page), (links) => links.length > 0, 'the page opened', statusWait), [good]);
  assert.ok(!(await client.state()).messages.some((line) => line.startsWith('MORVENDEL_OPEN')), 'every such line is consumed');
  await finish(client);
});

test('an authenticator set-up shows its QR code on the next password prompt only', async () => {
  const { client, session, page } = await atLogin();
  session.writeLine('MORVENDEL_MFA_SETUP:otpauth://totp/Morvendel:wren?secret=JBSWY3DPEHPK3PXP&issuer=Morvendel');
  session.writeLine('MORVENDEL_MFA_SETUP:https://not-an-authenticator.example/');
  session.sendPacket(22, 'What is your favourite colour?');
  const prompt = page.getByRole('dialog');
  await prompt.getByText('What is your favourite colour?').waitFor();
  assert.equal(await prompt.locator('svg').count(), 0, 'no QR code on a text prompt');
  await page.keyboard.press('Escape');
  await prompt.waitFor({ state: 'hidden' });

  session.writeLine('MORVENDEL_MFA_SETUP:otpauth://totp/Morvendel:wren?secret=JBSWY3DPEHPK3PXP&issuer=Morvendel');
  session.sendPacket(25, 'Your password:');
  await prompt.getByText('Your password:').waitFor();
  const code = prompt.locator('svg').first();
  assert.deepEqual([await code.getAttribute('width'), await code.getAttribute('height')], ['220', '220']);
  // The quiet margin: the first dark module (the finder's corner) sits four modules in from the edge.
  const drawn = await code.locator('path').last().getAttribute('d');
  assert.match(drawn ?? '', /^M4 4/);
  assert.ok(await prompt.getByText('Scan with your authenticator app, or enter the Base32 setup key shown in the message panel.').isVisible());
  await shot(page, 'authenticator-setup');
  assert.ok((await client.state()).messages.includes('MORVENDEL_MFA_SETUP:https://not-an-authenticator.example/'), 'another address is a story line');
  await finish(client);
});
