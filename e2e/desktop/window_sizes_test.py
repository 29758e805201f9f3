"""Every style of the real program's page at the window's smallest size, at the width where the
styles change their layout and at the default size, in the WebKitGTK that players get, with a busy
evening in the realm: no text over other text, under a box it does not belong to, or cut by a box
that does not scroll, and no page wider than its window (the measures the browser tests take in
Chromium, e2e/browser/layoutMeasures.js). The Terminal also with its ravens and its deeds open,
whose lists show their first rows; the Legacy corner's pictures keep their outline; the Java
answers and chat buttons show their first words whole; long lines without blanks that have places
to break of their own (words joined by hyphens, a pasted web address) break where the same text
drawn plainly breaks, with no space between letters that the plain text lacks, and the page finds
no place to break where WebKitGTK has none. One program
start: a style is chosen by its setting and a reload, and each reload is a new realm session that
gets the evening. Screenshots <width>x<height>-<style>.png go to MORVENDEL_SHOTS when set, else to
a new morvendel-window-sizes-* folder in the temporary folder; the test prints where. Run by
window_sizes_test.sh inside its own X server and session bus."""
import itertools
import os
import re
import subprocess
import sys
import tempfile
import time

from harness import check, fake_realm, finish, program_driver, wait_for

program, work, here, tools = sys.argv[1:5]

STYLES = ["modern", "legacy", "terminal", "java", "original"]
# Each style at the smallest window, one pixel wider than the narrow layouts' widest window, and
# the default window; Java also a little above its smallest, at 900x640, and just above the width
# where its answers stand in one row of eight; and the Terminal's ravens and deeds, which take the
# story's place, where there is least room. A case is (style, width, height, with the ravens and
# deeds opened); a style's cases run together.
SIZES = [(420, 560), (761, 560), (1320, 860)]
JAVA_SIZES = [(820, 600), (900, 640), (1001, 640)]
CASES = sorted([*((style, width, height, False) for style in STYLES for width, height in SIZES),
                *(("java", width, height, False) for width, height in JAVA_SIZES),
                ("terminal", 420, 560, True)], key=lambda case: STYLES.index(case[0]))

with open(os.path.join(here, "..", "browser", "layoutMeasures.js"), encoding="utf-8") as file:
    MEASURES = file.read()

shots = os.environ.get("MORVENDEL_SHOTS") or tempfile.mkdtemp(prefix="morvendel-window-sizes-")
os.makedirs(shots, exist_ok=True)
print(f"screenshots in {shots}", flush=True)

CHOOSE_STYLE = """
const key = 'morvendel.desktop.settings';
const stored = JSON.parse(localStorage.getItem(key) || '{}');
localStorage.setItem(key, JSON.stringify({ ...stored, uiStyle: arguments[0], equipmentIcons: 'classic' }));
"""

EVENING_SHOWN = """
const state = window.__MORVENDEL_TEST__?.store.getState();
if (!state) return null;
return {
  style: state.settings.uiStyle,
  evening: state.buttons.includes('Rest') && state.chat.messages.some((line) => line.text.includes('short update')),
};
"""

WINDOW = "return [window.innerWidth, window.innerHeight];"

CORNER_PICTURES = """
return Array.from(
  document.querySelectorAll('.legacy-icons > .ravens-btn, .legacy-icons > .deeds-btn, .legacy-icons > .realm-weather-btn'),
  (picture) => ({ picture: picture.className.split(' ').find((name) => name.endsWith('-btn')), filter: getComputedStyle(picture).filter }));
"""

HOLDS_TEXT = "return document.querySelector(arguments[0])?.textContent.includes(arguments[1]) ?? false;"


def measure(page, name, *args):
    """One of layoutMeasures.js's measures, taken in the page."""
    return page.execute(f"return (\n{MEASURES}\n).{name}(...arguments);", *args)


def describe(faults):
    return "\n".join(f'{fault["kind"]}: "{fault["text"]}"' + (f' / {fault["other"]}' if fault.get("other") else "")
                     for fault in faults)


def check_faults(page, case):
    faults = measure(page, "faults")
    check(faults == [], f"{case}: layout faults", describe(faults))


# The Java answers and the chat row's buttons, whose labels must show their first word whole.
JAVA_LABELS = ".morj-buttons .morj-btn, .morj-chatrow .morj-btn"


def check_java_labels(page, case):
    """An ellipsis and a word broken inside are no faults for the finder: the Java labels are
    looked at for them."""
    labels = measure(page, "labelFaults", JAVA_LABELS)
    check(labels["labels"] == 10, f"{case}: the eight answers, Clear and Send are looked at", labels["labels"])
    check(labels["faults"] == [], f"{case}: every answer and chat button shows its first word whole and breaks no word inside",
          labels["faults"])


