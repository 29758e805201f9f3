// How the names drawn on a chart stand: read from the page (where each text lies, which post
// it names, the clip that bounds it, the shapes painted over it), then judged here: names that
// run into each other, a name on a post it does not name, a name cut by the drawing's edge or
// its clip, a name painted over by a later shape, and a page that scrolls behind a dialog.
import type { Locator, Page } from 'playwright-core';

interface Box {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
}

interface DrawnName extends Box {
  readonly text: string;
  /** The box's top and bottom brought in to the glyphs' own ink (the box holds the font's whole line). */
  readonly inkTop: number;
  readonly inkBottom: number;
  /** The post whose name this is, when it is one. */
  readonly post: string | null;
  /** The circle that clips it, in page pixels. */
  readonly clip: { readonly x: number; readonly y: number; readonly r: number } | null;
  /** Shapes painted after it that cover part of it. */
  readonly coveredBy: readonly string[];
}

interface Drawing {
  /** Page pixels per drawing unit. */
  readonly scale: number;
  readonly frame: Box;
  readonly names: readonly DrawnName[];
  readonly posts: ReadonlyArray<Box & { readonly name: string }>;
}

/**
 * Reads a drawing's texts and posts. Runs in the page: the callbacks stay anonymous, so the
 * test runner's compiler adds no helper that the page would lack.
 */
function readDrawing(svg: Locator): Promise<Drawing> {
  return svg.evaluate((root: SVGSVGElement): Drawing => {
    const frame = root.getBoundingClientRect();
    const scale = frame.width / root.viewBox.baseVal.width;
    // The character's own marks move with it and are drawn over everything on purpose.
    const moving = '.map-marker, .map-pick, .map-signpost';
    const texts = Array.from(root.querySelectorAll('text')).filter((t) => (t.textContent ?? '').trim() !== '' && !t.closest(moving));
    // Shapes that hide what lies under them; a translucent shade (the rim's vignette) does not.
    const shapes = Array.from(root.querySelectorAll<SVGGeometryElement>('path, circle, ellipse, rect, polygon')).filter((shape) => {
      if (shape.closest(`defs, clipPath, ${moving}`) || shape.matches('[data-post], .map-trading-post')) return false;
      const style = getComputedStyle(shape);
      const fillAlpha = Number(/rgba\([^)]*,\s*([\d.]+)\)/.exec(style.fill)?.[1] ?? 1);
      if (style.fill === 'none' || Number(style.opacity) * Number(style.fillOpacity) * fillAlpha < 0.5) return false;
      const gradient = /url\("?#([^")]+)"?\)/.exec(style.fill)?.[1];
      if (!gradient) return true;
      return Array.from(document.getElementById(gradient)?.querySelectorAll('stop') ?? []).some(
        (stop) =>
          Number(getComputedStyle(stop).stopOpacity) * Number(/rgba\([^)]*,\s*([\d.]+)\)/.exec(getComputedStyle(stop).stopColor)?.[1] ?? 1) >= 0.5,
      );
    });
    const pen = document.createElement('canvas').getContext('2d');
    const names = texts.map((text) => {
      const box = text.getBoundingClientRect();
      const style = getComputedStyle(text);
      const matrix = text.getScreenCTM();
      let inkTop = box.top;
      let inkBottom = box.bottom;
      // Upright text only: the ink of a turned text lies across the page's axes.
      if (pen && matrix && matrix.b === 0 && matrix.c === 0) {
        pen.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const ink = pen.measureText((text.textContent ?? '').trim());
        inkTop += Math.max(0, ink.fontBoundingBoxAscent - ink.actualBoundingBoxAscent) * matrix.d;
        inkBottom -= Math.max(0, ink.fontBoundingBoxDescent - ink.actualBoundingBoxDescent) * matrix.d;
      }
      const clipId = /url\("?#([^")]+)"?\)/.exec(text.closest('[clip-path]')?.getAttribute('clip-path') ?? '')?.[1];
      const clipCircle = clipId ? document.getElementById(clipId)?.querySelector('circle') : null;
      const clipMatrix = clipCircle?.getScreenCTM();
      const clipCentre = clipCircle && clipMatrix ? new DOMPoint(clipCircle.cx.baseVal.value, clipCircle.cy.baseVal.value).matrixTransform(clipMatrix) : null;
      // Points across the text, a unit in from its edges.
      const samples = [0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.95].flatMap((fx) =>
        [0.25, 0.5, 0.75].map((fy) => new DOMPoint(box.left + fx * box.width, box.top + fy * box.height)),
      );
      const coveredBy = shapes
        .filter((shape) => text.compareDocumentPosition(shape) & Node.DOCUMENT_POSITION_FOLLOWING)
        .filter((shape) => {
          const area = shape.getBoundingClientRect();
          return area.left < box.right && area.right > box.left && area.top < box.bottom && area.bottom > box.top;
        })
        .filter((shape) => {
          const matrix = shape.getScreenCTM()?.inverse();
          return matrix !== undefined && samples.some((point) => shape.isPointInFill(point.matrixTransform(matrix)));
        })
        .map((shape) => {
          const land = shape.closest('[data-land]')?.getAttribute('data-land');
          return land ? `the shape of ${land}` : `a ${shape.tagName} (${getComputedStyle(shape).fill})`;
        });
      return {
        text: (text.textContent ?? '').trim(),
        inkTop,
        inkBottom,
        left: box.left,
        top: box.top,
        right: box.right,
        bottom: box.bottom,
        post: text.closest('[data-post]')?.getAttribute('data-post') ?? null,
        clip: clipCircle && clipMatrix && clipCentre ? { x: clipCentre.x, y: clipCentre.y, r: clipCircle.r.baseVal.value * clipMatrix.a } : null,
        coveredBy,
      };
    });
    const posts = Array.from(root.querySelectorAll('[data-post], .map-trading-post'))
      .filter((post) => post.tagName !== 'text')
      .map((post) => {
        const box = post.getBoundingClientRect();
        const name = post.getAttribute('data-post') ?? post.querySelector('title')?.textContent ?? 'a post';
        return { name, left: box.left, top: box.top, right: box.right, bottom: box.bottom };
      });
    return { scale, frame: { left: frame.left, top: frame.top, right: frame.right, bottom: frame.bottom }, names, posts };
  });
}

