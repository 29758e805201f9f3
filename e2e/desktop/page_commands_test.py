"""The page of the real program calls the shell's commands through WebKit's WebDriver and gets
the contract's answers; the sign-in keys go to the desktop's Secret Service and outlive the
program, the keep-playing choice to its file. Run by page_commands_test.sh."""
import sys

from harness import check, finish, keep_playing_text, program_driver, stored_document

program, work = sys.argv[1], sys.argv[2]
key = "0123456789abcdef" * 4
doc = '{"v":2,"accounts":[{"name":"Wren \u00e9","key":"%s","used":1700000000}]}' % key
with program_driver(work) as driver:
    page = driver.new_session(program)
    cases = [
        ("signin_keys_set", {"realm": "main", "doc": doc}, {"value": None}),
        ("signin_keys_get", {"realm": "main"}, {"value": doc}),
        ("signin_keys_get", {"realm": "test"}, {"value": None}),
        ("signin_keys_set", {"realm": "main", "doc": '{"v":2.0,"accounts":[]}'},
         {"error": "Not a list of sign-in keys.", "kind": "string"}),
        ("signin_keys_set", {"realm": "Main", "doc": doc}, {"error": "Unknown realm Main", "kind": "string"}),
        ("signin_keys_get", {"realm": "main"}, {"value": doc}),
        ("no_such_command", {"realm": "main"}, {"error": "Command no_such_command not found", "kind": "string"}),
    ]
    for command, args, expected in cases:
        answer = page.invoke(command, args)
        check(answer == expected, f"{command} {args} should answer {expected}", answer)
    secret = stored_document("main")
    check(secret == doc, "the document is the Secret Service's item for main.accounts", secret)

    check(keep_playing_text() is None, "no keep-playing file before the page chooses", keep_playing_text())
    for on, text in [(False, "0"), (True, "1")]:
        answer = page.invoke("keep_playing_set", {"on": on})
        check(answer == {"value": None}, f"keep_playing_set {on} answers null", answer)
        written = keep_playing_text()
        check(written == text, f"keep_playing_set {on} writes {text!r}", written)

    # Ending the session closes the main window, and with it the program.
    page.delete()
    check(driver.wait_for_programs_to_end(15), "the program ends with its session", driver.programs())

    # A new start reads what the first one stored.
    page = driver.new_session(program)
    answer = page.invoke("signin_keys_get", {"realm": "main"})
    check(answer == {"value": doc}, "the stored document outlives the program", answer)
    page.delete()

finish()
