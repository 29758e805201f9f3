// The Modern style's look: the appearance follows the settings live without reconnecting, the
// other styles keep the dark palette, and each layout and appearance lays its panels out
// without overlap, with screenshots.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Page } from 'playwright-core';
import type { ClientPage } from './harness.ts';
import { sendIsleGoods, sendLocation, sendRealm, sendRealmClock } from '../realm/world.ts';
import { handshaken, sceneForTests } from './harness.ts';
import { busyScene, closeCleanly, playing, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

/** Replaces the settings as the settings dialog does: the whole object, stored and dispatched. */
async function updateSettings(page: Page, settings: Record<string, unknown>): Promise<void> {
  await page.evaluate((next) => {
    const hook = window.__MORVENDEL_TEST__ as unknown as { store: { dispatch(action: unknown): void } };
    localStorage.setItem('morvendel.desktop.settings', JSON.stringify(next));
    hook.store.dispatch({ type: 'settings/update', payload: next });
  }, settings);
}

const documentLook = (page: Page) =>
  page.evaluate(() => {
    const root = document.documentElement;
    return {
      appearance: root.getAttribute('data-appearance'),
      night: root.style.getPropertyValue('--mor-night'),
      gold: root.style.getPropertyValue('--mor-gold'),
      goldRgb: root.style.getPropertyValue('--mor-gold-rgb'),
      scheme: root.style.colorScheme,
      wrapper: document.querySelector('#root > div')?.className ?? '',
    };
  });

test('switching the appearance live rewrites the document variables and never reconnects', async () => {
  const { client, session } = await playing(scene);
  const connections = scene.realm.connections.length;

  assert.deepEqual(await documentLook(client.page), {
    appearance: 'dark',
    night: '#0f121a',
    gold: '#d9b04d',
    goldRgb: '217 176 77',
    scheme: '',
    wrapper: 'ui-modern',
  });

  await updateSettings(client.page, { appearance: 'redbook' });
  assert.deepEqual(await documentLook(client.page), {
    appearance: 'redbook',
    night: '#efe3c6',
    gold: '#9b2318',
    goldRgb: '155 35 24',
    scheme: 'light',
    wrapper: 'ui-modern',
  });
  const body = await client.page.evaluate(() => getComputedStyle(document.body).backgroundImage);
  assert.match(body, /repeating-linear-gradient/, 'the Red Book shows its paper');

  await updateSettings(client.page, { appearance: 'contrast' });
  const contrast = await documentLook(client.page);
  assert.equal(contrast.appearance, 'contrast');
  assert.equal(contrast.gold, '#ffd400');
  assert.equal(await client.page.evaluate(() => getComputedStyle(document.documentElement).fontSize), '18px');

  // Another style keeps the dark palette whatever the appearance, and its own wrapper.
  await updateSettings(client.page, { appearance: 'contrast', uiStyle: 'terminal' });
  const terminal = await documentLook(client.page);
  assert.equal(terminal.appearance, 'dark');
  assert.equal(terminal.night, '#0f121a');
  assert.equal(terminal.wrapper, 'ui-terminal');

  await updateSettings(client.page, { appearance: 'light' });
  assert.equal((await documentLook(client.page)).appearance, 'light');
  await client.page.getByText('Thalion').first().waitFor();

  // Still the one session: nothing reconnected, and the story and character stayed.
  session.writeLine('Still here.');
  await client.page.getByText('Still here.').waitFor();
  assert.equal(scene.realm.connections.length, connections);
  assert.equal((await client.state()).character.name, 'Thalion');
  await closeCleanly(client);
});

test('the modern theme\'s gold scroll bars are in every style it draws, in lists and dialogs; the legacy theme\'s styles keep theirs', async () => {
  const { client, session, page } = await playing(scene);
  for (let line = 1; line <= 80; line += 1) session.writeLine(`${line}. The wind moves through the trees.`);
  await page.getByText('80. The wind moves through the trees.').waitFor();
  const styles = [
    { uiStyle: 'modern', scroller: '.modern-story', gold: true },
    { uiStyle: 'terminal', scroller: '.term-screen', gold: true },
    { uiStyle: 'original', scroller: '.orig-story', gold: true },
    { uiStyle: 'java', scroller: '.morj-msgs', gold: false },
  ];
  for (const { uiStyle, scroller, gold } of styles) {
    await updateSettings(page, { uiStyle });
    await page.locator(scroller).waitFor();
    // The screen's own bar, and the bar of a box in the page's body, where dialogs are placed. A
    // standard scroll bar width or colour would set the browser's bars in place of these.
    const [scrolls, ...bars] = await page.evaluate((selector) => {
      const screen = document.querySelector(selector)!;
      const inBody = document.body.appendChild(document.createElement('div'));
      const looks = [screen, inBody].map((element) => ({
        width: getComputedStyle(element, '::-webkit-scrollbar').width,
        thumb: getComputedStyle(element, '::-webkit-scrollbar-thumb').backgroundColor,
        radius: getComputedStyle(element, '::-webkit-scrollbar-thumb').borderTopLeftRadius,
        track: getComputedStyle(element, '::-webkit-scrollbar-track').backgroundColor,
        standard: `${getComputedStyle(element).scrollbarWidth} ${getComputedStyle(element).scrollbarColor}`,
      }));
      inBody.remove();
      return [screen.scrollHeight > screen.clientHeight, ...looks] as const;
    }, scroller);
    assert.ok(scrolls, `${uiStyle}: the story scrolls`);
    const modernBar = { width: '10px', thumb: 'rgba(217, 176, 77, 0.25)', radius: '8px', track: 'rgba(0, 0, 0, 0)', standard: 'auto auto' };
    for (const [where, bar] of [['screen', bars[0]], ['body', bars[1]]] as const) {
      if (gold) assert.deepEqual(bar, modernBar, `${uiStyle} ${where}`);
      else assert.ok(bar?.width !== modernBar.width && bar?.thumb !== modernBar.thumb, `${uiStyle} ${where}: ${JSON.stringify(bar)}`);
    }
  }
  await closeCleanly(client);
});

test('the device scheme decides the look of "As my device"', async () => {
  const { client } = await handshaken(scene, { context: { colorScheme: 'light' }, settings: { appearance: 'system' } });
  await client.page.waitForFunction(() => document.documentElement.getAttribute('data-appearance') === 'light');
  await client.page.emulateMedia({ colorScheme: 'dark' });
  await client.page.waitForFunction(() => document.documentElement.getAttribute('data-appearance') === 'dark');
  await client.page.context().close();
});

/** Panels that overlap one another, or that reach outside the window. */
async function layoutFaults(client: ClientPage): Promise<string[]> {
  return client.page.evaluate(() => {
    const faults: string[] = [];
    const panels = Array.from(document.querySelectorAll<HTMLElement>('.modern-panel, .modern-answers')).filter(
      (panel) => !panel.parentElement?.closest('.modern-panel'),
    );
    const boxes = panels.map((panel) => ({ name: panel.className.split(' ').slice(0, 2).join(' '), box: panel.getBoundingClientRect() }));
    const width = window.innerWidth;
    const height = window.innerHeight;
    for (const { name, box } of boxes) {
      if (box.width < 40 || box.height < 20) faults.push(`${name} is squeezed to ${box.width}x${box.height}`);
      if (box.left < -0.5 || box.top < -0.5 || box.right > width + 0.5 || box.bottom > height + 0.5) {
        faults.push(`${name} reaches outside the window: ${JSON.stringify(box)}`);
      }
    }
    for (let a = 0; a < boxes.length; a += 1) {
      for (let b = a + 1; b < boxes.length; b += 1) {
        const p = boxes[a]!.box;
        const q = boxes[b]!.box;
        const overlap = Math.min(p.right, q.right) - Math.max(p.left, q.left) > 1 && Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top) > 1;
        if (overlap) faults.push(`${boxes[a]!.name} overlaps ${boxes[b]!.name}`);
      }
    }
    // Every answer label is drawn on one line inside its button.
    for (const button of Array.from(document.querySelectorAll<HTMLElement>('.modern-answers button'))) {
      if (button.scrollHeight > button.clientHeight + 1) faults.push(`answer "${button.textContent}" is clipped`);
    }
    return faults;
  });
}

