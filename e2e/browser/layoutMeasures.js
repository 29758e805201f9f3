// Measures of the page's layout that the window-size tests take in both engines: in Chromium
// through Playwright (layoutFaults.ts) and in the program's WebKitGTK through WebDriver
// (desktop/window_sizes_test.py). The file is one expression, an object of measures; a caller
// evaluates `(<this file>).<measure>(<arguments as JSON>)` in the page and reads what it answers.
({
  /**
   * What a player would call a broken layout on the page as it stands: text over other text
   * ("overlap"), text hidden under a box it does not belong to ("covered"), text cut by a box
   * that does not scroll ("cut"), and a page wider than its window ("wide"). A page taller than
   * its window is looked at one window's height at a time down to its end, each fault told once,
   * and left scrolled to its top.
   */
  faults() {
    const found = new Map();
    const root = document.documentElement;
    const pageHeight = root.scrollHeight;
    const windowHeight = window.innerHeight;
    for (let top = 0; ; top += windowHeight) {
      const at = Math.max(0, Math.min(top, pageHeight - windowHeight));
      window.scrollTo({ top: at, behavior: 'instant' });
      for (const fault of this.faultsInView()) found.set(JSON.stringify(fault), fault);
      if (at + windowHeight >= pageHeight) break;
    }
    window.scrollTo({ top: 0, behavior: 'instant' });
    return [...found.values()];
  },

  /**
   * The glyph boxes of a text node, one per line it takes: from its first glyph on the line to its
   * last. Blanks are not text: WebKit counts the blank at a line's wrap into the line's box, which
   * would reach past the box that holds the text, and the font's leading is not counted either.
   */
  textLines(node) {
    const lines = [];
    const range = document.createRange();
    for (const word of node.textContent.matchAll(/\S+/g)) {
      range.setStart(node, word.index);
      range.setEnd(node, word.index + word[0].length);
      for (const rect of range.getClientRects()) {
        if (rect.width < 0.5 || rect.height < 2) continue;
        const line = lines.find((each) => Math.abs(each.top - rect.top) < Math.min(each.bottom - each.top, rect.height) / 2);
        if (!line) {
          lines.push({ left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom });
          continue;
        }
        line.left = Math.min(line.left, rect.left);
        line.right = Math.max(line.right, rect.right);
        line.top = Math.min(line.top, rect.top);
        line.bottom = Math.max(line.bottom, rect.bottom);
      }
    }
    return lines.filter((line) => line.right - line.left >= 2);
  },

  /** The faults in the window's view as it stands now (see `faults`). */
  faultsInView() {
    const faults = [];
    const short = (text) => text.replace(/\s+/g, ' ').trim().slice(0, 60);
    const root = document.documentElement;
    if (root.scrollWidth > window.innerWidth + 1) faults.push({ kind: 'wide', text: root.scrollWidth + ' px wide in ' + window.innerWidth });

    const shown = (element) => {
      for (let at = element; at; at = at.parentElement) {
        const style = getComputedStyle(at);
        if (style.display === 'none' || style.visibility === 'hidden' || Number(style.opacity) < 0.05) return false;
      }
      return true;
    };
    // A box that keeps its content inside it; "scrolls" when the player can scroll it.
    const clipping = (element) => {
      const style = getComputedStyle(element);
      const clipsX = style.overflowX !== 'visible';
      const clipsY = style.overflowY !== 'visible';
      if (!clipsX && !clipsY) return null;
      const scrollsX = /auto|scroll/.test(style.overflowX) && element.scrollWidth > element.clientWidth;
      const scrollsY = /auto|scroll/.test(style.overflowY) && element.scrollHeight > element.clientHeight;
      return { clipsX, clipsY, scrollsX, scrollsY, ellipsis: style.textOverflow === 'ellipsis' };
    };
    const describe = (element) => (element.getAttribute('aria-label') || element.className || element.tagName).toString().slice(0, 60);
    const intersect = (a, b) => ({
      left: Math.max(a.left, b.left), top: Math.max(a.top, b.top),
      right: Math.min(a.right, b.right), bottom: Math.min(a.bottom, b.bottom),
    });
    const empty = (r) => r.right - r.left < 1 || r.bottom - r.top < 1;

    // Every line of every text node that a player can see, clipped to the boxes that scroll.
    const pieces = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent ?? '';
      if (!text.trim()) continue;
      const owner = node.parentElement;
      if (!owner || owner.closest('script, style, noscript, svg') || !shown(owner)) continue;
      for (const rect of this.textLines(node)) {
        let seen = rect;
        let cut = null;
        for (let box = owner; box && box !== document.body.parentElement; box = box.parentElement) {
          const clip = clipping(box);
          if (!clip) continue;
          const edge = box.getBoundingClientRect();
          const inner = {
            left: clip.clipsX ? edge.left + box.clientLeft : -Infinity,
            right: clip.clipsX ? edge.left + box.clientLeft + box.clientWidth : Infinity,
            top: clip.clipsY ? edge.top + box.clientTop : -Infinity,
            bottom: clip.clipsY ? edge.top + box.clientTop + box.clientHeight : Infinity,
          };
          const outX = seen.left < inner.left - 1 || seen.right > inner.right + 1;
          const outY = seen.top < inner.top - 1 || seen.bottom > inner.bottom + 1;
          const cutX = outX && !clip.scrollsX && !clip.ellipsis;
          const cutY = outY && !clip.scrollsY;
          // Text wholly outside a box that does not scroll is hidden on purpose, not cut, unless
          // the box was squeezed to nothing (a visually hidden label is one pixel on purpose).
          const visible = intersect(seen, inner);
          const squeezed = (clip.clipsX && box.clientWidth < 2) || (clip.clipsY && box.clientHeight < 2);
          const hiddenOnPurpose = getComputedStyle(box).position === 'absolute' && box.clientWidth <= 1 && box.clientHeight <= 1;
          if ((cutX || cutY) && (!empty(visible) || (squeezed && !hiddenOnPurpose)) && !cut && box !== document.body) cut = box;
          seen = visible;
          if (empty(seen)) break;
        }
        if (empty(seen)) {
          if (cut) faults.push({ kind: 'cut', text: short(text), other: describe(cut) });
          continue;
        }
        // The window itself is the last box: a page that does not scroll cuts what runs past it.
        const view = { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
        if (!cut && root.scrollWidth <= window.innerWidth + 1 && (seen.right > view.right + 1 || seen.left < -1)) cut = root;
        seen = intersect(seen, view);
        if (empty(seen)) continue;
        if (cut) faults.push({ kind: 'cut', text: short(text), other: describe(cut) });
        pieces.push({ node, owner, text: short(text), rect: seen });
      }
    }

    // Text over text: two different text nodes whose glyph boxes share more than a sliver.
    for (let i = 0; i < pieces.length; i++) {
      for (let j = i + 1; j < pieces.length; j++) {
        const a = pieces[i], b = pieces[j];
        if (a.node === b.node) continue;
        const both = intersect(a.rect, b.rect);
        const overlapX = both.right - both.left, overlapY = both.bottom - both.top;
        const tallest = Math.min(a.rect.bottom - a.rect.top, b.rect.bottom - b.rect.top);
        if (overlapX > 2 && overlapY > tallest * 0.3) faults.push({ kind: 'overlap', text: a.text, other: b.text });
      }
    }

    // Text under a box it does not belong to: the topmost thing painted at the text is neither the
    // text's own element nor one of its ancestors or descendants. Every element takes part in hit
    // testing for this, so that a value drawn over its bar with clicks passing through counts as on
    // top; a layer that lets clicks through and holds no text (a vignette, the weather) is looked through.
    const passesClicks = new Set();
    for (const element of document.querySelectorAll('*')) {
      if (getComputedStyle(element).pointerEvents === 'none' && !(element.textContent ?? '').trim()) passesClicks.add(element);
    }
    const probe = document.createElement('style');
    probe.textContent = '* { pointer-events: auto !important; }';
    document.head.append(probe);
    const topmost = (x, y) => document.elementsFromPoint(x, y).find((element) => ![...passesClicks].some((layer) => layer === element || layer.contains(element)));
    for (const piece of pieces) {
      const y = (piece.rect.top + piece.rect.bottom) / 2;
      const inset = Math.min(4, (piece.rect.right - piece.rect.left) / 4);
      for (const x of [piece.rect.left + inset, (piece.rect.left + piece.rect.right) / 2, piece.rect.right - inset]) {
        const hit = topmost(x, y);
        if (!hit || hit === piece.owner || piece.owner.contains(hit) || hit.contains(piece.owner)) continue;
        // A label's own control (the input a label names) holds it.
        if (hit.closest('label') && hit.closest('label') === piece.owner.closest('label')) continue;
        faults.push({ kind: 'covered', text: piece.text, other: describe(hit) });
        break;
      }
    }
    probe.remove();
    return faults;
  },

  /**
   * How a text panel's scrolling list stands: its height, whether it scrolls, and how many of its
   * first rows are wholly in view (counted from the top, up to the first one that is not).
   */
  listInView(list, rowSelector) {
    const element = document.querySelector(list);
    if (!element) throw new Error('no ' + list + ' on the page');
    const box = element.getBoundingClientRect();
    const rows = [...element.querySelectorAll(rowSelector)];
    let firstRowsShown = 0;
    for (const each of rows) {
      const at = each.getBoundingClientRect();
      if (at.top < box.top - 1 || at.bottom > box.bottom + 1 || at.height < 1) break;
      firstRowsShown += 1;
    }
    const style = getComputedStyle(element);
    const scrolls = /auto|scroll/.test(style.overflowY) && element.scrollHeight > element.clientHeight;
    return { height: element.clientHeight, scrolls, rows: rows.length, firstRowsShown };
  },

  /**
   * The room between each text command and whatever follows it on its line; a command that
   * ends its line, or sits in the compass row (2px apart there), is left out.
   */
  commandGaps(within) {
    const root = document.querySelector(within);
    if (!root) throw new Error('no ' + within + ' on the page');
    const gaps = [];
    for (const command of root.querySelectorAll('.term-cmd')) {
      if (command.closest('.term-move')) continue;
      const next = command.nextSibling;
      if (!next || !(next.textContent ?? '')) continue;
      const range = document.createRange();
      range.selectNodeContents(next);
      const following = range.getClientRects()[0];
      const own = command.getBoundingClientRect();
      if (!following || Math.abs(following.top - own.top) > own.height / 2) continue;
      gaps.push({ command: (command.textContent ?? '').trim(), gap: Math.round(following.left - own.right) });
    }
    return gaps;
  },
  /**
   * The buttons (of `selector`) whose first word does not show whole, running into the ellipsis
   * or past the box, or that break a word inside, one line each; and how many labelled buttons
   * were looked at. The fault finder counts neither: an ellipsis is allowed there, and a word
   * broken over two lines is not cut.
   */
  labelFaults(selector) {
    const faults = [];
    const ruler = document.createElement('canvas').getContext('2d');
    let labels = 0;
    for (const button of document.querySelectorAll(selector)) {
      const text = button.firstChild;
      if (!(text instanceof Text) || !text.data.trim()) continue;
      labels += 1;
      const style = getComputedStyle(button);
      const contentRight = button.getBoundingClientRect().left + button.clientLeft + button.clientWidth - parseFloat(style.paddingRight);
      // A label cut with an ellipsis shows only what ends before the ellipsis's own width.
      ruler.font = style.font;
      const ellipsis = button.scrollWidth > button.clientWidth ? ruler.measureText('\u2026').width : 0;
      for (const [index, word] of [...text.data.matchAll(/\S+/g)].entries()) {
        const range = document.createRange();
        range.setStart(text, word.index);
        range.setEnd(text, word.index + word[0].length);
        const lines = new Set([...range.getClientRects()].filter((rect) => rect.width >= 1).map((rect) => Math.round(rect.top)));
        if (lines.size > 1) faults.push('"' + text.data + '": "' + word[0] + '" is broken over ' + lines.size + ' lines');
        const right = range.getBoundingClientRect().right;
        if (index === 0 && right + ellipsis > contentRight + 0.5) {
          faults.push('"' + text.data + '": its first word ends at ' + Math.round(right) + ' with ' + Math.round(ellipsis) + ' px of ellipsis, past ' + Math.round(contentRight));
        }
      }
    }
    return { faults, labels };
  },

  /**
   * The innermost element whose text holds `needle` (a realm line as the page draws it), measured
   * beside its twin drawn as plain text: the same element with every long stretch's pieces joined
   * into the text around them, put in its place for a moment. `starts`: where each of its lines
   * begins, counted in characters of its text; `widestGap`: the widest space between two
   * characters side by side on a line within its first 2,000 characters (the engine's own spacing,
   * or more where a piece's glyphs are set apart); `plain`: the twin's. Null when no element holds it.
   */
  drawnAsPlainText(needle) {
    const holders = [...document.querySelectorAll('body *')].filter((element) => element.textContent.includes(needle));
    const element = holders.find((holder) => ![...holder.children].some((child) => child.textContent.includes(needle)));
    if (!element) return null;
    const twin = element.cloneNode(true);
    for (const piece of twin.querySelectorAll('wbr')) piece.remove();
    for (const run of twin.querySelectorAll('span[style*="break-all"]')) run.replaceWith(run.textContent);
    twin.normalize();
    const drawn = this.characterLines(element);
    element.replaceWith(twin);
    try {
      return { ...drawn, plain: this.characterLines(twin) };
    } finally {
      twin.replaceWith(element);
    }
  },

  /** Where each line of the element's text begins, and the widest space between two characters. */
  characterLines(element) {
    const range = document.createRange();
    const characters = [];
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (let index = 0; index < node.length; index += 1) characters.push([node, index]);
    }
    /** The box of a character: at a wrap it may have one on each line, the last is where it is drawn. */
    const box = (at) => {
      const [node, index] = characters[at];
      range.setStart(node, index);
      range.setEnd(node, index + 1);
      return [...range.getClientRects()].filter((rect) => rect.width > 0).at(-1);
    };
    // Lines go down as the text goes on: each line's start is found by halving. A character
    // without a box (a blank folded into the one before it) counts where the next one is.
    const lineOf = (at) => {
      for (let next = at; next < Math.min(characters.length, at + 8); next += 1) {
        const rect = box(next);
        if (rect) return rect.top;
      }
      return undefined;
    };
    const starts = [];
    let from = 0;
    let top = lineOf(0);
    while (top !== undefined) {
      let low = from;
      let high = characters.length;
      while (high - low > 1) {
        const middle = (low + high) >> 1;
        const line = lineOf(middle);
        if (line === undefined || line <= top + 1) low = middle;
        else high = middle;
      }
      if (high >= characters.length) break;
      starts.push(high);
      from = high;
      top = lineOf(high);
    }
    let widestGap = 0;
    let last;
    for (let at = 0; at < Math.min(characters.length, 2000); at += 1) {
      const rect = box(at);
      if (!rect) continue;
      const [node, index] = characters[at];
      // Right to left, the next character stands to the left of the one before.
      const gap = last ? Math.max(rect.left - last.right, last.left - rect.right) : 0;
      if (last && Math.abs(rect.top - last.top) < 1 && /\S/.test(node.data[index])) widestGap = Math.max(widestGap, gap);
      last = rect;
    }
    return { starts, widestGap: Math.round(widestGap * 10) / 10 };
  },

  /**
   * Texts for which the page takes it that a line may break somewhere the engine never breaks
   * it: for each, the page's places and the engine's; and how many places the page found in all. The engine's are read off a box one pixel
   * wide, where every line holds the least it can: each line's start is a place to break. A
   * place the page adds where the engine has none would leave a stretch the engine cannot break
   * undrawn in pieces, costing it time that grows with the square of the stretch.
   */
  breakPlacesNotTheEngines() {
    const texts = [
      'word-word--word', 'ab-12 and 12-34', 'a-1-2-b', '(-)-x', '--a--b', 'a-(b)-c', 'x-.-y', "it's-a-b's",
      '\u05d0-\u05d1-\u05d2', '\u05d0\u05d1-ab-\u05d2', 'north\u2013south\u2014east\u2010west', 'what?where?why?!no',
      'a\u00adb\u00adc', 'wait\u2026what', '\u0628\u0633\u0645-\u0627\u0644\u0644\u0647', '\u0915\u093f-\u0916\u0940',
      '中文中文，中文。中文「中文」', 'ひらがなーカタカナっぁ々', '한국어문장입니다', 'ภาษาไทยเป็นภาษาที่สวยงามและมีประวัติศาสตร์ยาวนาน',
      'ພາສາລາວເປັນພາສາ', 'ភាសាខ្មែរជាភាសា', 'မြန်မာဘာသာစကား', 'ภาษา-ไทย', '中-文', '1\u20142', 'x\u2014\u2014y',
      'https://maps.morvendel.example/grey-havens/the-newest-first&second-road=north-west%20of-the#c8e6d0-b9f2a7-',
    ];
    const box = document.createElement('div');
    box.style.cssText = 'position:absolute;left:0;top:0;width:1px;font:16px serif;white-space:normal;word-break:normal;overflow-wrap:normal;visibility:hidden';
    document.body.append(box);
    const wrong = [];
    let places = 0;
    try {
      for (const text of texts) {
        box.textContent = text;
        const engine = this.characterLines(box).starts;
        const page = window.__MORVENDEL_TEST__.breakPlaces(text);
        places += page.length;
        if (page.some((place) => !engine.includes(place))) wrong.push({ text, page, engine });
      }
    } finally {
      box.remove();
    }
    return { texts: texts.length, places, wrong };
  },
})
