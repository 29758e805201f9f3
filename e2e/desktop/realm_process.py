"""The fake realm's helpers for the desktop tests: a script of this folder (signin_realm.ts unless
a test names another) running the fake realm on a free port."""
import json
import os
import queue
import subprocess
import sys
import threading
import time


class Realm:
    """The fake realm's helper `script` with `args`; its JSON lines arrive on a queue."""

    def __init__(self, here, *args, script="signin_realm.ts"):
        tsx = os.path.join(here, "..", "node_modules", ".bin", "tsx")
        if not os.path.exists(tsx):
            sys.exit("FAIL: e2e/node_modules is missing: run npm ci in e2e")
        self.process = subprocess.Popen([tsx, os.path.join(here, script), *args],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(json.loads(line))

    def next(self, event, seconds=60):
        deadline = time.monotonic() + seconds
        while True:
            try:
                found = self.lines.get(timeout=max(0.1, deadline - time.monotonic()))
            except queue.Empty:
                raise RuntimeError(f"the realm reported no {event} within {seconds} s") from None
            if found["event"] == "error":
                raise RuntimeError(f"the realm failed: {found['message']}")
            if found["event"] == event:
                return found

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