const layouts = [
  { name: 'wide', viewport: { width: 1320, height: 860 }, touch: false, className: 'modern-game' },
  { name: 'narrow', viewport: { width: 1000, height: 800 }, touch: false, className: 'modern-narrow' },
  { name: 'portrait', viewport: { width: 390, height: 844 }, touch: true, className: 'modern-phone' },
  { name: 'landscape', viewport: { width: 844, height: 390 }, touch: true, className: 'modern-landscape' },
] as const;

const appearances = ['dark', 'light', 'redbook', 'contrast'] as const;

test('each layout and appearance lays its panels out without overlap', async () => {
  for (const layout of layouts) {
    const { client, session } = await playing(scene, {
      context: { viewport: layout.viewport, hasTouch: layout.touch, isMobile: layout.touch },
    });
    session.sendPacket(5, 'Aragorn', 'F-3');
    for (let line = 1; line <= 40; line += 1) {
      session.writeLine(`${line}. The wind moves through the trees, and somewhere a bird calls twice.`);
    }
    session.sendPacket(21, 'Attack', 'Flee', 'Cast a spell upon it', '', 'Rest', '', 'Examine the runes', 'Move To');
    await client.page.getByRole('button', { name: 'Move To' }).waitFor();
    assert.ok(await client.page.locator(`.${layout.className}`).isVisible(), `${layout.name} layout shows`);
    for (const appearance of appearances) {
      await updateSettings(client.page, { appearance });
      await client.page.waitForFunction((key) => document.documentElement.getAttribute('data-appearance') === key, appearance);
      await client.page.waitForTimeout(150);
      assert.deepEqual(await layoutFaults(client), [], `${layout.name} in ${appearance}`);
      await shot(client.page, `modern-${layout.name}-${appearance}`);
    }
    // A prompt over the layout.
    session.sendPacket(22, 'What is the name of your account?');
    await client.page.getByPlaceholder('Or use a different account').or(client.page.getByRole('textbox')).first().waitFor();
    await client.page.waitForTimeout(300);
    await shot(client.page, `modern-${layout.name}-prompt`);
    await closeCleanly(client);
  }
});

