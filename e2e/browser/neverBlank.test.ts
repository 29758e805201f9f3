// The client never goes blank: lines a hostile server can send are drawn (or left out) without
// emptying the page, and a part of the page that fails to draw shows a short notice while the
// rest of the client plays on, in every style.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Page } from 'playwright-core';
import { addPlayer, chatActivate, chatLine } from '../realm/social.ts';
import type { RealmSession } from '../realm/fakeRealm.ts';
import type { ClientPage } from './harness.ts';
import { sceneForTests } from './harness.ts';
import { answersAfterHandshake, closeCleanly, lockPasses, playing, scriptErrors, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

const phone = { viewport: { width: 420, height: 560 } };
const desk = { viewport: { width: 1320, height: 860 } };

/** The page's test hook that breaks and mends a part by the name its notice gives. */
const breakPart = (page: Page, part: string): Promise<unknown> =>
  page.evaluate(`window.__MORVENDEL_TEST__.parts.break(${JSON.stringify(part)})`);
const mendPart = (page: Page, part: string): Promise<unknown> => page.evaluate(`window.__MORVENDEL_TEST__.parts.mend(${JSON.stringify(part)})`);

/** The game still plays: a new story line shows, and an answer button sends its answer. */
async function stillPlays(client: ClientPage, session: RealmSession, storyLine: string): Promise<void> {
  const { page } = client;
  const answered = answersAfterHandshake(session).length;
  session.writeLine(storyLine);
  await page.getByText(storyLine).first().waitFor();
  session.sendPacket(20, 'Onward', '', '', '', '', '', '', '');
  await lockPasses(client);
  await page.getByRole('button', { name: /Onward/ }).first().click();
  await session.waitFor((s) => answersAfterHandshake(s).length === answered + 1, 5000, 'the answer');
  assert.equal(answersAfterHandshake(session).at(-1), '0');
}

test('the lines that blanked the page leave the Modern client playing', async () => {
  for (const context of [desk, phone]) {
    const { client, session, page } = await playing(scene, { context });
    chatActivate(session);
    addPlayer(session, 'Bob', 'F-3');
    if (context === phone) await page.getByRole('button', { name: 'Chat' }).click();
    await page.getByPlaceholder('Say something…').waitFor();

    // Code spans and escaped line ends by the ten thousand overflowed the stack; brackets and
    // emphasis held the page for minutes; a look-alike host showed no hint.
    chatLine(session, `(3) - Bob: ${'`a` '.repeat(80_000)}`);
    chatLine(session, `(3) - Bob: ${'a\\\r'.repeat(80_000)}`);
    chatLine(session, `(3) - Bob: ${'['.repeat(200_000)}`);
    chatLine(session, `(3) - Bob: ${'*a*b'.repeat(32_000)}`);
    chatLine(session, '(3) - Bob: [https://аpple.com](https://аpple.com)');
    chatLine(session, '(3) - Bob: still here');
    const chat = page.getByRole('log', { name: 'Chat' });
    await chat.getByText('still here').waitFor({ timeout: 10_000 });
    await chat.getByText('(xn--pple-43d.com)').waitFor();
    await shot(page, `never-blank-chat-${context.viewport.width}`);

    // An authenticator address no QR code can hold: the password prompt shows without a code.
    session.writeLine(`MORVENDEL_MFA_SETUP:otpauth://totp/Morvendel:Ann?secret=${'A'.repeat(2930)}`);
    session.sendPacket(25, 'Your password:');
    const prompt = page.getByRole('dialog');
    const field = prompt.getByLabel('Your password:');
    await field.waitFor();
    assert.equal(await prompt.locator('svg').count(), 0, 'no QR code');
    await shot(page, `never-blank-password-${context.viewport.width}`);
    await field.fill('mellon');
    await field.press('Enter');
    await session.waitFor((s) => answersAfterHandshake(s).at(-1) === 'mellon', 5000, 'the password');
    await prompt.waitFor({ state: 'hidden' });

    if (context === phone) await page.getByRole('button', { name: 'Adventure' }).click();
    await stillPlays(client, session, 'The road goes ever on.');
    assert.equal(await page.locator('.part-failed').count(), 0, 'no part failed');
    await closeCleanly(client);
  }
});

for (const style of ['modern', 'legacy', 'terminal', 'java', 'original']) {
  test(`in the ${style} style a chat that fails to draw shows its notice, and the rest plays on`, async () => {
    const { client, session, page } = await playing(scene, { settings: { uiStyle: style } });
    chatActivate(session);
    await breakPart(page, 'The chat');
    chatLine(session, '(3) - Bob: can anyone hear me?');
    const notice = page.getByRole('alert').filter({ hasText: 'The chat could not be shown.' });
    await notice.waitFor();
    assert.equal(await page.locator('.part-failed-floating').count(), 0, 'the notice stands in the chat’s place');
    await shot(page, `never-blank-${style}-notice`);

    await stillPlays(client, session, 'The road goes ever on.');

    // Once mended, the chat comes back with what arrived meanwhile.
    await mendPart(page, 'The chat');
    await notice.getByRole('button', { name: 'Try again' }).click();
    await page.getByText('can anyone hear me?').first().waitFor();
    assert.equal(await page.locator('.part-failed').count(), 0);
    // The failure is logged, and nothing else went wrong.
    assert.ok(scriptErrors(client).some((text) => text.includes('The chat could not be drawn:')));
    assert.deepEqual(
      scriptErrors(client).filter((text) => !text.includes('The chat was broken on purpose') && !text.includes('The chat could not be drawn:')),
      [],
    );
    await client.page.context().close();
  });
}

test('a dialog that fails floats its notice; closing it cancels the question, and the next dialog shows', async () => {
  for (const context of [desk, phone]) {
    const { client, session, page } = await playing(scene, { context });
    await breakPart(page, 'Part of this window');
    session.sendPacket(22, 'What is your name?');
    // Only the body failed: the frame and its buttons stay.
    const dialog = page.getByRole('dialog');
    await dialog.getByText('Part of this window could not be shown.').waitFor();
    await shot(page, `never-blank-dialog-body-${context.viewport.width}`);
    await dialog.getByRole('button', { name: 'Close' }).click();
    await session.waitFor((s) => s.packets.some((packet) => packet.kind === 'cancel'), 5000, 'the cancel');
    await mendPart(page, 'Part of this window');

    // The whole dialog fails: its notice floats, and closing it cancels the question.
    session.sendPacket(22, 'What is your quest?');
    await page.getByRole('dialog').getByLabel('What is your quest?').waitFor();
    await breakPart(page, 'This window');
    const notice = page.getByRole('alert').filter({ hasText: 'This window could not be shown.' });
    await notice.waitFor();
    assert.equal(await page.getByRole('dialog').count(), 0);
    assert.equal(await page.locator('.part-failed-floating').count(), 1);
    await shot(page, `never-blank-dialog-${context.viewport.width}`);
    await mendPart(page, 'This window');
    await notice.getByRole('button', { name: 'Close' }).click();
    await session.waitFor((s) => s.packets.filter((packet) => packet.kind === 'cancel').length === 2, 5000, 'the second cancel');
    await notice.waitFor({ state: 'hidden' });
    assert.equal((await client.state()).dialog.type, undefined);

    session.sendPacket(22, 'What is your favourite colour?');
    await page.getByRole('dialog').getByLabel('What is your favourite colour?').waitFor();
    await page.keyboard.press('Escape');
    await session.waitFor((s) => s.packets.filter((packet) => packet.kind === 'cancel').length === 3, 5000, 'the third cancel');
    await stillPlays(client, session, 'The road goes ever on.');
    await client.page.context().close();
  }
});
