"""A sign-in key that the realm gives the real program ends up in the desktop's Secret Service,
the next start of the program signs in with it, and nothing of it is kept by the page or the web
view. Run by signin_keys_test.sh inside its own X server and session bus, with gnome-keyring
started; the fake realm's helper (signin_realm.ts) listens on a free port that the program is
given as its site."""
import json
import os
import sys

from harness import check, fake_realm, finish, program_driver, stored_document, wait_for

program, work, here = sys.argv[1], sys.argv[2], sys.argv[3]
key = "5e" * 32
account = "Wren"

PAGE_STORAGE = """
return [localStorage, sessionStorage].flatMap((store) =>
  Object.keys(store).map((name) => name + '=' + store.getItem(name)));
"""

STORY = """
const hook = window.__MORVENDEL_TEST__;
return hook ? hook.store.getState().messages : null;
"""


def files_holding(secret, folders, skip):
    """Files under `folders` (outside `skip`) that hold the secret as UTF-8 or UTF-16 text."""
    patterns = [secret.encode("utf-8"), secret.encode("utf-16-le")]
    found = []
    for folder in folders:
        for root, dirs, names in os.walk(folder):
            dirs[:] = [d for d in dirs if os.path.join(root, d) != skip]
            for name in names:
                path = os.path.join(root, name)
                try:
                    with open(path, "rb") as file:
                        content = file.read()
                except OSError:
                    continue
                if any(pattern in content for pattern in patterns):
                    found.append(path)
    return found


with fake_realm(here, key, account) as realm:
    with program_driver(work, realm.origin) as driver:
        page = driver.new_session(program)
        hook = wait_for(lambda: page.execute(STORY), lambda lines: lines is not None, 20)
        check(hook is not None, "the program runs the test build of the client", None)
        first = realm.next("handshake")["answers"]
        check(len(first) == 9 and first[8] == "", "the first start sends no sign-in key", first)

        document = wait_for(stored_document, lambda doc: doc is not None, 20)
        check(document is not None, "the key line ends up in the Secret Service", document)
        if document is not None:
            accounts = json.loads(document).get("accounts", [])
            check([(entry["name"], entry["key"]) for entry in accounts] == [(account, key)],
                  "the kept account is the one the realm named, with its key", accounts)
        answer = page.invoke("signin_keys_get", {"realm": "main"})
        check(answer == {"value": document}, "the program's own command reads the same document", answer)
        storage = page.execute(PAGE_STORAGE)
        check(not any(key in item for item in storage), "the page keeps nothing of the key", storage)

        page.delete()
        check(driver.wait_for_programs_to_end(15), "the program ends with its session", driver.programs())

        page = driver.new_session(program)
        second = realm.next("handshake")["answers"]
        check(len(second) == 9 and second[8] == f"MORVENDEL_SIGNIN_WITH:{key}",
              "the next start signs in with the kept key", second)
        story = wait_for(lambda: page.execute(STORY), lambda lines: lines and f"Welcome back, {account}." in lines, 20)
        check(story and f"Welcome back, {account}." in story, "the second session plays on", story)
        storage = page.execute(PAGE_STORAGE)
        check(not any(key in item for item in storage), "the page keeps nothing of the key", storage)
        page.delete()
        driver.wait_for_programs_to_end(15)

    data = os.environ["XDG_DATA_HOME"]
    leaked = files_holding(key, [data, os.environ["XDG_CACHE_HOME"], os.environ["XDG_CONFIG_HOME"]],
                           skip=os.path.join(data, "keyrings"))
    check(leaked == [], "no file of the program or its web view holds the key", leaked)

finish()