/**
 * What covers what around the story, measured on the parts the player can see (each box cut to
 * the scrolling boxes around it and to the window): the circular buttons against the clock
 * pill, the goal and the story lines; the goal against the compass and the answers; the story
 * panel against its neighbours. Also: the story shows at least one whole line, the page itself
 * never scrolls, and, with `compassInView`, the compass and every answer are in full view.
 */
const storyFaults = (compassInView: boolean) => `(() => {
  const faults = [];
  const seen = (element) => {
    const box = element.getBoundingClientRect();
    let view = { left: Math.max(box.left, 0), top: Math.max(box.top, 0), right: Math.min(box.right, innerWidth), bottom: Math.min(box.bottom, innerHeight) };
    for (let up = element.parentElement; up; up = up.parentElement) {
      const style = getComputedStyle(up);
      if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
      const clip = up.getBoundingClientRect();
      view = { left: Math.max(view.left, clip.left), top: Math.max(view.top, clip.top), right: Math.min(view.right, clip.right), bottom: Math.min(view.bottom, clip.bottom) };
    }
    return view;
  };
  const overlaps = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 1 && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 1;
  const story = document.querySelector('.modern-story');
  const panel = story.closest('.modern-panel');
  const parts = {
    'story panel': panel,
    'clock pill': panel.querySelector('.realm-clock'),
    'realm goal': panel.querySelector('.realm-goal'),
    'story lines': story,
    'move button': panel.querySelector('[aria-label="Show movement"]'),
    'map button': panel.querySelector('[aria-label="Show the realm map"]'),
    compass: document.querySelector('.modern-compass'),
    answers: document.querySelector('.modern-answers'),
    'tab bar': document.querySelector('nav[aria-label="Game views"]'),
  };
  const pairs = [
    ['move button', 'clock pill'], ['move button', 'realm goal'], ['move button', 'story lines'],
    ['map button', 'clock pill'], ['map button', 'realm goal'], ['map button', 'story lines'], ['map button', 'move button'],
    ['realm goal', 'compass'], ['realm goal', 'answers'], ['realm goal', 'story lines'],
    ['story panel', 'compass'], ['story panel', 'answers'], ['story panel', 'tab bar'],
    ['compass', 'answers'], ['answers', 'tab bar'], ['compass', 'tab bar'],
  ];
  for (const [a, b] of pairs) {
    if (parts[a] && parts[b] && overlaps(seen(parts[a]), seen(parts[b]))) faults.push(a + ' covers ' + b);
  }
  const inPanel = panel.getBoundingClientRect();
  for (const name of ['clock pill', 'realm goal', 'story lines', 'move button', 'map button']) {
    const box = parts[name] && parts[name].getBoundingClientRect();
    if (box && (box.top < inPanel.top - 0.5 || box.bottom > inPanel.bottom + 0.5)) faults.push(name + ' spills out of the story panel');
  }
  const lines = story.querySelectorAll('.modern-story-line');
  const last = lines[lines.length - 1];
  if (!last || story.clientHeight < last.getBoundingClientRect().height) faults.push('the story shows no whole line: ' + story.clientHeight + ' px');
  const root = document.documentElement;
  if (root.scrollWidth > innerWidth || root.scrollHeight > innerHeight) faults.push('the page scrolls: ' + root.scrollWidth + 'x' + root.scrollHeight);
  if (${compassInView}) {
    for (const name of ['compass', 'answers']) {
      const element = parts[name];
      const box = element && element.getBoundingClientRect();
      const view = element && seen(element);
      if (!box || view.top - box.top > 1 || box.bottom - view.bottom > 1) faults.push(name + ' is not in full view');
    }
  }
  return faults;
})()`;