def resize(page, width, height):
    """Sizes the window so that its page is `width` x `height`; answers the page's size then."""
    wanted = [width, height]
    # At the screen's top left corner, the window never reaches the parked pointer.
    page.set_window_rect(width, height, 0, 0)
    seen = wait_for(lambda: page.execute(WINDOW), lambda size: size == wanted, 5)
    if seen != wanted:
        # Whatever the window keeps around its page (a frame, a border) is added to the request.
        page.set_window_rect(2 * width - seen[0], 2 * height - seen[1], 0, 0)
        seen = wait_for(lambda: page.execute(WINDOW), lambda size: size == wanted, 5)
    return seen


def drop_shadow_offsets(filter_text):
    """The (x, y) offsets of each drop-shadow in a computed filter, in pixels."""
    offsets = []
    for shadow in re.findall(r"drop-shadow\(((?:[^()]|\([^()]*\))*)\)", filter_text):
        lengths = [float(length) for length in re.findall(r"(-?[\d.]+)px", re.sub(r"rgba?\([^)]*\)", "", shadow))]
        offsets.append(tuple(lengths[:2]))
    return offsets


def check_corner_outline(page, case):
    pictures = page.execute(CORNER_PICTURES)
    check(len(pictures) == 3, f"{case}: the corner's three pictures", pictures)
    for picture in pictures:
        offsets = drop_shadow_offsets(picture["filter"])
        outlined = len(offsets) == 4 and all(x != 0 or y != 0 for x, y in offsets)
        check(outlined, f"{case}: the {picture['picture']} has an outline of four shadows set off from it", picture["filter"])


def screenshot(page, name):
    """Saves the window as the X server shows it as <name>.png. (WebKitWebDriver's own screenshot
    now and then never answers, and every later one waits behind it.)"""
    rect = page.window_rect()
    crop = f"{rect['width']}x{rect['height']}+{rect['x']}+{rect['y']}"
    subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", os.path.join(shots, f"{name}.png")], check=True)


def wait_until_shown(page, selector, text, what):
    shown = wait_for(lambda: page.execute(HOLDS_TEXT, selector, text), bool, 10)
    if not shown:
        raise RuntimeError(f"no {what}")
    time.sleep(0.3)


def check_ledgers(page, case):
    """The ravens and then the deeds open in the story's place: their lists keep a height, show
    their first rows and scroll the rest, and the commands stay 8px apart."""
    heights = page.execute("return ['.term-screen', '.term-chat'].map((selector) => document.querySelector(selector).getBoundingClientRect().height);")
    check(heights[0] >= 120 and heights[1] >= 110, f"{case}: the story and the chat keep their least heights", heights)

    page.press_keys("r")
    wait_until_shown(page, ".term-letters-body", "Bring rope.", "ravens")
    screenshot(page, f"{case}-ravens")
    ravens = measure(page, "listInView", ".term-letters-body", ".term-cmd")
    check(ravens["rows"] == 4, f"{case}: four ravens in the inbox", ravens)
    check(ravens["height"] >= 2 * 16, f"{case}: the ravens list has room for rows", ravens)
    check(ravens["firstRowsShown"] == ravens["rows"] or (ravens["firstRowsShown"] >= 2 and ravens["scrolls"]),
          f"{case}: the ravens list shows its first rows and scrolls the rest", ravens)
    letters = page.execute("return document.querySelector('.term-letters').getBoundingClientRect().height;")
    check(letters >= 120, f"{case}: the ravens panel is at least 120px high", letters)
    gaps = measure(page, "commandGaps", ".term-letters")
    check(any(gap["command"] == "[s]ent" for gap in gaps), f"{case}: the header's [s]ent is measured", gaps)
    for gap in gaps:
        check(gap["gap"] >= 8, f"{case}: {gap['command']} stands 8px from what follows it", gap["gap"])
    check_faults(page, f"{case} with the ravens open")
    page.send_keys(page.find('[aria-label="ravens"]'), "\ue00c")
    gone = wait_for(lambda: page.execute("return document.querySelector('.term-letters') === null;"), bool, 5)
    check(gone, f"{case}: Escape closes the ravens", gone)

    page.press_keys("d")
    wait_until_shown(page, ".term-deeds-body", "Riddle-master", "deeds")
    screenshot(page, f"{case}-deeds")
    deeds = measure(page, "listInView", ".term-deeds-body", ".term-line > .term-cmd[title]")
    # Below its summary lines the ledger shows at least its first deed whole.
    check(deeds["height"] >= 2 * 16, f"{case}: the ledger has room for rows", deeds)
    check(deeds["firstRowsShown"] == deeds["rows"] or (deeds["firstRowsShown"] >= 1 and deeds["scrolls"]),
          f"{case}: the ledger shows its first rows and scrolls the rest", deeds)
    for gap in measure(page, "commandGaps", ".term-deeds"):
        check(gap["gap"] >= 8, f"{case}: {gap['command']} stands 8px from what follows it", gap["gap"])
    check_faults(page, f"{case} with the deeds open")


