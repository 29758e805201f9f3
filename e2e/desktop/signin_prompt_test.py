"""With the keyring locked, the page's sign-in key call makes gnome-keyring ask for the password
in a prompt that nobody answers; meanwhile the page's other calls answer at once, while the sign-in
key call waits for the keyring. Run by signin_prompt_test.sh."""
import subprocess
import sys

from harness import check, finish, program_driver, wait_for

program, work = sys.argv[1], sys.argv[2]

START_SCRIPT = """
const [command, args] = arguments;
window.__pendingAnswer = undefined;
window.__MORVENDEL_IPC__.invoke(command, args).then(
  (value) => { window.__pendingAnswer = { value }; },
  (error) => { window.__pendingAnswer = { error }; });
return true;
"""


def bus_name_has_owner(name):
    found = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                            "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", name],
                           capture_output=True, text=True)
    return "true" in found.stdout


def lock_keyring():
    """Locks the default collection: the next look-up asks gnome-keyring's prompter for the password."""
    subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.secrets", "--object-path",
                    "/org/freedesktop/secrets", "--method", "org.freedesktop.Secret.Service.Lock",
                    "['/org/freedesktop/secrets/aliases/default']"], check=True, capture_output=True)


key = "0123456789abcdef" * 4
doc = '{"v":2,"accounts":[{"name":"Wren","key":"%s","used":1700000000}]}' % key

with program_driver(work) as driver:
    page = driver.new_session(program)
    answer = page.invoke("signin_keys_set", {"realm": "main", "doc": doc})
    check(answer == {"value": None}, "the document is stored while the keyring is open", answer)
    lock_keyring()
    page.execute(START_SCRIPT, "signin_keys_get", {"realm": "main"})
    prompting = wait_for(lambda: bus_name_has_owner("org.gnome.keyring.SystemPrompter"), bool, 20)
    check(prompting, "gnome-keyring opened its unlock prompt", prompting)

    # The prompt stays open; the page and its other calls go on. (Sign-in key calls wait their turn
    # behind the one the keyring holds, in the order they were made.)
    for command, args, expected in [
        ("plugin:app|version", {}, {"value": "1.6.19"}),
        ("tray_status", {"name": "Aria"}, {"value": None}),
        ("keep_playing_set", {"on": True}, {"value": None}),
        ("no_such_command", {}, {"error": "Command no_such_command not found"}),
    ]:
        answer = page.invoke(command, args)
        check(answer.get("value", answer.get("error")) == expected.get("value", expected.get("error")),
              f"{command} answers while the prompt is open", answer)
    pending = page.execute("return window.__pendingAnswer ?? null;")
    check(pending is None, "the sign-in key call waits for the keyring", pending)

    page.delete()

finish()
