"""What the desktop tests' Python scripts share: checks that collect failures and go on, the
program started under WebKit's WebDriver (with a fake realm of its own as its site when a test
needs one), and readers of what the program keeps outside itself."""
import contextlib
import os
import subprocess
import sys
import time

from realm_process import Realm
from webdriver import Driver

_failures = []


def check(condition, message, seen):
    """Notes a failure, with what was seen, unless `condition` holds; the script goes on."""
    if not condition:
        _failures.append(f"{message}: {seen!r}")


def finish():
    """Prints every failure noted and ends the script: status 1 after any, else 0."""
    for failure in _failures:
        print("FAIL:", failure, file=sys.stderr)
    sys.exit(1 if _failures else 0)


def program_driver(work, site=None):
    """WebKitWebDriver logging to `work`/driver.log; the programs it starts run in their WebDriver
    test mode, with `site` as their site when one is given."""
    env = dict(os.environ, MORVENDEL_WEBDRIVER="1")
    if site is not None:
        env["MORVENDEL_TEST_SITE_ORIGIN"] = site
    return Driver(os.path.join(work, "driver.log"), env)


@contextlib.contextmanager
def fake_realm(here, *args, script="signin_realm.ts"):
    """The fake realm's helper `script` with `args`, once it listens (its site in `origin`); it stops
    on the way out."""
    realm = Realm(here, *args, script=script)
    try:
        realm.origin = realm.next("listening", 90)["origin"]
        yield realm
    finally:
        realm.close()


def wait_for(read, test, seconds):
    """Reads until `test` holds for what `read` answers or `seconds` have passed; answers the last read."""
    deadline = time.monotonic() + seconds
    while True:
        value = read()
        if test(value) or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def stored_document(realm="main"):
    """The realm's Sign-in keys document in the Secret Service, or None."""
    found = subprocess.run(["secret-tool", "lookup", "username", f"{realm}.accounts"], capture_output=True, text=True)
    return found.stdout if found.returncode == 0 and found.stdout != "" else None


def keep_playing_file():
    return os.path.join(os.environ["XDG_CONFIG_HOME"], "example.morvendel.play", "keep-playing")


def keep_playing_text():
    """What the keep-playing file holds, or None without one."""
    try:
        with open(keep_playing_file(), encoding="utf-8") as file:
            return file.read()
    except FileNotFoundError:
        return None
