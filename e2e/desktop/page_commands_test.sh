#!/usr/bin/env bash
# The real program driven through WebKit's WebDriver with a real Secret Service: the page's calls
# of the shell's commands (page_commands_test.py).
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
export here

body() {
  "$here/../../shell/tests/start_keyring.sh"
  run_driver_test page_commands_test.py
}
in_desktop_session body
echo "PASS"
