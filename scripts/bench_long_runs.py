#!/usr/bin/env python3
"""A line of one run without blanks (digits and Arabic letters, with no place to wrap; words joined
by hyphens and Thai words) in the story and in the chat of each style of the real program (its 1320x860 window, driven through WebKit's WebDriver,
with the fake realm of e2e/bench/longRunRealm.ts as its site): milliseconds from the line
reaching the store until the frame that shows it is painted, for lines of 8, 16 and 32 KiB.
Prints figures; judges nothing. Run inside an X server and a session bus."""
import os
import subprocess
import sys
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "bench"))
from program_page import program_page  # noqa: E402

STYLES = ["modern", "legacy", "terminal", "java", "original"]
# The runs of e2e/bench/longRunLines.ts, each a unit repeated.
RUNS = [("digits", "7"), ("Arabic letters", "\u0628"), ("words joined by hyphens", "word-"),
        ("Thai words", "ภาษาไทยเป็นภาษาที่สวยงาม")]
KIBS = [8, 16, 32]

# Once the store first holds a line of at least the given length, the time until the next frame
# is painted.
WATCH = """
const [length, done] = arguments;
const store = window.__MORVENDEL_TEST__.store;
const holds = (text) => typeof text === 'string' && text.length >= length;
const stop = store.subscribe(() => {
  const state = store.getState();
  if (!state.messages.some(holds) && !state.chat.messages.some((message) => holds(message.text))) return;
  stop();
  const from = performance.now();
  requestAnimationFrame(() => setTimeout(() => done(performance.now() - from), 0));
});
"""

SWITCH_STYLE = """
localStorage.setItem('morvendel.desktop.settings', JSON.stringify({ uiStyle: arguments[0] }));
location.reload();
"""

IN_REALM = "return !!(window.__MORVENDEL_TEST__ && document.body.textContent.includes('Thalion'))"


def wait(read, seconds=30):
    deadline = time.monotonic() + seconds
    while not read():
        if time.monotonic() > deadline:
            raise RuntimeError("the page did not come back into the realm")
        time.sleep(0.1)


def main():
    program = sys.argv[1]
    e2e = os.path.join(here, "..", "e2e")
    realm = subprocess.Popen([os.path.join(e2e, "node_modules", ".bin", "tsx"), "bench/longRunRealm.ts"], cwd=e2e,
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        ready, origin = realm.stdout.readline().split()
        if ready != "listening":
            raise RuntimeError("the bench realm did not start")
        os.environ["MORVENDEL_TEST_SITE_ORIGIN"] = origin
        with program_page(program) as page:
            if realm.stdout.readline().strip() != "ready":
                raise RuntimeError("the program did not enter the realm")
            for name, unit in RUNS:
                size = len(unit.encode())
                print(f"A line of {name} ({size} bytes a unit), first frame after it arrives:")
                for style in STYLES:
                    for place in ("story", "chat"):
                        figures = []
                        for kib in KIBS:
                            # A fresh page for each line: the style's own, nothing long drawn yet.
                            page.execute(SWITCH_STYLE, style)
                            if realm.stdout.readline().strip() != "ready":
                                raise RuntimeError("the page did not reconnect")
                            wait(lambda: page.execute(IN_REALM))
                            time.sleep(0.3)
                            shown = {}
                            watcher = threading.Thread(
                                target=lambda: shown.update(ms=page.execute_async(WATCH, (kib * 1024 - 16) // size * len(unit))))
                            watcher.start()
                            time.sleep(0.3)
                            realm.stdin.write(f"{place} {kib} {unit.encode().hex()}\n")
                            realm.stdin.flush()
                            watcher.join()
                            figures.append(f"{kib} KiB {shown['ms']:.0f} ms")
                        print(f"  {style:8} {place:5} " + ", ".join(figures), flush=True)
    finally:
        realm.stdin.close()
        realm.wait(timeout=10)


if __name__ == "__main__":
    main()