# Where the long lines without blanks are looked at: the default window, and the smallest, where
# some styles show the chat only on request, so only the story's line is looked at there.
PASTED_RUN_SIZES = [(1320, 860, 2), (420, 560, 1)]


def send_lines(realm, command):
    """Has the realm send long lines to the page; answers the texts to look for."""
    realm.process.stdin.write(command + "\n")
    realm.process.stdin.flush()
    return realm.next("sent")["texts"]


def check_pasted_runs(page, realm, style):
    """Words joined by hyphens in the story, then a web address in the story and in the chat, in a
    fresh page: each line breaks where its twin drawn as plain text breaks, and no two letters
    stand further apart than in the twin (a piece drawn on its own was set a few pixels off)."""
    reload_evening(page, realm, style)
    for command in ("hyphened", "address"):
        texts = send_lines(realm, command)
        for width, height, looked_at in PASTED_RUN_SIZES:
            case = f"{width}x{height}-{style}-{command}"
            resize(page, width, height)
            shown = texts[:looked_at]
            for text in shown:
                wait_for(lambda: measure(page, "drawnAsPlainText", text), lambda seen: seen is not None, 10)
            time.sleep(0.5)
            drawn = [measure(page, "drawnAsPlainText", text) for text in shown]
            screenshot(page, case)
            for text, lines in zip(shown, drawn):
                what = f"{case}: {text[:30]}..."
                check(lines is not None, f"{what} is drawn", lines)
                if lines is None:
                    continue
                check(len(lines["starts"]) > 0, f"{what} wraps", lines["starts"])
                check(lines["starts"] == lines["plain"]["starts"], f"{what} breaks where it breaks drawn plainly",
                      {"drawn": lines["starts"], "plain": lines["plain"]["starts"]})
                check(lines["widestGap"] <= lines["plain"]["widestGap"] + 1,
                      f"{what} sets no letters further apart than drawn plainly",
                      {"drawn": lines["widestGap"], "plain": lines["plain"]["widestGap"]})


def reload_evening(page, realm, style):
    """Reloads the page, which opens a new realm session, and waits until it shows the evening."""
    page.refresh()
    realm.next("evening")
    wanted = {"style": style, "evening": True}
    shown = wait_for(lambda: page.execute(EVENING_SHOWN), lambda seen: seen == wanted, 20)
    check(shown == wanted, f"{style}: the page shows the busy evening in its style", shown)


started = time.monotonic()
with fake_realm(here, script="window_sizes_realm.ts") as realm, program_driver(work, realm.origin) as driver:
    page = driver.new_session(program)
    realm.next("evening")
    # The X server's pointer rests mid-screen, where it would hover over a control of the page
    # and show its tooltip.
    subprocess.run([os.path.join(tools, "x_window"), "park"], check=True)
    for style, cases in itertools.groupby(CASES, key=lambda case: case[0]):
        page.execute(CHOOSE_STYLE, style)
        reload_evening(page, realm, style)
        for _, width, height, ledgers in cases:
            case = f"{width}x{height}-{style}"
            size = resize(page, width, height)
            check(size == [width, height], f"{case}: the page is as large as asked", size)
            # Let entrance animations, count-ups and the layout's own measuring settle.
            time.sleep(1.5)
            if ledgers:
                check_ledgers(page, case)
            else:
                screenshot(page, case)
                check_faults(page, case)
            if style == "legacy":
                check_corner_outline(page, case)
            if style == "java":
                check_java_labels(page, case)
            print(f"{case}{' with the ravens and deeds' if ledgers else ''}: measured at {time.monotonic() - started:.1f} s", flush=True)
        check_pasted_runs(page, realm, style)
        print(f"{style} long lines: measured at {time.monotonic() - started:.1f} s", flush=True)
    # A place to break that the page finds where WebKitGTK has none would leave a stretch that it
    # cannot break undrawn in pieces.
    found = measure(page, "breakPlacesNotTheEngines")
    check(found["texts"] > 20 and found["places"] > 60, "the texts and the page's places in them are looked at", found)
    check(found["wrong"] == [], "the page breaks a line only where WebKitGTK may break it", found["wrong"])

finish()
