// Story cards in the Modern style against the fake realm and its web site: portraits fetched
// once (and the emblem when one is missing), a chip that counts up once, the fight log's fold,
// sharing (and a share that could not be sent), the question and death cards, and screenshots
// of small and big cards in two appearances.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { RealmSession } from '../realm/fakeRealm.ts';
import { PortraitSite } from '../realm/portraitSite.ts';
import { sceneForTests, startScene } from './harness.ts';
import type { Playing } from './harness.ts';
import { answersAfterHandshake, playing, scriptErrors } from './modernScene.ts';
import { drawPortraits } from './portraitArt.ts';
import { shot } from './shots.ts';

let site: PortraitSite;
const scene = sceneForTests(startScene, async (started) => {
  const drawn = ['a-cave-troll', 'smaug', 'a-black-dragon', 'black-dragon', 'old-man-willow'];
  site = new PortraitSite([...drawn, 'a-barrow-wight'], await drawPortraits(started.context, drawn));
  started.realm.portraits = site;
});

const portraitPath = (slug: string): string => `/images/monsters/${slug}.webp`;

/** A client in the realm, with the settings stored before the page loads. */
const inRealm = (settings: Record<string, unknown> = {}): Promise<Playing> =>
  playing(scene, { settings, prepare: (page) => page.setViewportSize({ width: 1320, height: 860 }) });

function lines(session: RealmSession, ...texts: string[]): void {
  for (const text of texts) session.writeLine(text);
}

/** The chat texts the client has sent. */
const chats = (session: RealmSession): string[] =>
  session.packets.flatMap((packet) => (packet.kind === 'chat' ? [packet.value] : []));

test('a monster shows its portrait from the web site, loaded once; a missing one shows the emblem', async () => {
  const { client, session, page } = await inRealm();
  lines(session, 'MORVENDEL_CARD|monster|monster|A Cave Troll', 'The troll lumbers out of the dark.', 'MORVENDEL_CARD_END|bIt blocks the way');
  const portrait = page.locator('.card-small img[alt="A Cave Troll"]');
  await portrait.waitFor();
  await page.waitForFunction(() => {
    const image = document.querySelector<HTMLImageElement>('.card-small img[alt="A Cave Troll"]');
    return image !== null && image.complete && image.naturalWidth === 96;
  });
  assert.equal(await portrait.getAttribute('src'), `${scene.realm.origin}${portraitPath('a-cave-troll')}`);
  assert.deepEqual(await portrait.evaluate((image) => [(image as HTMLElement).offsetWidth, getComputedStyle(image).borderRadius]), [56, '50%']);

  lines(session, 'MORVENDEL_CARD|monster|monster|A Barrow-wight', 'A cold hand.', 'MORVENDEL_CARD_END|');
  const wight = page.locator('.card-small', { hasText: 'A Barrow-wight' });
  await wight.waitFor();
  await wight.locator('svg[data-emblem="monster"]').waitFor();
  assert.equal(await wight.locator('img').count(), 0, 'no portrait for the missing image');

  // The list's other portraits load in idle time a moment later; none is asked for twice.
  const until = Date.now() + 8000;
  while (site.count(portraitPath('old-man-willow')) === 0 && Date.now() < until) await page.waitForTimeout(100);
  assert.equal(site.count(portraitPath('old-man-willow')), 1, 'the list is preloaded');
  assert.equal(site.count(portraitPath('a-cave-troll')), 1);
  assert.equal(site.count(portraitPath('a-barrow-wight')), 1);
  assert.equal(site.count('/monster-portraits.php'), 1);
  assert.deepEqual(scriptErrors(client).filter((text) => !text.includes('404')), []);
  await page.close();
});

