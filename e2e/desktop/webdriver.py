"""A small client of the W3C WebDriver protocol for the desktop tests. WebKitGTK's driver
(WebKitWebDriver) starts the program in its WebDriver test mode and hands the session the main
window's page. Run inside the test's X server and session bus."""
import json
import os
import signal
import socket
import subprocess
import time
import urllib.error
import urllib.request

# Without the program's test mode a new session never answers: the driver waits for a browser
# that never connects.
NEW_SESSION_TIMEOUT = 60
ELEMENT_KEY = "element-6066-11e4-a52e-4f735466cecf"

INVOKE_SCRIPT = """
const [command, args, done] = arguments;
window.__MORVENDEL_IPC__.invoke(command, args).then(
  (value) => done({ value }),
  (error) => done({ error, kind: typeof error }));
"""


class WebDriverError(Exception):
    def __init__(self, status, error, message):
        super().__init__(f"{status} {error}: {message}")
        self.error = error
        self.message = message


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def _children(pid):
    """The live processes whose parent is `pid` (zombies have ended)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid and fields[0] != "Z":
            found.append(int(entry))
    return found


class Driver:
    """WebKitWebDriver on a loopback port of its own; the programs it starts get `env`."""

    def __init__(self, log_path, env=None):
        self.port = _free_port()
        self._log = open(log_path, "ab")
        self.process = subprocess.Popen(["WebKitWebDriver", f"--port={self.port}"], stdout=self._log,
                                        stderr=subprocess.STDOUT, env=env)
        deadline = time.monotonic() + 15
        while True:
            try:
                if self.request("GET", "/status", timeout=2).get("ready"):
                    return
            except (OSError, WebDriverError):
                pass
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("WebKitWebDriver did not become ready")
            time.sleep(0.1)

    def request(self, method, path, body=None, timeout=30):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                         headers={"Content-Type": "application/json; charset=utf-8"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as failure:
            value = json.load(failure).get("value", {})
            raise WebDriverError(failure.code, value.get("error"), value.get("message")) from None

    def new_session(self, program, args=()):
        capabilities = {"webkitgtk:browserOptions": {"binary": program, "args": list(args)}}
        value = self.request("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}},
                             timeout=NEW_SESSION_TIMEOUT)
        return Session(self, value["sessionId"])

    def programs(self):
        """The processes the driver started that are still running."""
        return _children(self.process.pid)

    def wait_for_programs_to_end(self, seconds):
        deadline = time.monotonic() + seconds
        while self.programs():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def close(self):
        # Ends only what this driver started: the programs first, then the driver.
        for pid in self.programs():
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self._log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Session:
    def __init__(self, driver, session_id):
        self.driver = driver
        self.path = f"/session/{session_id}"

    def _call(self, method, path, body=None, timeout=30):
        return self.driver.request(method, self.path + path, body, timeout)

    def execute(self, script, *args):
        """Runs the body of a function in the page and answers what it returns."""
        return self._call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def execute_async(self, script, *args, timeout=60):
        """Runs the body of a function in the page; it answers by calling its last argument."""
        return self._call("POST", "/execute/async", {"script": script, "args": list(args)}, timeout=timeout)

    def set_script_timeout(self, milliseconds):
        self._call("POST", "/timeouts", {"script": milliseconds})

    def invoke(self, command, args):
        """Calls a command as the page does; answers {"value": ...} or {"error": ..., "kind": ...}."""
        return self.execute_async(INVOKE_SCRIPT, command, args)

    def url(self):
        return self._call("GET", "/url")

    def window_handles(self):
        return self._call("GET", "/window/handles")

    def find(self, css):
        """The element reference of the first element that matches."""
        return self._call("POST", "/element", {"using": "css selector", "value": css})

    def find_xpath(self, xpath):
        """The element reference of the first element that the XPath expression selects."""
        return self._call("POST", "/element", {"using": "xpath", "value": xpath})

    def send_keys(self, element, text):
        """Types `text` into the element, as WebDriver's key codes ("\ue00c" is Escape)."""
        self._call("POST", f"/element/{element[ELEMENT_KEY]}/value", {"text": text})

    def press_keys(self, text):
        """Presses and releases each key of `text` in turn on whatever has the page's focus."""
        keys = [{"type": kind, "value": key} for key in text for kind in ("keyDown", "keyUp")]
        self._call("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": keys}]})

    def set_window_rect(self, width, height, x=None, y=None):
        """Asks for the window's outer size, and its place on the screen when given; answers the
        window's rectangle as it then is."""
        rect = {"width": width, "height": height}
        if x is not None and y is not None:
            rect.update(x=x, y=y)
        return self._call("POST", "/window/rect", rect)

    def refresh(self):
        """Reloads the page and waits until it has loaded."""
        self._call("POST", "/refresh", {}, timeout=60)

    def window_rect(self):
        """The window's position on the screen and its outer size."""
        return self._call("GET", "/window/rect")

    def click(self, element):
        self._call("POST", f"/element/{element[ELEMENT_KEY]}/click", {})

    def switch_to_frame(self, element):
        """Into the frame of an iframe element, or back to the top page with None."""
        self._call("POST", "/frame", {"id": element})

    def delete(self):
        self._call("DELETE", "")
