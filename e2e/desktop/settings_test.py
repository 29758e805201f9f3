"""The settings dialog of the real program, clicked through WebKit's WebDriver: "Forget" removes
the kept account from the desktop's Secret Service (and the next start sends no key), and the
keep-playing switch writes the keep-playing file and decides what closing the window does: off,
the program leaves; on, the window hides. Run by settings_test.sh inside its own X server and
session bus, with gnome-keyring started; the fake realm's helper listens on a free port that the
program is given as its site."""
import json
import os
import subprocess
import sys

from harness import check, fake_realm, finish, keep_playing_text, program_driver, stored_document, wait_for
from webdriver import WebDriverError

program, work, here, tools = sys.argv[1:5]
key = "6a" * 32
account = "Wren"


def window_state():
    found = subprocess.run([os.path.join(tools, "x_window"), "state", "Morvendel"], capture_output=True, text=True)
    return found.stdout.split()[1] if found.stdout.split()[:1] != ["missing"] else "missing"


def close_window():
    subprocess.run([os.path.join(tools, "x_window"), "close", "Morvendel"], check=True)


NOTICES = """
return Array.from(document.querySelectorAll('.chakra-alert__title'), (title) => title.textContent);
"""

KEPT = """
return Array.from(document.querySelectorAll('.kept-accounts p'), (name) => name.textContent);
"""

HINT = """
const field = document.querySelector('[role="tabpanel"]:not([hidden]) .settings-field');
return field ? field.querySelector('.settings-hint').textContent : null;
"""


def click_when_there(page, find, what, seconds=20):
    """Clicks the element once it can be found (the page may still be drawing it)."""
    element = wait_for(lambda: _try_find(page, find), lambda found: found is not None, seconds)
    if element is None:
        raise RuntimeError(f"no {what} to click")
    page.click(element)


def _try_find(page, find):
    try:
        return find()
    except WebDriverError:
        return None


def open_device_tab(page):
    click_when_there(page, lambda: page.find(".modern-corner .settings-btn"), "settings button")
    click_when_there(page, lambda: page.find_xpath("//button[@role='tab' and normalize-space()='Device']"), "Device tab")


def switch_keep_playing(page):
    click_when_there(page, lambda: page.find("[role='tabpanel']:not([hidden]) .settings-field .chakra-switch"),
                     "keep-playing switch")


with fake_realm(here, key, account) as realm, program_driver(work, realm.origin) as driver:
    # First start: the realm gives a key for Wren; the dialog forgets it and turns keep playing off.
    page = driver.new_session(program)
    realm.next("handshake")
    document = wait_for(stored_document, lambda doc: doc is not None, 20)
    check(document is not None and account in document, "the key line is kept in the Secret Service", document)

    open_device_tab(page)
    kept = wait_for(lambda: page.execute(KEPT), lambda names: names == [account], 10)
    check(kept == [account], "the Device tab lists the kept account", kept)
    click_when_there(page, lambda: page.find_xpath(f"//button[@aria-label='Forget {account}']"), "Forget button")
    notices = wait_for(lambda: page.execute(NOTICES), lambda titles: f"{account} forgotten on this device" in titles, 10)
    check(f"{account} forgotten on this device" in notices, "the dialog announces the forget", notices)
    gone = wait_for(stored_document, lambda doc: doc is None, 10)
    check(gone is None, "Forget removes the account from the Secret Service", gone)
    check(page.execute(KEPT) == [], "and from the list", page.execute(KEPT))
    check(keep_playing_text() is None, "no keep-playing file before the switch", keep_playing_text())
    switch_keep_playing(page)
    written = wait_for(keep_playing_text, lambda text: text == "0", 10)
    check(written == "0", "switching keep playing off writes the file", written)
    hint = page.execute(HINT)
    check(hint == "Closing the window quits the app and leaves the realm.", "the hint says so", hint)

    close_window()
    check(driver.wait_for_programs_to_end(20), "with keep playing off, closing the window ends the program",
          driver.programs())
    try:
        page.delete()  # the driver still counts the session of the program that ended
    except WebDriverError:
        pass

    # Second start: no key is sent; keep playing goes back on, and closing the window hides it.
    page = driver.new_session(program)
    answers = realm.next("handshake")["answers"]
    check(len(answers) == 9 and answers[8] == "", "the forgotten key is not sent", answers)
    open_device_tab(page)
    switch_keep_playing(page)
    written = wait_for(keep_playing_text, lambda text: text == "1", 10)
    check(written == "1", "switching keep playing on writes the file", written)
    close_window()
    state = wait_for(window_state, lambda seen: seen == "unmapped", 10)
    check(state == "unmapped", "with keep playing on, closing the window hides it", state)
    check(driver.programs() != [], "and the program keeps running", driver.programs())
    stored = json.loads(page.execute("return localStorage.getItem('morvendel.desktop.settings')") or "null")
    check(stored is not None and stored.get("keepPlaying") is True, "the page stores the choice", stored)

finish()