const windows = [
  { name: 'portrait', viewport: { width: 420, height: 560 }, touch: false, className: 'modern-phone' },
  { name: 'portrait', viewport: { width: 390, height: 844 }, touch: true, className: 'modern-phone' },
  { name: 'narrow', viewport: { width: 800, height: 560 }, touch: false, className: 'modern-narrow' },
  { name: 'wide', viewport: { width: 1320, height: 560 }, touch: false, className: 'modern-game' },
  { name: 'wide', viewport: { width: 1320, height: 860 }, touch: false, className: 'modern-game' },
  { name: 'landscape', viewport: { width: 740, height: 360 }, touch: true, className: 'modern-landscape' },
] as const;

test('in every layout, at the smallest window and a large one, nothing covers the story, shown with the move panel or not', async () => {
  for (const { name, viewport, touch, className } of windows) {
    const { client, session, page } = await playing(scene, { context: { viewport, hasTouch: touch, isMobile: touch } });
    busyScene(session);
    await page.getByRole('button', { name: 'Move To' }).waitFor();
    await page.getByText('12. The wind moves').waitFor();
    assert.ok(await page.locator(`.${className}`).isVisible(), `${name} layout shows`);
    const size = `${viewport.width}x${viewport.height}`;
    assert.deepEqual(await page.evaluate(storyFaults(false)), [], `${name} ${size}`);
    await shot(page, `modern-busy-${name}-${size}`);
    // The wide layout moves from its map and move panel, not from buttons on the story.
    const toggle = page.getByRole('button', { name: 'Show movement' }).first();
    if ((await toggle.count()) === 0) {
      await closeCleanly(client);
      continue;
    }
    await toggle.click();
    await page.locator('.modern-compass').waitFor();
    await page.waitForTimeout(100);
    // The sideways phone's column scrolls on under its own move button, below the answers.
    const inView = className !== 'modern-landscape';
    assert.deepEqual(await page.evaluate(storyFaults(inView)), [], `${name} ${size} with the move panel`);
    await shot(page, `modern-busy-${name}-${size}-move`);
    if (className === 'modern-phone') {
      // The other views of the phone, and back: the move panel and its answers still in view.
      const tabs = page.getByRole('navigation', { name: 'Game views' });
      for (const tab of ['Chat', 'Hero', 'Players']) {
        await tabs.getByRole('button', { name: tab }).click();
        await page.waitForTimeout(100);
        await shot(page, `modern-busy-${name}-${size}-${tab.toLowerCase()}`);
        const root = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
        assert.deepEqual(root, [viewport.width, viewport.height], `${name} ${size} ${tab}: the page does not scroll`);
      }
      await tabs.getByRole('button', { name: 'Adventure' }).click();
      await page.locator('.modern-compass').waitFor();
      assert.deepEqual(await page.evaluate(storyFaults(true)), [], `${name} ${size} back on the Adventure view`);
    }
    await closeCleanly(client);
  }
});

