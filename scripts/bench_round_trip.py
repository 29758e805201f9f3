#!/usr/bin/env python3
"""Round trip of a command from the page to native code and back, timed inside the page of the
real program (driven through WebKit's WebDriver) with its own clock. Run inside an X server and
a session bus; an empty gnome-keyring serves the Secret Service."""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "bench"))
from program_page import program_page  # noqa: E402

BATCHES = int(os.environ.get("MORVENDEL_BENCH_BATCHES", "200"))
# WebKit's performance.now() counts whole milliseconds, less than one call takes: each sample is
# the mean of a batch of calls made one after another.
BATCH_SIZE = 20
IN_FLIGHT = 64

PAGE_SCRIPT = """
const [command, args, batches, batchSize, inFlight, done] = arguments;
const ipc = window.__MORVENDEL_IPC__;
const call = () => ipc.invoke(command, args).then(() => 1, () => 0);
(async () => {
  const sample = await ipc.invoke(command, args).then((value) => ({ value }), (error) => ({ error }));
  for (let i = 0; i < 200; ++i) await call();
  const perCall = [];
  const total = batches * batchSize;
  const started = performance.now();
  for (let b = 0; b < batches; ++b) {
    const batchStarted = performance.now();
    for (let i = 0; i < batchSize; ++i) await call();
    perCall.push((performance.now() - batchStarted) / batchSize);
  }
  const oneAtATime = performance.now() - started;
  let next = 0;
  const lane = async () => { while (next < total) { ++next; await call(); } };
  const pipelinedStarted = performance.now();
  await Promise.all(Array.from({ length: inFlight }, lane));
  const pipelined = performance.now() - pipelinedStarted;
  perCall.sort((a, b) => a - b);
  const at = (q) => perCall[Math.min(perCall.length - 1, Math.floor(q * perCall.length))];
  return { sample, calls: total, p50: at(0.5), p99: at(0.99),
           oneAtATime: total * 1000 / oneAtATime, pipelined: total * 1000 / pipelined };
})().then(done, (error) => done({ failed: String(error) }));
"""

COMMANDS = [
    ("plugin:app|version", {}, "framework plugin"),
    ("no_such_command", {}, "shell dispatcher, not found"),
    ("signin_key_get", {"realm": "main"}, "shell, Secret Service lookup of a missing item"),
]


def main():
    program = sys.argv[1]
    with program_page(program) as page:
        page.set_script_timeout(300_000)
        for command, args, path in COMMANDS:
            figures = page.execute_async(PAGE_SCRIPT, command, args, BATCHES, BATCH_SIZE, IN_FLIGHT, timeout=310)
            if "failed" in figures:
                print(f"{command}: the page failed: {figures['failed']}")
                sys.exit(1)
            print(f"{command} ({path}; answers {figures['sample']})")
            print(f"  {figures['calls']} calls one at a time: p50 {figures['p50']:.3f} ms, "
                  f"p99 {figures['p99']:.3f} ms per call (over batches of {BATCH_SIZE}), "
                  f"{figures['oneAtATime']:.0f} calls/s")
            print(f"  {figures['calls']} calls, {IN_FLIGHT} in flight: {figures['pipelined']:.0f} calls/s")


if __name__ == "__main__":
    main()
