// The scene that `make demo` plays, played through the page as a newcomer would: signing in,
// the story, a button and a question answered in words.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Page } from 'playwright-core';
import { loadScene, stageOn } from '../realm/scenes/scene.ts';
import { handshaken, sceneForTests } from './harness.ts';
import { closeCleanly, startModernScene } from './modernScene.ts';

/** Lets the answer controls' 200 ms lock after the previous answer pass, so a click counts. */
const lockPasses = (page: Page): Promise<void> => page.waitForTimeout(250);

const scene = sceneForTests(startModernScene);

test('first steps: the login prompts, story lines, answer buttons and a text prompt', async () => {
  const { client, session, page } = await handshaken(scene);
  const played = (await loadScene('firstSteps')).play(stageOn(session, 20_000));

  await page.getByText('This realm is a stand-in').waitFor();
  await page.getByRole('textbox').fill('Rowan');
  await page.getByRole('button', { name: 'Ok' }).click();
  const password = page.getByLabel('Password:');
  await password.fill('anything');
  await password.press('Enter');

  await page.getByText('Rain drips from the eaves as Rowan reaches the gates of Bree.').waitFor();
  await lockPasses(page);
  await page.getByRole('button', { name: 'Enter the inn' }).click();
  await page.getByText('The innkeeper looks up from his barrels.').waitFor();

  const errand = page.getByLabel('The innkeeper asks: "And what brings you to Bree?"');
  await errand.fill('An old map');
  await errand.press('Enter');
  await page.getByText('"An old map", he repeats, and nods slowly.').waitFor();
  await lockPasses(page);
  await page.getByRole('button', { name: 'Rest by the fire' }).click();
  await played;
  await page.getByText('You rest. The fire burns low.').waitFor();

  const state = await client.state();
  assert.equal(state.character.name, 'Rowan');
  await closeCleanly(client);
});

test('scenes are files of realm/scenes: an unknown or unsafe name is refused', async () => {
  await assert.rejects(loadScene('noSuchScene'), /Cannot find module|ERR_MODULE_NOT_FOUND/);
  await assert.rejects(loadScene('../fakeRealm'), /no scene is named/);
});
