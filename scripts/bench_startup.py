#!/usr/bin/env python3
"""Start-up figures of the real program: exec to page loaded, and the peak memory of the whole
process tree (the program and its WebKit processes). Run inside an X server and a session bus."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = int(os.environ.get("MORVENDEL_BENCH_RUNS", "5"))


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


def rss_kib(pid, field):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def one_run(program, probe):
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                   XDG_CACHE_HOME=f"{home}/cache", XDG_RUNTIME_DIR=f"{home}/run", MORVENDEL_PROBE_SCRIPT=probe)
        os.mkdir(f"{home}/run", 0o700)
        started = time.monotonic()
        process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        loaded = None
        for line in process.stdout:
            if line.startswith("MORVENDEL_PROBE"):
                loaded = time.monotonic() - started
                break
        peak_now = 0
        # Let the page settle, sampling the tree's resident memory as it goes.
        for _ in range(40):
            peak_now = max(peak_now, sum(rss_kib(pid, "VmRSS") for pid in tree(process.pid)))
            time.sleep(0.05)
        peak_each = sum(rss_kib(pid, "VmHWM") for pid in tree(process.pid))
        for pid in reversed(tree(process.pid)):
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        process.wait()
        return loaded, peak_now, peak_each


def main():
    program = sys.argv[1]
    with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as probe:
        probe.write("return document.readyState;")
    loads, peaks, hwms = [], [], []
    for _ in range(RUNS):
        loaded, peak, hwm = one_run(program, probe.name)
        if loaded is None:
            print("the page never reported loaded")
            sys.exit(1)
        loads.append(loaded * 1000)
        peaks.append(peak / 1024)
        hwms.append(hwm / 1024)
    os.unlink(probe.name)
    print(f"exec to page loaded ({RUNS} runs): median {statistics.median(loads):.0f} ms, "
          f"min {min(loads):.0f} ms, max {max(loads):.0f} ms")
    print(f"resident memory of the process tree: highest sampled {max(peaks):.0f} MiB; "
          f"sum of each process's own peak {statistics.median(hwms):.0f} MiB (median)")


main()