test('every appearance lays out a busy scene at 1320x860 with nothing covering the story (screenshots)', async () => {
  const { client, session, page } = await playing(scene, { context: { viewport: { width: 1320, height: 860 } } });
  busyScene(session);
  await page.getByRole('button', { name: 'Move To' }).waitFor();
  const looks = [
    ...['dark', 'light', 'system', 'redbook', 'rivendell', 'khazad', 'contrast'].map((appearance) => ({ appearance, season: 'Early Winter' })),
    ...['Early Winter', 'Early Spring', 'High Summer', 'Late Autumn'].map((season) => ({ appearance: 'seasons', season })),
  ];
  for (const { appearance, season } of looks) {
    sendRealmClock(session, { time: '08:15', season });
    await page.getByText(season).first().waitFor();
    await updateSettings(page, { appearance });
    await page.waitForTimeout(150);
    const palette = await page.evaluate(() => document.documentElement.getAttribute('data-appearance'));
    assert.deepEqual(await page.evaluate(storyFaults(false)), [], `${appearance} (${palette})`);
    await shot(page, `modern-busy-1320x860-${appearance === 'seasons' ? palette : appearance}`);
  }
  await closeCleanly(client);
});

test('a force field slides its stripes over a still blue-violet fill', async () => {
  const { client, session } = await handshaken(scene);
  session.sendPacket(40, 'Thalion');
  session.sendPacket(42, '70', '100', '25');
  await client.page.getByText('+25').first().waitFor();
  // The striped fill has two layers: the stripes' 28px tile over the full-width gradient.
  const layers = () =>
    client.page.evaluate(() => {
      const fill = Array.from(document.querySelectorAll<HTMLElement>('.modern-panel div')).find(
        (element) => getComputedStyle(element).backgroundSize === '28px 100%, 100% 100%',
      );
      return fill ? getComputedStyle(fill).backgroundPosition.split(', ') : [];
    });
  const seen = new Set<string>();
  for (let sample = 0; sample < 4; sample += 1) {
    const [stripes, gradient] = await layers();
    assert.equal(gradient, '0px 0px', 'the gradient under the stripes never moves');
    seen.add(stripes ?? '');
    await client.page.waitForTimeout(170);
  }
  assert.ok(seen.size > 1, `the stripes move: ${[...seen].join(' | ')}`);
  await client.page.context().close();
});

test('on the Isles of the West the treasure panel counts the isle goods, in each layout from the largest window to the smallest (screenshots)', async () => {
  for (const viewport of [
    { width: 1320, height: 860 },
    { width: 900, height: 640 },
    { width: 420, height: 560 },
  ]) {
    const { client, session, page } = await playing(scene, { context: { viewport } });
    sendRealm(session, 6);
    sendLocation(session, 30, -12, 'The Black Pines');
    sendIsleGoods(session, [1250, 3, 7, 1, 2]);
    await client.waitForState((state) => state.character.coats === 2, 'the isle goods');
    const size = `${viewport.width}x${viewport.height}`;
    const tabs = page.getByRole('navigation', { name: 'Game views' });
    if (viewport.width < 760) await tabs.getByRole('button', { name: 'Hero' }).click();
    const cells = ['Mithril', 'Lembas', 'Shield (2 mithril coats)', 'Athelas', 'Phial'];
    for (const label of cells) {
      await page.getByText(label, { exact: true }).waitFor();
      assert.ok(await page.getByText(label, { exact: true }).isVisible(), `${size}: ${label}`);
    }
    assert.equal(await page.getByText('Gold', { exact: true }).count(), 0, `${size}: no Gold beside the mithril`);
    // Each of the goods' icons draws a glyph of the icon font, as wide as the others.
    const widths = await page.evaluate(() =>
      ['ra-crystals', 'ra-honeycomb', 'ra-leaf', 'ra-bottle-vapors', 'ra-shield'].map((name) => {
        const icon = document.querySelector(`i.${name}`);
        return icon ? Math.round(icon.getBoundingClientRect().width) : 0;
      }),
    );
    assert.ok(widths.every((width) => width > 8 && width === widths[4]), `${size}: icon widths ${widths.join(', ')}`);
    // On a phone the Hero view scrolls down to the last of the goods.
    await page.getByText('Phial', { exact: true }).scrollIntoViewIfNeeded();
    await page.waitForTimeout(100);
    await shot(page, `modern-isle-goods-${size}`);
    await closeCleanly(client);
  }
});
