"""The real program's page under WebKit's WebDriver, for the benchmarks that run inside it: a
private home (so the session bus's services use it), an empty gnome-keyring for the Secret
Service, and one WebDriver session, deleted at the end."""
import contextlib
import os
import subprocess
import sys
import tempfile

_root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(_root, "e2e", "desktop"))
from webdriver import Driver  # noqa: E402


@contextlib.contextmanager
def program_page(program):
    with tempfile.TemporaryDirectory() as home:
        os.environ.update(HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                          XDG_CACHE_HOME=f"{home}/cache", XDG_RUNTIME_DIR=f"{home}/run")
        os.mkdir(f"{home}/run", 0o700)
        subprocess.run([os.path.join(_root, "shell", "tests", "start_keyring.sh")], check=True)
        with Driver(os.path.join(home, "driver.log"), dict(os.environ, MORVENDEL_WEBDRIVER="1")) as driver:
            page = driver.new_session(program)
            yield page
            page.delete()
