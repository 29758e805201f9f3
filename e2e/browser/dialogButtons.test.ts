// Every button of every dialog a style shows stays readable at rest, under the mouse, with the
// keyboard's focus, pressed and disabled: its text against what is drawn behind it, as the
// page computes both, keeps a contrast ratio floor.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import type { Locator, Page } from 'playwright-core';
import { answerChat, ledgerAnswers, sampleLedgerBook } from '../realm/ledgers.ts';
import { chatActivate } from '../realm/social.ts';
import { sceneForTests } from './harness.ts';
import { closeCleanly, playing, startModernScene } from './modernScene.ts';
import { shot } from './shots.ts';

const scene = sceneForTests(startModernScene);

// Kept as text: the test runner's compiler would add helpers to a function that the page lacks.
// The ratio of the text's colour to the colour behind it, both composited over every background
// up to the page's canvas, through the opacity of the button and its boxes; for a gradient the
// worst of its colours.
const contrastProbe = String.raw`
window.__buttonContrast = (element) => {
  const parse = (text) => {
    const found = [];
    const pattern = /rgba?\(([^)]*)\)|color\(srgb ([^)]*)\)/g;
    for (let match = pattern.exec(text); match; match = pattern.exec(text)) {
      if (match[1] !== undefined) {
        const parts = match[1].split(/[\s,\/]+/).filter(Boolean).map(Number);
        found.push([parts[0], parts[1], parts[2], parts[3] ?? 1]);
      } else {
        const parts = match[2].split(/[\s\/]+/).filter(Boolean).map(Number);
        found.push([parts[0] * 255, parts[1] * 255, parts[2] * 255, parts[3] ?? 1]);
      }
    }
    return found;
  };
  const over = (top, bottom) => [0, 1, 2].map((i) => top[i] * top[3] + bottom[i] * (1 - top[3]));
  const mix = (a, b, share) => [0, 1, 2].map((i) => a[i] * share + b[i] * (1 - share));
  const average = (colours) => [0, 1, 2, 3].map((i) => colours.reduce((sum, colour) => sum + colour[i], 0) / colours.length);
  const luminance = (colour) => {
    const [r, g, b] = colour.map((channel) => {
      const c = channel / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (a, b) => {
    const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (high + 0.05) / (low + 0.05);
  };
  const chain = [];
  for (let at = element; at; at = at.parentElement) chain.unshift(at);
  let behind = [255, 255, 255];
  let groupBehind = null;
  let groupOpacity = 1;
  let own = [[255, 255, 255, 0]];
  for (const at of chain) {
    const style = getComputedStyle(at);
    const opacity = Number(style.opacity);
    if (opacity < 1 && groupBehind === null) groupBehind = behind;
    groupOpacity *= opacity;
    const layers = parse(style.backgroundColor);
    const gradient = style.backgroundImage.includes('gradient') ? parse(style.backgroundImage) : [];
    if (at !== element) {
      for (const layer of layers) behind = over(layer, behind);
      if (gradient.length > 0) behind = over(average(gradient), behind);
    } else {
      own = gradient.length > 0 ? gradient.map((stop) => over(stop, over(layers[0] ?? [0, 0, 0, 0], behind)).concat(1)) : [over(layers[0] ?? [0, 0, 0, 0], behind).concat(1)];
    }
  }
  const text = parse(getComputedStyle(element).color)[0];
  let worst = Infinity;
  for (const ground of own) {
    let bg = ground.slice(0, 3);
    let fg = over(text, bg);
    if (groupBehind !== null) {
      bg = mix(bg, groupBehind, groupOpacity);
      fg = mix(fg, groupBehind, groupOpacity);
    }
    worst = Math.min(worst, ratio(fg, bg));
  }
  return { ratio: Math.round(worst * 100) / 100, text: getComputedStyle(element).color, ground: getComputedStyle(element).backgroundColor + ' ' + getComputedStyle(element).backgroundImage };
};
`;

type State = 'rest' | 'hover' | 'focus' | 'pressed' | 'disabled';
const states: readonly State[] = ['rest', 'hover', 'focus', 'pressed', 'disabled'];
/**
 * A usable button's text keeps at least 3:1 to its ground (the floor for bold and large text and
 * for the parts of a control); a disabled one is meant to look faded, yet keeps 2:1.
 */
const floors: Record<State, number> = { rest: 3, hover: 3, focus: 3, pressed: 3, disabled: 2 };

interface Reading {
  readonly button: string;
  readonly state: State;
  readonly ratio: number;
  readonly text: string;
  readonly ground: string;
}

const contrastOf = (button: Locator) =>
  button.evaluate((element) => (window as unknown as { __buttonContrast(element: Element): Omit<Reading, 'button' | 'state'> }).__buttonContrast(element));

/** Puts the mouse on a part of the dialog that is not a button, and the focus nowhere. */
async function restAway(page: Page, dialog: Locator): Promise<void> {
  const box = (await dialog.boundingBox())!;
  await page.mouse.move(box.x + 3, box.y + 3);
  await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
  await page.waitForTimeout(40);
}

