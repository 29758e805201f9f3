#!/usr/bin/env python3
"""Start-up and memory of the real program beside a trivial page built into the same program.

For each program, in alternating runs, each in a private home, under the X server and session
bus it is started in:
- exec to first pixels: a screen watcher (first_pixels) grabs the screen until a pixel differs
  from the screen before the start and from the window's background colour;
- exec to the first story line painted (the client, against the fake realm on the test site's
  port, which sends the line right after the handshake): the program's test probe waits for the
  line in the page and two animation frames;
- memory of the whole process tree 10 s after load and after 60 s of play: each physical page
  counted once (from /proc/<pid>/pagemap; needs root to see page frame numbers), resident (the
  sum of each process's) and proportional (the sum of each process's Pss).
Prints medians and ratios; judges nothing.

Usage: bench_client.py <first_pixels> <name>=<program> ... (the first program is the client,
the one named "trivial" the anchor). Runs: MORVENDEL_BENCH_RUNS (default 3); play seconds:
MORVENDEL_BENCH_PLAY (default 60).
"""
import array
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

RUNS = int(os.environ.get("MORVENDEL_BENCH_RUNS", "3"))
PLAY = float(os.environ.get("MORVENDEL_BENCH_PLAY", "60"))
BACKGROUND = "151a28"
FIRST_STORY_LINE = "The road to Bree lies open before you."
PAGE = 4096

STORY_PROBE = """
const wanted = %r;
await new Promise((resolve) => {
  const check = () => (document.body && document.body.textContent.includes(wanted) ? resolve() : setTimeout(check, 4));
  check();
});
await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
return 'painted';
""" % FIRST_STORY_LINE

LOADED_PROBE = "return document.readyState;"


def tree(root):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except OSError:
                pass
    found, pending = [], [root]
    while pending:
        pid = pending.pop()
        found.append(pid)
        pending.extend(children.get(pid, []))
    return found


def resident_areas(pid):
    """The address ranges of the process's mappings that hold resident pages."""
    areas, start, end = [], None, None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            head = line.split(None, 1)[0]
            if "-" in head and not head.endswith(":"):
                low, high = head.split("-")
                start, end = int(low, 16), int(high, 16)
            elif head == "Rss:" and int(line.split()[1]) > 0:
                areas.append((start, end))
    return areas


def memory(root):
    """(each physical page once, resident, proportional) of the tree, in MiB."""
    frames = set()
    rss = pss = 0
    for pid in tree(root):
        try:
            with open(f"/proc/{pid}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith("Rss:"):
                        rss += int(line.split()[1])
                    elif line.startswith("Pss:"):
                        pss += int(line.split()[1])
            with open(f"/proc/{pid}/pagemap", "rb") as pagemap:
                for start, end in resident_areas(pid):
                    pagemap.seek(start // PAGE * 8)
                    entries = array.array("Q")
                    entries.frombytes(pagemap.read((end - start) // PAGE * 8))
                    # Bit 63: present; bits 0-54: the page frame number.
                    frames.update(entry & ((1 << 55) - 1) for entry in entries if entry >> 63)
        except OSError:
            pass
    frames.discard(0)
    return len(frames) * PAGE / 2**20, rss / 1024, pss / 1024


def kill_tree(process):
    for pid in reversed(tree(process.pid)):
        try:
            os.kill(pid, 9)
        except OSError:
            pass
    process.wait()


def one_run(watcher, program, story):
    with tempfile.TemporaryDirectory() as home, tempfile.NamedTemporaryFile("w", suffix=".js") as probe:
        probe.write(STORY_PROBE if story else LOADED_PROBE)
        probe.flush()
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                   XDG_CACHE_HOME=f"{home}/cache", XDG_RUNTIME_DIR=f"{home}/run", MORVENDEL_PROBE_SCRIPT=probe.name)
        os.mkdir(f"{home}/run", 0o700)
        screen = subprocess.Popen([watcher, BACKGROUND, "30"], stdout=subprocess.PIPE, text=True)
        if screen.stdout.readline().strip() != "ready":
            raise RuntimeError("the screen watcher did not start")
        started = time.monotonic_ns()
        process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        probed = {}

        def read_probe():
            for line in process.stdout:
                if line.startswith("MORVENDEL_PROBE") and "at" not in probed:
                    probed["at"] = time.monotonic_ns()
                    probed["line"] = line.strip()

        reader = threading.Thread(target=read_probe, daemon=True)
        reader.start()
        try:
            answer = screen.stdout.readline().split()
            pixels = (int(answer[1]) - started) / 1e6 if answer and answer[0] == "first-pixels" else None
            screen.wait()
            deadline = time.monotonic() + 60
            while "at" not in probed and time.monotonic() < deadline:
                time.sleep(0.01)
            if "at" not in probed:
                raise RuntimeError("the page never answered its probe")
            loaded = (probed["at"] - started) / 1e6
            settle = probed["at"] / 1e9 + 10 - time.monotonic()
            time.sleep(max(0, settle))
            after_load = memory(process.pid)
            after_play = None
            if PLAY > 0:
                time.sleep(PLAY)
                after_play = memory(process.pid)
            return pixels, loaded, after_load, after_play
        finally:
            kill_tree(process)


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else float("nan")


def main():
    watcher = sys.argv[1]
    programs = [argument.split("=", 1) for argument in sys.argv[2:]]
    names = [name for name, _ in programs]
    results = {name: [] for name in names}
    for run in range(RUNS):
        # The first start of a round is the slowest (cold caches): each program takes that place in turn.
        shift = run % len(programs)
        for name, program in programs[shift:] + programs[:shift]:
            results[name].append(one_run(watcher, program, story=name != "trivial"))
            print(f"  run {run + 1} {name}: first pixels {results[name][-1][0]:.0f} ms", flush=True)

    anchor = results.get("trivial")
    print(f"medians of {RUNS} rounds, the order rotating; ratio to the trivial page in brackets")

    def line(label, pick, unit, fmt="{:.0f}"):
        base = median([pick(r) for r in anchor]) if anchor else None
        cells = []
        for name in names:
            value = median([pick(r) for r in results[name]])
            ratio = f" ({value / base:.2f} x)" if base and name != "trivial" else ""
            cells.append(f"{name} {fmt.format(value)} {unit}{ratio}")
        print(f"{label}: " + "; ".join(cells))

    line("exec to first pixels", lambda r: r[0], "ms")
    print("exec to first story line painted (fake realm on loopback): " + "; ".join(
        f"{name} {median([r[1] for r in results[name]]):.0f} ms" for name in names if name != "trivial")
        + (f"; trivial page loaded {median([r[1] for r in anchor]):.0f} ms" if anchor else ""))
    for when, index in (("10 s after load", 2), (f"after {PLAY:.0f} s of play", 3)):
        if index == 3 and PLAY <= 0:
            continue
        line(f"memory {when}, each page once", lambda r: r[index][0] if r[index] else None, "MiB")
        line(f"memory {when}, resident", lambda r: r[index][1] if r[index] else None, "MiB")
        line(f"memory {when}, proportional", lambda r: r[index][2] if r[index] else None, "MiB")


main()
