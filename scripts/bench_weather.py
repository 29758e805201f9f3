#!/usr/bin/env python3
"""The weather overlay in the real program (its 1320x860 window, driven through WebKit's
WebDriver): frames per second and main-thread time per frame (the page's animation-frame
callbacks) for the heaviest presets and the clamp limits. Prints figures; judges nothing. Run
inside an X server and a session bus."""
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "bench"))
from program_page import program_page  # noqa: E402

SECONDS = float(os.environ.get("MORVENDEL_BENCH_SECONDS", "5"))

DEFAULTS = {"shape": "dot", "colours": ["#ffffff"], "dir": "down", "speed": [30, 60], "size": [1, 3], "density": 70,
            "sway": 0, "wind": 0, "spin": 0, "alpha": [0.5, 0.9], "twinkle": False, "tint": "", "tintAlpha": 0,
            "lightning": 0}
CASES = [
    ("a clear sky (nothing drawn)", "none", None),
    ("storm at strength 1 (preset)", "storm", {"shape": "streak", "colours": ["#b9cde0"], "speed": [600, 900],
                                                "size": [12, 22], "density": 380, "wind": -170, "alpha": [0.3, 0.6],
                                                "tint": "#0b1220", "tintAlpha": 0.22, "lightning": 9}),
    ("mist at strength 1 (preset)", "mist", {"shape": "blob", "colours": ["#dfe7ea"], "dir": "right", "speed": [8, 20],
                                              "size": [140, 280], "density": 6, "alpha": [0.03, 0.07]}),
    ("dots: density 600, size 300", "custom", {"density": 600, "size": [300, 300]}),
    ("blobs: density 600, size 300", "custom", {"shape": "blob", "density": 600, "size": [300, 300], "alpha": [0.05, 0.1]}),
    ("streaks: density 600, size 300, speed 1200", "custom", {"shape": "streak", "density": 600, "size": [300, 300],
                                                               "speed": [1200, 1200]}),
    ("small dots: density 600, size 0.5", "custom", {"density": 600, "size": [0.5, 0.5]}),
]

PAGE_SCRIPT = """
const [weather, seconds, done] = arguments;
const hook = window.__MORVENDEL_TEST__;
const frames = { count: 0, busy: 0, long: 0 };
if (!window.__benchFrames) {
  window.__benchFrames = frames;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const started = performance.now();
    try { callback(time); } finally {
      const spent = performance.now() - started;
      window.__benchFrames.busy += spent;
      if (spent > 16) window.__benchFrames.long += 1;
    }
  });
  const tick = () => { window.__benchFrames.count += 1; request(tick); };
  request(tick);
}
hook.store.dispatch({ type: 'SET_WEATHER', weather });
setTimeout(() => {
  Object.assign(window.__benchFrames, { count: 0, busy: 0, long: 0 });
  const start = performance.now();
  setTimeout(() => {
    const f = window.__benchFrames;
    const elapsed = (performance.now() - start) / 1000;
    done({ fps: f.count / elapsed, perFrame: f.busy / Math.max(1, f.count), long: f.long,
           size: innerWidth + 'x' + innerHeight, canvas: !!document.querySelector('canvas.weather-particles') });
  }, seconds * 1000);
}, 1000);
"""


def main():
    program = sys.argv[1]
    with program_page(program) as page:
        page.set_script_timeout(int((SECONDS + 30) * 1000))
        # The session starts before the page has run its scripts: wait for the client's hook.
        deadline = time.monotonic() + 30
        while page.execute("return !!(window.__MORVENDEL_TEST__ && window.__MORVENDEL_TEST__.store)") is not True:
            if time.monotonic() > deadline:
                print("the program does not run the test build of the client: no weather figures")
                return
            time.sleep(0.2)
        for label, name, spec in CASES:
            weather = {"name": name, "strength": 1, "spec": None if spec is None else {**DEFAULTS, **spec}}
            figures = page.execute_async(PAGE_SCRIPT, weather, SECONDS, timeout=SECONDS + 40)
            print(f"{label}: {figures['fps']:.1f} frames/s, {figures['perFrame']:.2f} ms main-thread time per frame, "
                  f"{figures['long']} frames over 16 ms ({figures['size']}, canvas {'drawn' if figures['canvas'] else 'absent'})")


if __name__ == "__main__":
    main()