/** Each visible button of the dialog in each state, as the ratio of its text to its ground. */
async function readButtons(page: Page, dialog: Locator): Promise<Reading[]> {
  const readings: Reading[] = [];
  const buttons = dialog.locator('button:visible');
  for (let index = 0; index < (await buttons.count()); index += 1) {
    const button = buttons.nth(index);
    const name = ((await button.getAttribute('aria-label')) ?? (await button.textContent()) ?? '').trim().slice(0, 30) || `button ${index + 1}`;
    const initiallyDisabled = await button.isDisabled();
    for (const state of states) {
      if (state !== 'disabled' && initiallyDisabled) continue;
      await restAway(page, dialog);
      const box = (await button.boundingBox())!;
      const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      if (state === 'hover') await page.mouse.move(centre.x, centre.y);
      if (state === 'focus') {
        // A key first, so that the focus shows as the keyboard's.
        await page.keyboard.press('Shift');
        await button.focus();
      }
      if (state === 'pressed') {
        await page.mouse.move(centre.x, centre.y);
        await page.mouse.down();
      }
      if (state === 'disabled' && !initiallyDisabled) await button.evaluate((element) => element.setAttribute('disabled', ''));
      await page.waitForTimeout(40);
      readings.push({ button: name, state, ...(await contrastOf(button)) });
      if (state === 'pressed') {
        // Let go away from the button, so that nothing is clicked.
        const away = (await dialog.boundingBox())!;
        await page.mouse.move(away.x + 3, away.y + 3);
        await page.mouse.up();
      }
      if (state === 'disabled' && !initiallyDisabled) await button.evaluate((element) => element.removeAttribute('disabled'));
    }
  }
  return readings;
}

/** Clicks the first of these controls that the player can see; false when there is none. */
async function clickShown(page: Page, ...controls: Locator[]): Promise<boolean> {
  for (const control of controls) {
    const shown = control.locator('visible=true').first();
    if ((await shown.count()) > 0) {
      await shown.click();
      return true;
    }
  }
  return false;
}

/** The dialogs a player opens from the game screen (the Original screen links to some), and the realm's question. */
const dialogs: readonly { readonly name: string; open(page: Page, session: Parameters<typeof chatActivate>[0]): Promise<unknown> }[] = [
  { name: 'settings', open: (page) => clickShown(page, page.getByRole('button', { name: 'Settings', exact: true }), page.getByTitle('Settings (S)')) },
  { name: 'version changes', open: (page) => clickShown(page, page.getByRole('button', { name: 'Version changes' }), page.getByTitle('Version changes (V)')) },
  { name: 'ravens', open: (page) => clickShown(page, page.getByRole('button', { name: /^Ravens/ })) },
  { name: 'deeds', open: (page) => clickShown(page, page.getByRole('button', { name: 'Deeds and titles' })) },
  {
    name: 'prompt',
    open: async (_page, session) => {
      session.sendPacket(22, 'Your battle cry?');
    },
  },
];

const styles = ['modern', 'legacy', 'terminal', 'java', 'original'] as const;

for (const style of styles) {
  test(`${style}: every dialog button stays readable at rest, hovered, focused, pressed and disabled`, async () => {
    const { client, session, page } = await playing(scene, { settings: { uiStyle: style }, context: { viewport: { width: 1320, height: 860 } } });
    chatActivate(session);
    session.writeLine('MORVENDEL_RAVEN_CAPS:delete sent');
    const realm = answerChat(session, ledgerAnswers(sampleLedgerBook()));
    await page.evaluate(contrastProbe);
    // Each state is read as it ends, not halfway through a colour's change.
    await page.addStyleTag({ content: '*, *::before, *::after { transition: none !important; }' });
    const faults: string[] = [];
    let dialogsSeen = 0;
    try {
      for (const { name, open } of dialogs) {
        await open(page, session);
        const dialog = page.getByRole('dialog').last();
        // The text styles show ravens, deeds and prompts in their screen, not as a dialog.
        const shown = await dialog.waitFor({ timeout: 3000 }).then(() => true, () => false);
        if (!shown) continue;
        dialogsSeen += 1;
        await page.waitForTimeout(600);
        const readings = await readButtons(page, dialog);
        assert.ok(readings.length > 0, `${style} ${name}: the dialog has buttons`);
        await shot(page, `dialog-buttons-${style}-${name.replace(/ /g, '-')}`);
        for (const reading of readings) {
          if (reading.ratio < floors[reading.state]) {
            faults.push(`${name} "${reading.button}" ${reading.state}: ${reading.ratio} (${reading.text} on ${reading.ground})`);
          }
        }
        await page.keyboard.press('Escape');
        if (await dialog.isVisible()) await dialog.getByRole('button', { name: /^(Close|Cancel)$/ }).first().click();
        await dialog.waitFor({ state: 'detached', timeout: 5000 }).catch(() => undefined);
        await page.waitForTimeout(300);
      }
      assert.ok(dialogsSeen >= 2, `${style}: the settings and version changes dialogs at least were tried`);
      assert.deepEqual(faults, [], `${style}: buttons under their contrast floor`);
      await closeCleanly(client);
    } finally {
      realm.stop();
    }
  });
}