test('a big level card counts its gold up once, and not again when rewritten or drawn anew; Share sends /share', async () => {
  const { client, session, page } = await inRealm();
  // Every text the chip shows, as the page draws it.
  await page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as { chipTexts: string[] }).chipTexts = seen;
    new MutationObserver(() => {
      for (const element of Array.from(document.querySelectorAll('.card-rolling'))) {
        const text = element.textContent ?? '';
        if (seen[seen.length - 1] !== text) seen.push(text);
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
  const chipTexts = (): Promise<string[]> => page.evaluate(() => [...(window as unknown as { chipTexts: string[] }).chipTexts]);

  lines(session, 'MORVENDEL_CARD|victory|victory|Victory!', 'The troll falls.', 'MORVENDEL_CARD_END|g+1,250 gold~gLevel 100!|100~40|share');
  const card = page.locator('.card-big');
  await card.waitFor();
  await page.waitForFunction(() => document.querySelector('.card-rolling')?.textContent === '+1,250 gold');
  await page.waitForFunction(() => (document.querySelector<HTMLElement>('.card-rolling')?.style.textShadow ?? '') === 'none');
  const counted = await chipTexts();
  assert.equal(counted[0], '+0 gold');
  assert.equal(counted.at(-1), '+1,250 gold');
  const values = counted.map((text) => Number(text.replace(/[^\d]/g, '')));
  assert.ok(values.length >= 4, `counted in steps: ${counted.join(' | ')}`);
  assert.deepEqual([...values].sort((a, b) => a - b), values, 'the count only rises');
  assert.equal(await card.locator('.card-chip[data-tone="good"]').first().evaluate((chip) => chip.textContent), '+1,250 gold+1,250 gold');
  assert.equal(await card.getByText('40% to 101').count(), 1);
  assert.equal(await card.locator('.card-level-fill').evaluate((fill) => (fill as HTMLElement).style.width), '40%');

  // Share is underlined under the pointer, and only there; once shared, not at all.
  const share = card.getByRole('button', { name: 'Share' });
  const underlined = (button: typeof share) => button.evaluate((element) => getComputedStyle(element).textDecorationLine);
  await page.mouse.move(0, 0);
  assert.equal(await underlined(share), 'none');
  await share.hover();
  assert.equal(await underlined(share), 'underline');
  await share.click();
  await session.waitFor((s) => chats(s).length === 1, 5000, 'the share');
  assert.deepEqual(chats(session), ['/share']);
  assert.ok(session.upstream.includes('4\0/share\0'));
  const shared = card.getByRole('button', { name: 'Shared' });
  await shared.waitFor();
  assert.ok(await shared.isDisabled());
  assert.equal(await shared.getAttribute('title'), 'Shared to the forums');
  await shared.hover();
  assert.equal(await underlined(shared), 'none');

  // Drawn anew in another layout: the chip shows its value at once.
  const before = (await chipTexts()).length;
  await page.setViewportSize({ width: 900, height: 860 });
  await page.locator('.modern-narrow .card-big').waitFor();
  await page.waitForTimeout(1000);
  assert.deepEqual((await chipTexts()).slice(before).filter((text) => text !== '+1,250 gold'), []);
  assert.equal(await page.locator('.card-rolling').textContent(), '+1,250 gold');
  await page.close();
});

test('with reduced motion asked for, no card glows and no chip counts', async () => {
  const { client, session, page } = await inRealm();
  await page.emulateMedia({ reducedMotion: 'reduce' });
  lines(session, 'MORVENDEL_CARD_ONE|find|doom|Mount Doom||g+2,500 gold|');
  const doom = page.locator('.card-big.card-doom');
  await doom.waitFor();
  assert.equal(await doom.evaluate((card) => getComputedStyle(card).animationName), 'none');
  assert.equal(await doom.locator('.card-rolling').textContent(), '+2,500 gold');
  await page.close();
});

test('a fight of eleven lines shows the last eight below "3 earlier lines..."', async () => {
  const { client, session, page } = await inRealm();
  const fight = Array.from({ length: 11 }, (_, i) => (i % 2 === 0 ? `You hit the wolf for ${i + 1} damage.` : `The wolf hits you for ${i}.`));
  lines(session, 'MORVENDEL_CARD|fight|fight|The fight with a wolf', ...fight, 'MORVENDEL_CARD_END|');
  const card = page.locator('.card-small.card-fight');
  await card.getByText('You hit the wolf for 11 damage.').waitFor();
  assert.equal(await card.locator('.card-fight-line').count(), 8);
  assert.deepEqual(
    await card.locator('.card-fight-line').evaluateAll((rows) => rows.slice(0, 2).map((row) => row.getAttribute('data-kind'))), ['hurt', 'hit']);
  await card.getByRole('button', { name: '3 earlier lines...' }).click();
  assert.equal(await card.locator('.card-fight-line').count(), 11);
  assert.equal(await card.getByRole('button', { name: /earlier/ }).count(), 0);
  await page.close();
});

test('Share while the relay is silent says it was not sent and stays usable', async () => {
  const { client, session, page } = await inRealm();
  lines(session, 'MORVENDEL_CARD_ONE|find|gem|A gem||gA fine gem|x|share', 'twin');
  const share = page.locator('.card-small').getByRole('button', { name: 'Share' });
  await share.waitFor();

  scene.realm.holdRelay = true;
  session.drop();
  await page.locator('#morvendel-reconnecting').waitFor();
  await share.click();
  await page.getByRole('status').filter({ hasText: 'Not sent' }).waitFor();
  assert.ok(await share.isEnabled());
  assert.match((await share.getAttribute('title')) ?? '', /not sent/);

  scene.realm.releaseRelay();
  await page.locator('#morvendel-reconnecting').waitFor({ state: 'hidden' });
  await share.click();
  await session.waitFor((s) => chats(s).length === 1, 5000, 'the share after the resume');
  assert.deepEqual(chats(session), ['/share']);
  await page.locator('.card-small').getByRole('button', { name: 'Shared' }).waitFor();
  assert.equal(await page.getByText('Not sent').count(), 0);
  await page.close();
});

test('the question card asks on the open card, and the death card shows its record', async () => {
  const { client, session, page } = await inRealm();
  lines(session, 'MORVENDEL_CARD|find|tax|The toll bridge', 'A troll blocks the bridge.', 'He eyes your purse.');
  session.sendPacket(22, 'How much will you pay?');
  const question = page.locator('.card-question');
  await question.getByText('How much will you pay?').waitFor();
  assert.equal(await question.getByText('The toll bridge').count(), 1);
  assert.equal(await question.getByText('He eyes your purse.').evaluate((line) => getComputedStyle(line).fontStyle), 'italic');
  await page.keyboard.type('12');
  await page.keyboard.press('Enter');
  await session.waitFor((s) => answersAfterHandshake(s).length === 1, 5000, 'the answer');
  assert.deepEqual(answersAfterHandshake(session), ['12']);
  await question.waitFor({ state: 'detached' });

  session.sendPacket(22, 'Pay again?');
  await question.getByRole('button', { name: 'Walk on' }).click();
  await session.waitFor((s) => s.packets.some((packet) => packet.kind === 'cancel'), 5000, 'the cancel');

  lines(session, 'MORVENDEL_CARD_END|', 'MORVENDEL_CARD_ONE|death|death|You have died|Slain by a cave troll|bLost 10 gold|Level 12~Killed 40 orcs~Here lies a brave soul|share', 'twin');
  const death = page.locator('.card-death');
  await death.getByText('Here lies a brave soul').waitFor();
  assert.equal(await death.getByText('Killed 40 orcs').count(), 1);
  assert.equal(await death.getByText('Here lies a brave soul').evaluate((line) => getComputedStyle(line).fontStyle), 'italic');
  await death.getByRole('button', { name: 'Share' }).click();
  await death.getByRole('button', { name: 'Shared' }).waitFor();
  await session.waitFor((s) => chats(s).includes('/share'), 5000, 'the death share');
  await death.getByRole('button', { name: 'Continue' }).click();
  await death.waitFor({ state: 'detached' });
  assert.equal(((await client.state()).storyCard as { death?: unknown }).death, undefined);
  assert.equal(await page.locator('.card-small', { hasText: 'You have died' }).count(), 0, 'the death card never enters the story');
  await page.close();
});

test('small and big cards in the dark, Red Book and high-contrast appearances (screenshots)', async () => {
  for (const appearance of ['dark', 'redbook', 'contrast']) {
    const { client, session, page } = await inRealm({ appearance });
    lines(
      session,
      'You step into the barrow.',
      'MORVENDEL_CARD|monster|monster|A Black Dragon',
      'Smoke curls from its nostrils.',
      'MORVENDEL_CARD_END|iIt has not seen you yet',
      'MORVENDEL_CARD|fight|fight|The fight with a wolf',
      'You hit the wolf for 12 damage.',
      'The wolf hits you for 4.',
      'You cast a Magic Bolt.',
      'You missed!',
      'MORVENDEL_CARD_END|g+40 experience~bLost 2 hits',
      'MORVENDEL_CARD_ONE|find|find|A find|in the heather|g+35 gold~iA chipped cup|',
      'twin',
      'MORVENDEL_CARD|boss|boss|Smaug',
      'The Golden wakes upon his hoard.',
      'MORVENDEL_CARD_END|bFire!|',
      'MORVENDEL_CARD|victory|victory|Victory!',
      'Old Man Willow lets you pass.',
      'MORVENDEL_CARD_END|g+1,250 gold~gLevel 100!|100~40|share',
      'MORVENDEL_CARD_ONE|find|doom|Mount Doom||iThe fire burns|',
    );
    await page.locator('.card-big.card-doom').waitFor();
    await page.waitForFunction(() => Array.from(document.querySelectorAll<HTMLImageElement>('.card-portrait')).every((image) => image.complete));
    await page.setViewportSize({ width: 1320, height: 1500 });
    await page.waitForTimeout(1200);
    await page.locator('.modern-story').evaluate((story) => story.scrollTo(0, 0));
    await page.waitForTimeout(200);
    await shot(page.locator('.modern-story'), `cards-${appearance}-top`);
    await page.locator('.modern-story').evaluate((story) => story.scrollTo(0, story.scrollHeight));
    await page.waitForTimeout(200);
    await shot(page.locator('.modern-story'), `cards-${appearance}-bottom`);
    assert.equal(await page.locator('.card-big img[alt="Smaug"]').evaluate((image) => (image as HTMLElement).offsetWidth), 200);
    assert.equal(await page.locator('.card-small img[alt="A Black Dragon"]').count(), 1);
    if (appearance === 'contrast') {
      // The appearance recolours every card over the emblem's own colours.
      const look = await page.locator('.card-small').first().evaluate((card) => {
        const chip = card.querySelector('.card-chip[data-tone="info"]');
        return [getComputedStyle(card).backgroundImage, getComputedStyle(card).backgroundColor, chip ? getComputedStyle(chip, '::before').content : ''];
      });
      assert.deepEqual(look, ['none', 'rgb(0, 0, 0)', '"● "']);
      assert.equal(await page.locator('.card-big.card-doom').evaluate((card) => getComputedStyle(card).animationName), 'none');
    }
    // A portrait asked for before the site's list arrived may be missing; nothing else may fail.
    assert.deepEqual(scriptErrors(client).filter((text) => !text.includes('404')), []);
    await page.close();
  }
});