/** The overlap of two boxes in page pixels, along each axis. */
function overlap(a: Box, b: Box): [number, number] {
  return [Math.min(a.right, b.right) - Math.max(a.left, b.left), Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top)];
}

/**
 * What is wrong with the names of the drawing. Text boxes are the font's full line height, so
 * names set solid, one line right under the other, touch: only more than a unit of overlap
 * counts as running into each other.
 */
export async function nameFaults(svg: Locator): Promise<string[]> {
  const { scale, frame, names, posts } = await readDrawing(svg);
  const slack = scale;
  const faults: string[] = [];
  const quoted = (name: { text: string }): string => JSON.stringify(name.text);
  names.forEach((name, index) => {
    for (const other of names.slice(index + 1)) {
      const [x, y] = overlap(name, other);
      if (x > slack && y > slack) faults.push(`${quoted(name)} runs into ${quoted(other)}`);
    }
    for (const post of posts) {
      if (post.name === name.post) continue;
      const [x, y] = overlap(name, post);
      if (x > 0 && y > 0) faults.push(`${quoted(name)} lies on the post ${JSON.stringify(post.name)}`);
    }
    const { inkTop, inkBottom } = name;
    if (name.left < frame.left - slack || inkTop < frame.top - slack || name.right > frame.right + slack || inkBottom > frame.bottom + slack) {
      faults.push(`${quoted(name)} is cut by the drawing's edge`);
    }
    const { clip } = name;
    if (clip) {
      const corners: Array<[number, number]> = [
        [name.left, inkTop],
        [name.right, inkTop],
        [name.left, inkBottom],
        [name.right, inkBottom],
      ];
      if (corners.some(([x, y]) => Math.hypot(x - clip.x, y - clip.y) > clip.r + slack)) faults.push(`${quoted(name)} is cut by the map's rim`);
    }
    for (const cover of new Set(name.coveredBy)) faults.push(`${quoted(name)} is covered by ${cover}`);
  });
  return faults;
}

/** How far the page itself scrolls beyond the window, across and down (0 when it does not). */
export function pageOverflow(page: Page): Promise<{ across: number; down: number }> {
  return page.evaluate(() => {
    const root = document.scrollingElement ?? document.documentElement;
    return { across: root.scrollWidth - root.clientWidth, down: root.scrollHeight - root.clientHeight };
  });
}

/**
 * The boxes around an open dialog that scroll: a dialog that does not fit the window makes the
 * layer that holds it scroll like a page. A dialog's own scrolling body is inside it, not around.
 */
export function scrollingAroundDialog(dialog: Locator): Promise<string[]> {
  return dialog.evaluate((element) => {
    const found: string[] = [];
    for (let box = element.parentElement; box; box = box.parentElement) {
      const style = getComputedStyle(box);
      if (/auto|scroll/.test(style.overflowY) && box.scrollHeight > box.clientHeight) found.push(`${box.className || box.tagName} scrolls ${box.scrollHeight - box.clientHeight} px down`);
      if (/auto|scroll/.test(style.overflowX) && box.scrollWidth > box.clientWidth) found.push(`${box.className || box.tagName} scrolls ${box.scrollWidth - box.clientWidth} px across`);
    }
    return found;
  });
}

/** Resolves once the element has stopped moving and resizing (a dialog's opening animation). */
export async function settled(element: Locator): Promise<void> {
  let last = '';
  for (let tries = 0; tries < 100; tries += 1) {
    const box = JSON.stringify(await element.boundingBox());
    if (box === last && box !== 'null') return;
    last = box;
    await element.page().waitForTimeout(60);
  }
  throw new Error('the element kept moving');
}
